// The link test dialogs as the add-in opens them through OpenWindow, on the emulated host
// and the simulated probe, driven through their widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>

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

}  // namespace
