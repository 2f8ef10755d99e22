// The link test dialogs as the add-in opens them through OpenWindow, on the emulated host
// and the simulated probe, driven through their widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "platform/qt/QtText.h"
#include "tests/support/ProbeRig.h"
#include "tests/ui/support/WidgetDriver.h"

namespace {

using e2e_model::kModuleW;
using e2e_model::Rig;

bool Holds(const VxString& text, const VxString& part) { return text.find(part) != VxString::npos; }

class LinkTestEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(rig.instance->Initialize(kModuleW).Ok());
    bist = rig.instance->WindowHandle(u"Built-in Self Test");
    ASSERT_NE(bist, 0);
  }
  // Opens the BIST dialog and runs the steps in it.
  void OpenBist(std::function<void(QDialog&)> steps) {
    bool opened = false;
    WhenModalRuns([&](QDialog& dialog) {
      opened = true;
      EXPECT_EQ(dialog.windowTitle(), "Built-In Self Test");
      steps(dialog);
    });
    EXPECT_EQ(rig.instance->OpenWindow(bist), S_OK);
    EXPECT_TRUE(opened);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
  Rig rig;
  int32_t bist = 0;
};

TEST_F(LinkTestEndToEnd, TheProbeOffersBistButNoSert) {
  EXPECT_EQ(rig.instance->WindowHandle(u"Symbol Error Rate Test"), 0);
}

TEST_F(LinkTestEndToEnd, StartReprogramsTheProbeForTheSelfTestAndOkLeavesItSo) {
  OpenBist([&](QDialog& dialog) {
    auto* list = Child<QTableWidget>(dialog, "list 9219");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rowCount(), 16);
    const uint64_t before = rig.Transfers();
    Click(Child<QPushButton>(dialog, "start stop"));
    EXPECT_GT(rig.Transfers(), before) << "the model reprogrammed the probe";
    EXPECT_TRUE(Holds(rig.Answer(u"GetProperties"), u"<AcqMode Mode='4'/>"));
    Click(Child<QPushButton>(dialog, "OK"));
  });
  EXPECT_TRUE(Holds(rig.Answer(u"GetProperties"), u"<AcqMode Mode='4'/>"));
}

TEST_F(LinkTestEndToEnd, CancelReturnsTheProbeToTheSetupItHadBefore) {
  OpenBist([&](QDialog& dialog) {
    Click(Child<QPushButton>(dialog, "start stop"));
    EXPECT_TRUE(Holds(rig.Answer(u"GetProperties"), u"<AcqMode Mode='4'/>"));
    const uint64_t before = rig.Transfers();
    Click(Child<QPushButton>(dialog, "Cancel"));
    EXPECT_GT(rig.Transfers(), before) << "the model reprogrammed the probe";
  });
  EXPECT_TRUE(Holds(rig.Answer(u"GetProperties"), u"<AcqMode Mode='0'/>"));
}

// After OK with the test running, opening a page asks to return to analysis first.
TEST_F(LinkTestEndToEnd, APageOpenedAfterTheTestAsksToReturnToAnalysis) {
  OpenBist([&](QDialog& dialog) {
    Click(Child<QPushButton>(dialog, "start stop"));
    Click(Child<QPushButton>(dialog, "OK"));
  });
  bool opened = true;
  WatchForModal(&opened);
  EXPECT_EQ(rig.instance->OpenWindow(rig.instance->WindowHandle(u"Events")), S_OK);
  FinishWatch();
  EXPECT_FALSE(opened) << "answered no";
  const auto questions = rig.host.Record().Of<sim::Question>();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].text, u"This probe is in BIST mode.\nDo you want to return to Analysis Mode?");
  EXPECT_TRUE(Holds(rig.Answer(u"GetProperties"), u"<AcqMode Mode='4'/>"));

  rig.host.ScriptAnswers({1});
  WhenModalRuns([&](QDialog& sheet) { EXPECT_TRUE(Shown(Child<QWidget>(sheet, "Events"))); });
  EXPECT_EQ(rig.instance->OpenWindow(rig.instance->WindowHandle(u"Events")), S_OK);
  EXPECT_TRUE(Holds(rig.Answer(u"GetProperties"), u"<AcqMode Mode='0'/>"));
}

// The BIST handle opens the dialog even during a link test, without the question.
TEST_F(LinkTestEndToEnd, TheBistHandleNeverAsks) {
  OpenBist([&](QDialog& dialog) {
    Click(Child<QPushButton>(dialog, "start stop"));
    Click(Child<QPushButton>(dialog, "OK"));
  });
  OpenBist([&](QDialog& dialog) { Click(Child<QPushButton>(dialog, "OK")); });
  EXPECT_TRUE(rig.host.Record().Of<sim::Question>().empty());
}

// The probe's clock moves only when the test moves it.
uint64_t probeNow = 0;

QStringList Row(QTableWidget* list, int row) {
  QStringList texts;
  for (int column = 0; column < list->columnCount(); ++column) texts << list->item(row, column)->text();
  return texts;
}

TEST(LinkTestCounters, TheListShowsTheProbesCountersAndAnInjectedErrorInItsLanesRow) {
  probeNow = 0;
  sim::ProbeConfig config = e2e_model::RigConfig();
  config.clock = [] { return probeNow; };
  Rig rig(config);
  ASSERT_TRUE(rig.instance->Initialize(kModuleW).Ok());
  bool opened = false;
  WhenModalRuns([&](QDialog& dialog) {
    opened = true;
    auto* list = Child<QTableWidget>(dialog, "list 9219");
    Click(Child<QPushButton>(dialog, "start stop"));
    auto* timer = dialog.findChild<QTimer*>("timer 9215");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    probeNow += 1000;  // a second of self test: 1000000 cycles on every lane
    rig.probe.faults().bistErrors[1][5] = 7;
    rig.probe.faults().bistErrors[4][9] = 3;
    Child<QPushButton>(dialog, "Update")->click();  // hidden; refreshes as the timer's tick does
    EXPECT_EQ(Row(list, 5), QStringList({"F", "1000000", "7", "0", "0", "0", "7.000000e-06"}));
    EXPECT_EQ(Row(list, 9), QStringList({"J", "1000000", "0", "0", "0", "3", "0.000000e+00"}));
    EXPECT_EQ(Row(list, 0), QStringList({"A", "1000000", "0", "0", "0", "0", "0.000000e+00"}));

    rig.probe.Unplug();  // the probe lost: zeros, and the model goes offline with its message
    Child<QPushButton>(dialog, "Update")->click();
    EXPECT_EQ(Row(list, 5), QStringList({"F", "0", "0", "0", "0", "0", "0.000000e+00"}));
    Click(Child<QPushButton>(dialog, "OK"));
    EXPECT_FALSE(timer->isActive());
  });
  EXPECT_EQ(rig.instance->OpenWindow(rig.instance->WindowHandle(u"Built-in Self Test")), S_OK);
  EXPECT_TRUE(opened);
  const auto offline = rig.MessagesOfSeverity(2);
  ASSERT_EQ(offline.size(), 1u);
  EXPECT_EQ(offline[0].text.rfind(u"Switching analysis probe to OFFLINE mode", 0), 0u);
}

}  // namespace
