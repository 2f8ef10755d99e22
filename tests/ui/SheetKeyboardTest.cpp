// The sheet from the keyboard, as a person without a mouse uses it: Ctrl+Tab and
// Ctrl+Shift+Tab change the page from wherever the focus is, Tab goes through each page in
// the order the page is laid out, and Tab into a set of radio buttons lands on the checked one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest/QTest>

#include "setup/SetupCodes.h"
#include "tests/ui/support/SheetBench.h"
#include "tests/ui/support/WidgetDriver.h"

namespace {

constexpr int kMidbusCable = 6;

QString NameOf(const QWidget* widget) {
  if (widget == nullptr) return "(none)";
  return widget->objectName().isEmpty() ? widget->metaObject()->className() : widget->objectName();
}

QTabBar* TabBar(QDialog& sheet) { return sheet.findChild<QTabWidget*>("pages")->tabBar(); }

// Presses Tab from the tab bar until the focus is back on it; what had the focus in turn.
QStringList TabWalk(QDialog& sheet) {
  sheet.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&sheet));
  QTabBar* bar = TabBar(sheet);
  bar->setFocus(Qt::TabFocusReason);
  QStringList visited;
  for (int step = 0; step < 80; ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (QApplication::focusWidget() == bar) break;
    visited << NameOf(QApplication::focusWidget());
  }
  return visited;
}

constexpr BenchProbe kBoardB = {2, 2, true, u"Default", 0xFF};

// 4x on two groups side by side, with the second radio button of every set checked.
class SheetKeyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    CvxTamberSetup& setup = *bench.working;
    setup.SetCableType(kMidbusCable);
    setup.SetLaneMode(Code(LaneMode::X4));
    setup.SetPhysMode(1);
    setup.SetDataMode(1);
    setup.SetStimOutMode(1);
    setup.SetRefClkOutMode(1);
    setup.SetAcqMode(1);
  }
  SheetBench bench{kBoardB};
};

struct PageWalk {
  const char* page;
  QStringList order;  // top to bottom, left to right, as the page shows its controls
};

const QStringList kButtonRow = {"OK", "Cancel", "Apply", "Help"};
const PageWalk kPageWalks[] = {
    {"Setup",
     {"Pod ID", "10B", "Enabled", "group radio 1", "Ref 2", "Lane Mode:", "Query Probe Cable", "probe cable",
      "Find Probe", "cable list"}},
    {"MUX",
     {"Select Analyzer:", "Lane 0", "Lane 1", "Lane 2", "Lane 3", "Ref Clock Source:", "Set All Lanes:",
      "MUX status", "invert 0", "invert 1", "invert 2", "invert 3", "Query Lane Inversion"}},
    {"Events",
     {"Select Analyzer:", "Select Packet 0", "Trigger on 0", "Select Packet 1", "Trigger on 1",
      "Select Packet 2", "Trigger on 2", "Select Packet 3", "Trigger on 3"}},
    {"Update FPGA", {"Update FPGA", "Select FPGA Version:", "Search for FPGA files", "release text"}},
    {"Debug",
     {"Group W", "8 bits", "Peek", "Addr:", "Poke", "Data:", "Execute Command File", "BIST Stop",
      "Loopback Disable", "I2C Verify On", "Log Enable", "Browse...", "FPGA versions", "trace"}},
    {"Stimulus", {"Group W...", "Group W file", "Group Y...", "Group Y file"}},
};

// From the tab bar through the page in its visual order to the button row; into a set of
// radio buttons on the checked one.
TEST_F(SheetKeyboard, TabFollowsTheLayoutOfEveryPage) {
  bench.Run([&](QDialog& sheet) {
    ASSERT_EQ(PageTitles(sheet).size(), std::size(kPageWalks));
    for (const PageWalk& walk : kPageWalks) {
      ASSERT_TRUE(SelectPage(sheet, walk.page));
      QStringList expected = walk.order;
      for (const QString& button : kButtonRow)
        if (Shown(Child<QPushButton>(sheet, button))) expected << button;
      EXPECT_EQ(TabWalk(sheet).join(", ").toStdString(), expected.join(", ").toStdString()) << walk.page;
    }
  });
}

TEST_F(SheetKeyboard, TabIntoRadioButtonsFollowsTheCheckedOneWhenThePageSetsIt) {
  bench.Run([&](QDialog& sheet) {
    bench.working->SetDataMode(0);  // the page redraws from the setup
    bench.working->SetPhysMode(0);
    EXPECT_EQ(TabWalk(sheet).mid(0, 4).join(", ").toStdString(), "Pod ID, 8B, Enabled, group radio 0");
  });
}

// The read-only boxes of the Debug page that Tab stops at show where the focus is by a caret
// that the keys move.
TEST_F(SheetKeyboard, TheDebugPagesReadOnlyBoxesShowTheFocusByACaretTheKeysMove) {
  bench.log.AppendLine(u"Peek 18");
  bench.log.AppendLine(u"Peek 19");
  bench.Run([&](QDialog& sheet) {
    ASSERT_TRUE(SelectPage(sheet, "Debug"));
    for (const char* name : {"FPGA versions", "trace"}) {
      auto* box = Child<QPlainTextEdit>(sheet, name);
      box->setFocus(Qt::TabFocusReason);
      QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
      const int start = box->textCursor().position();
      QTest::keyClick(box, Qt::Key_Down);
      EXPECT_GT(box->textCursor().position(), start) << name;
      EXPECT_TRUE(box->textInteractionFlags() & Qt::TextSelectableByKeyboard) << name;
    }
  });
}

struct FocusHolder {
  const char* page;
  const char* control;
};
constexpr FocusHolder kFocusHolders[] = {
    {"Setup", "10B"},
    {"Setup", "Lane Mode:"},
    {"MUX", "Select Analyzer:"},
    {"MUX", "Lane 0"},
    {"Events", "Trigger on 1"},
    {"Update FPGA", "release text"},
    {"Debug", "Addr:"},
    {"MUX", "OK"},
    {"MUX", "Cancel"},
    {"Events", "Apply"},
    {"Events", "Help"},
};

TEST_F(SheetKeyboard, CtrlTabChangesThePageFromAnywhereInTheSheet) {
  bench.Run([&](QDialog& sheet) {
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    QTabWidget* pages = sheet.findChild<QTabWidget*>("pages");
    for (const FocusHolder& holder : kFocusHolders) {
      ASSERT_TRUE(SelectPage(sheet, holder.page));
      const int page = pages->currentIndex();
      QWidget* control = Child<QWidget>(sheet, holder.control);
      control->setFocus(Qt::TabFocusReason);
      ASSERT_EQ(QApplication::focusWidget(), control) << holder.control;
      QTest::keyClick(control, Qt::Key_Tab, Qt::ControlModifier);
      EXPECT_EQ(pages->currentIndex(), (page + 1) % pages->count()) << holder.control;
      ASSERT_TRUE(SelectPage(sheet, holder.page));
      control->setFocus(Qt::TabFocusReason);
      QTest::keyClick(control, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
      EXPECT_EQ(pages->currentIndex(), (page + pages->count() - 1) % pages->count()) << holder.control;
    }
  });
}

// At 200 % on a 1600x1000 screen the sheet has 800x500 of the screen's own pixels, less the
// window manager's frame: every page fits it, scrolling where it must, and the button row
// stays in reach.
TEST_F(SheetKeyboard, EveryPageFitsA1600x1000ScreenAt200Percent) {
  const QSize screen(800, 500 - 40);
  bench.Run([&](QDialog& sheet) {
    for (const QString& title : PageTitles(sheet)) {
      ASSERT_TRUE(SelectPage(sheet, title));
      const QSize least = sheet.minimumSizeHint();
      EXPECT_LE(least.width(), screen.width()) << title.toStdString();
      EXPECT_LE(least.height(), screen.height()) << title.toStdString();
    }
    sheet.resize(screen);
    QApplication::processEvents();
    EXPECT_EQ(sheet.size(), screen);
    for (const char* name : {"OK", "Cancel", "Apply"}) {
      QPushButton* button = Child<QPushButton>(sheet, name);
      EXPECT_TRUE(sheet.rect().contains(QRect(button->mapTo(&sheet, QPoint()), button->size()))) << name;
    }
  });
}

}  // namespace
