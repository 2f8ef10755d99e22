// vxhost gui at 200 % on a screen of 1600x1000 pixels, as a desktop user with a high-density
// screen has it: the host window and the settings sheet with its button row fit the screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QScreen>

#include "tests/support/IsolatedEnvironment.h"
#include "tests/ui/support/RenderProgram.h"
#include "tests/ui/support/WidgetDriver.h"
#include "tests/vxhost/support/HostWindowBench.h"

namespace {

class HighScale : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(bench.Open(error)) << error;
  }
  QRect Screen() const { return bench.window->screen()->availableGeometry(); }
  HostWindowBench bench;
};

TEST_F(HighScale, TheScreenIsThatOfA1600x1000DisplayAt200Percent) {
  EXPECT_EQ(bench.window->screen()->devicePixelRatio(), 2.0);
  EXPECT_EQ(Screen().size(), QSize(800, 500));
}

TEST_F(HighScale, TheHostWindowOpensOnTheScreen) {
  EXPECT_TRUE(Screen().contains(bench.window->frameGeometry()))
      << bench.window->width() << "x" << bench.window->height();
}

TEST_F(HighScale, EveryPageOfTheSheetAndItsButtonsAreOnTheScreen) {
  QStringList pages;
  WhenModalRuns([&](QDialog& sheet) {
    pages = PageTitles(sheet);
    for (const QString& page : pages) {
      EXPECT_TRUE(SelectPage(sheet, page));
      QApplication::processEvents();
      EXPECT_TRUE(Screen().contains(sheet.frameGeometry()))
          << page.toStdString() << ": " << sheet.width() << "x" << sheet.height();
      for (const char* name : {"OK", "Cancel", "Apply"}) {
        QPushButton* button = Child<QPushButton>(sheet, name);
        EXPECT_TRUE(Screen().contains(QRect(button->mapToGlobal(QPoint()), button->size())))
            << page.toStdString() << ": " << name;
      }
    }
    Click(Child<QPushButton>(sheet, "Cancel"));
  });
  QAction* settings = bench.Action("Settings...");
  ASSERT_NE(settings, nullptr);
  settings->trigger();
  EXPECT_EQ(pages.size(), 6);
}

}  // namespace

int main(int argc, char** argv) {
  const IsolatedEnvironment environment;
  const DesktopScreen screen(QSize(1600, 1000));
  setenv("QT_SCALE_FACTOR", "2", 1);
  QApplication application(argc, argv);
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
