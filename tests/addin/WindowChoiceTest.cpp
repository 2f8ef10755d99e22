#include <gtest/gtest.h>

#include "addin/WindowChoice.h"

namespace {

using Kind = WindowChoice::Kind;

struct Case {
  const char* what;
  AddInInfo info;
  int32_t handle;
  Kind kind;
  int32_t startPage;
};

AddInInfo Registered() {
  AddInInfo info;
  info.setupPage = 1;
  info.muxPage = 2;
  info.eventsPage = 3;
  info.updatePage = 4;
  info.bistDialog = 5;
  return info;
}

AddInInfo With(AddInInfo info, int32_t AddInInfo::*field, int32_t value) {
  info.*field = value;
  return info;
}

const Case kCases[] = {
    {"Setup page", Registered(), 1, Kind::MainWindow, 0},
    {"MUX page", Registered(), 2, Kind::MainWindow, 1},
    {"Events page", Registered(), 3, Kind::MainWindow, 2},
    {"Update FPGA page", Registered(), 4, Kind::MainWindow, 3},
    {"BIST dialog", Registered(), 5, Kind::BistDialog, 0},
    {"unknown handle", Registered(), 99, Kind::MainWindow, 0},
    {"BIST wins over a page", With(Registered(), &AddInInfo::muxPage, 5), 5, Kind::BistDialog, 0},
    {"SERT dialog", With(Registered(), &AddInInfo::sertDialog, 6), 6, Kind::SertDialog, 0},
    {"Debug page tested last", With(Registered(), &AddInInfo::debugPage, 2), 2, Kind::MainWindow, 4},
    {"last page match wins", With(Registered(), &AddInInfo::updatePage, 2), 2, Kind::MainWindow, 3},
    {"unregistered windows match nothing", AddInInfo{}, 0, Kind::MainWindow, 0},
    {"handle 0 with registered pages", Registered(), 0, Kind::MainWindow, 0},
};

class WindowChoiceTest : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(WindowChoiceTest, Chooses) {
  const Case& c = GetParam();
  const WindowChoice choice = ChooseWindow(c.info, c.handle);
  EXPECT_EQ(choice.kind, c.kind) << c.what;
  EXPECT_EQ(choice.startPage, c.startPage) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Handles, WindowChoiceTest, ::testing::ValuesIn(kCases));
