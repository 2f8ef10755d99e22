#pragma once
// The add-in started on module W of the emulated host with the simulated probe, and its
// settings window shown through ShowDialog, the steps driving it:
//
//   class MyTest : public ShownSheet {};
//   TEST_F(MyTest, ...) { Show([&](QDialog& sheet) { ... }); }
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <functional>

#include "tests/support/ProbeRig.h"
#include "tests/ui/support/WidgetDriver.h"

class ShownSheet : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(rig.instance->Initialize(e2e_model::kModuleW).Ok()); }
  // Returns once the steps (or Cancel after them) closed the sheet.
  void Show(std::function<void(QDialog&)> steps) {
    WhenModalRuns(std::move(steps));
    EXPECT_EQ(rig.instance->ShowDialog(0), S_OK);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
  e2e_model::Rig rig;
};
