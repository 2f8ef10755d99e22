// The settings window as the add-in builds it through ShowDialog and OpenWindow, on the
// emulated host with the simulated probe, driven through its widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include "platform/qt/QtText.h"
#include "tests/support/ProbeRig.h"
#include "tests/ui/support/ShownSheet.h"
#include "tests/ui/support/WidgetDriver.h"

namespace {

using e2e_model::kModuleW;
using e2e_model::Rig;

constexpr uint8_t kDataModeRegister = 146;
constexpr uint8_t kAcqModeRegister = 34;

std::string Properties(Rig& rig) { return TextToUtf8(rig.Answer(u"GetProperties")); }
bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Applies the add-in's Properties document with one element replaced, as a host would.
void ApplyChangedProperties(Rig& rig, const std::u16string& element, const std::u16string& replacement) {
  std::u16string properties = rig.Answer(u"GetProperties");
  const size_t at = properties.find(element);
  ASSERT_NE(at, std::u16string::npos);
  properties.replace(at, element.size(), replacement);
  ASSERT_TRUE(rig.instance->SetProperties(properties).Ok());
}

class SheetEndToEnd : public ShownSheet {};

TEST_F(SheetEndToEnd, ShowDialogOpensEveryPageOnTheSetupPage) {
  QApplication* const hostApplication = qApp;
  bool ran = false;
  Show([&](QDialog& sheet) {
    ran = true;
    EXPECT_EQ(sheet.windowTitle(), "V7108A/B InfiniBand Packet Analysis Probe");
    EXPECT_EQ(PageTitles(sheet), QStringList({"Setup", "MUX", "Events", "Update FPGA", "Debug", "Stimulus"}));
    EXPECT_TRUE(Shown(Child<QWidget>(sheet, "Setup")));
    EXPECT_TRUE(Shown(Child<QPushButton>(sheet, "Help")));
    EXPECT_TRUE(Child<QPushButton>(sheet, "Apply")->isEnabled());
  });
  EXPECT_TRUE(ran);
  EXPECT_EQ(qApp, hostApplication);
}

TEST_F(SheetEndToEnd, SuppressedShowDialogOpensNothing) {
  bool opened = true;
  WatchForModal(&opened);
  EXPECT_EQ(rig.instance->ShowDialog(1), S_OK);
  FinishWatch();
  EXPECT_FALSE(opened);
}

TEST_F(SheetEndToEnd, OkReprogramsTheProbeWithThePageEdits) {
  const uint32_t writesBefore = rig.probe.WriteCount(kDataModeRegister);
  Show([&](QDialog& sheet) {
    Click(Child<QRadioButton>(sheet, "10B"));
    Click(Child<QRadioButton>(sheet, "Pod ID"));
    EXPECT_EQ(rig.probe.WriteCount(kDataModeRegister), writesBefore);  // nothing before OK
    Click(Child<QPushButton>(sheet, "OK"));
  });
  EXPECT_GT(rig.probe.WriteCount(kDataModeRegister), writesBefore);
  EXPECT_EQ(rig.probe.StoredValue(kDataModeRegister), 1u);
  EXPECT_EQ(rig.probe.StoredValue(kAcqModeRegister), 1u);
  EXPECT_TRUE(Holds(Properties(rig), "<DataMode Mode='1'/>"));
}

TEST_F(SheetEndToEnd, ApplyTwiceReprogramsTwiceAndKeepsTheSheetOpen) {
  Show([&](QDialog& sheet) {
    const uint32_t before = rig.probe.WriteCount(kDataModeRegister);
    QPushButton* apply = Child<QPushButton>(sheet, "Apply");
    Click(apply);
    const uint32_t once = rig.probe.WriteCount(kDataModeRegister);
    Click(apply);
    EXPECT_GT(once, before);
    EXPECT_GT(rig.probe.WriteCount(kDataModeRegister), once);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_TRUE(apply->isEnabled());
    Click(Child<QPushButton>(sheet, "Cancel"));
  });
}

TEST_F(SheetEndToEnd, CancelDropsThePageEdits) {
  const std::string before = Properties(rig);
  const uint32_t writes = rig.probe.WriteCount(kDataModeRegister);
  Show([&](QDialog& sheet) {
    Click(Child<QRadioButton>(sheet, "10B"));
    EXPECT_TRUE(ChooseEntry(Child<QComboBox>(sheet, "Lane Mode:"), "12x"));
    Click(Child<QPushButton>(sheet, "Cancel"));
  });
  EXPECT_EQ(Properties(rig), before);
  EXPECT_EQ(rig.probe.WriteCount(kDataModeRegister), writes);
}

TEST_F(SheetEndToEnd, LaneModeChoiceFollowsTheCableList) {
  Show([&](QDialog& sheet) {
    QComboBox* laneModes = Child<QComboBox>(sheet, "Lane Mode:");
    EXPECT_EQ(Entries(laneModes), QStringList({"1x", "4x", "12x"}));
    EXPECT_TRUE(ChooseEntry(Child<QComboBox>(sheet, "cable list"), "V7139A x1 Slot Interposer"));
    EXPECT_EQ(Entries(laneModes), QStringList({"1x"}));
    EXPECT_EQ(Child<QLineEdit>(sheet, "probe cable")->text(),
              "Current probe cable: V7139A x1 Slot Interposer");
    EXPECT_TRUE(ChooseEntry(Child<QComboBox>(sheet, "cable list"), "V7137A x4 Slot Interposer"));
    EXPECT_EQ(Entries(laneModes), QStringList({"1x", "4x"}));
  });
}

TEST_F(SheetEndToEnd, LaneModeSelectionReachesThePhysicalGroupRows) {
  Show([&](QDialog& sheet) {
    EXPECT_TRUE(ChooseEntry(Child<QComboBox>(sheet, "Lane Mode:"), "12x"));
    EXPECT_EQ(Child<QComboBox>(sheet, "Lane Mode:")->currentText(), "12x");
    EXPECT_TRUE(ChooseEntry(Child<QComboBox>(sheet, "Lane Mode:"), "4x"));
    int shown = 0;
    for (int row = 0; row < 4; ++row)
      shown += Shown(Child<QRadioButton>(sheet, QString("group radio %1").arg(row)));
    EXPECT_EQ(shown, 4);
    Click(Child<QPushButton>(sheet, "group picture 2"));
    EXPECT_TRUE(Child<QRadioButton>(sheet, "group radio 2")->isChecked());
    Click(Child<QPushButton>(sheet, "OK"));
  });
  const std::string properties = Properties(rig);
  EXPECT_TRUE(Holds(properties, "<LaneMode Mode='2'/>")) << properties;
  EXPECT_TRUE(Holds(properties, "<PhysMode Mode='2'/>")) << properties;
}

TEST_F(SheetEndToEnd, GroupToolTipsTellTheNegotiatedWidth) {
  Show([&](QDialog& sheet) {
    EXPECT_TRUE(ChooseEntry(Child<QComboBox>(sheet, "Lane Mode:"), "4x"));
    EXPECT_EQ(ToolTipOf(Child<QPushButton>(sheet, "group picture 2")), "x8 negotiated to x4");
    EXPECT_EQ(ToolTipOf(Child<QRadioButton>(sheet, "group radio 0")), "x16 negotiated to x4");
    EXPECT_EQ(ToolTipOf(Child<QRadioButton>(sheet, "Pod ID")), "See identity patterns on all pods");
  });
}

TEST_F(SheetEndToEnd, RestoredTwelveLaneModeOffersOnlyTwelveLanes) {
  ApplyChangedProperties(rig, u"<LaneMode Mode='0'/>", u"<LaneMode Mode='4'/>");
  Show([&](QDialog& sheet) {
    EXPECT_EQ(Entries(Child<QComboBox>(sheet, "Lane Mode:")), QStringList({"12x"}));
    EXPECT_TRUE(ChooseEntry(Child<QComboBox>(sheet, "cable list"), "V7137A x4 Slot Interposer"));
    EXPECT_TRUE(Entries(Child<QComboBox>(sheet, "Lane Mode:")).isEmpty());
  });
}

// A lane mode the Setup page does not offer (2x on this probe) stays the setup's until the
// user picks an entry: OK and Apply with other edits keep it.
TEST_F(SheetEndToEnd, ALaneModeThePageDoesNotOfferStaysUntilTheUserPicksOne) {
  ApplyChangedProperties(rig, u"<LaneMode Mode='0'/>", u"<LaneMode Mode='1'/>");
  Show([&](QDialog& sheet) {
    QComboBox* laneModes = Child<QComboBox>(sheet, "Lane Mode:");
    EXPECT_EQ(Entries(laneModes), QStringList({"1x", "4x"}));
    EXPECT_EQ(laneModes->currentIndex(), -1) << "no entry claims to be the setup's";
    EXPECT_EQ(laneModes->placeholderText(), "2x: pick a lane mode");
    Click(Child<QRadioButton>(sheet, "10B"));
    Click(Child<QPushButton>(sheet, "Apply"));
    EXPECT_TRUE(Holds(Properties(rig), "<LaneMode Mode='1'/>")) << "Apply";
    Click(Child<QPushButton>(sheet, "OK"));
  });
  EXPECT_TRUE(Holds(Properties(rig), "<LaneMode Mode='1'/>")) << "OK";
  EXPECT_TRUE(Holds(Properties(rig), "<DataMode Mode='1'/>"));
  Show([&](QDialog& sheet) {
    QComboBox* laneModes = Child<QComboBox>(sheet, "Lane Mode:");
    EXPECT_EQ(laneModes->currentIndex(), -1) << "still not offered";
    EXPECT_TRUE(PickEntry(laneModes, "1x")) << "the entry the Part would have shown is a pick too";
    EXPECT_EQ(laneModes->currentText(), "1x");
    EXPECT_TRUE(laneModes->placeholderText().isEmpty());
    EXPECT_TRUE(PickEntry(laneModes, "4x"));
    Click(Child<QPushButton>(sheet, "OK"));
  });
  EXPECT_TRUE(Holds(Properties(rig), "<LaneMode Mode='2'/>")) << "the user's pick";
}

TEST_F(SheetEndToEnd, FindProbeDiscardsTheEditsOfTheOpenSheet) {
  Show([&](QDialog& sheet) {
    Click(Child<QRadioButton>(sheet, "10B"));
    Click(Child<QRadioButton>(sheet, "Enabled"));
    ASSERT_TRUE(Child<QRadioButton>(sheet, "10B")->isChecked());
    Click(Child<QPushButton>(sheet, "Find Probe"));
    EXPECT_TRUE(Child<QRadioButton>(sheet, "8B")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(sheet, "Disabled")->isChecked());
    Click(Child<QPushButton>(sheet, "OK"));
  });
  EXPECT_TRUE(Holds(Properties(rig), "<DataMode Mode='0'/>"));
}

TEST_F(SheetEndToEnd, QueryProbeCableShowsTheCableTheProbeSenses) {
  Show([&](QDialog& sheet) {
    EXPECT_TRUE(ChooseEntry(Child<QComboBox>(sheet, "cable list"), "V7139A x1 Slot Interposer"));
    Click(Child<QPushButton>(sheet, "Query Probe Cable"));
    EXPECT_EQ(Child<QLineEdit>(sheet, "probe cable")->text(),
              "Current probe cable: V7131A Midbus Compression Cable");
    EXPECT_EQ(Child<QComboBox>(sheet, "cable list")->currentText(), "V7131A Midbus Compression Cable");
  });
}

TEST_F(SheetEndToEnd, OfflineProbeShowsItInTheTitle) {
  rig.probe.Unplug();
  Show([&](QDialog& sheet) {
    Click(Child<QPushButton>(sheet, "Find Probe"));
    EXPECT_EQ(sheet.windowTitle(), "V7108A/B InfiniBand Packet Analysis Probe - Offline");
  });
}

// What a probe button could not do while the probe is away is said, not left to be guessed.
struct OfflineCase {
  const char* name;
  const char* page;
  std::vector<const char*> buttons;
  const char16_t* said;  // how the one new warning begins
};

class OfflineProbe : public ShownSheet, public ::testing::WithParamInterface<OfflineCase> {};

TEST_P(OfflineProbe, AButtonThatReachesNoProbeSaysWhatDidNotHappen) {
  const OfflineCase& c = GetParam();
  rig.probe.Unplug();
  rig.instance->Query(u"ReadRefClkLos");  // the host notices the lost probe
  const size_t before = rig.host.Record().Messages().size();
  Show([&](QDialog& sheet) {
    ASSERT_TRUE(SelectPage(sheet, c.page));
    for (const char* button : c.buttons) Click(Child<QPushButton>(sheet, button));
  });
  const std::vector<sim::Message> messages = rig.host.Record().Messages();
  ASSERT_EQ(messages.size(), before + 1);
  EXPECT_EQ(messages.back().severity, 2);
  EXPECT_TRUE(messages.back().text.starts_with(c.said)) << TextToUtf8(messages.back().text);
  EXPECT_TRUE(rig.host.Record().Of<sim::Question>().empty()) << "nothing is asked that cannot be done";
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, OfflineProbe,
    ::testing::Values(OfflineCase{"FindProbe", "Setup", {"Find Probe"}, u"The probe was not found."},
                      OfflineCase{
                          "QueryProbeCable", "Setup", {"Query Probe Cable"}, u"The probe does not answer"}),
    [](const auto& info) { return std::string(info.param.name); });

// Apply reloads every page: an Apply that loses the probe shows it in the title at once.
TEST_F(SheetEndToEnd, AnApplyThatLosesTheProbeShowsItInTheTitleAtOnce) {
  Show([&](QDialog& sheet) {
    EXPECT_EQ(sheet.windowTitle(), "V7108A/B InfiniBand Packet Analysis Probe");
    rig.probe.Unplug();
    Click(Child<QPushButton>(sheet, "Apply"));
    EXPECT_EQ(sheet.windowTitle(), "V7108A/B InfiniBand Packet Analysis Probe - Offline");
    Click(Child<QPushButton>(sheet, "Cancel"));
  });
}

TEST_F(SheetEndToEnd, PatronalEnvironmentHasNeitherDebugNorStimulusNorCableList) {
  rig.host.SetSystemValue(u"GetCurrentEnvironment", u"Patronal");
  Show([&](QDialog& sheet) {
    EXPECT_EQ(PageTitles(sheet), QStringList({"Setup", "MUX", "Events", "Update FPGA"}));
    EXPECT_FALSE(Shown(Child<QComboBox>(sheet, "cable list")));
    EXPECT_TRUE(Shown(Child<QPushButton>(sheet, "Query Probe Cable")));
  });
}

TEST_F(SheetEndToEnd, HelpWithoutRegistryEntryTellsTheUser) {
  Show([&](QDialog& sheet) { Click(Child<QPushButton>(sheet, "Help")); });
  const auto errors = rig.MessagesOfSeverity(1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].text, u"Help file information not found in registry\nCan not display help\n");
}

struct StartPageCase {
  const char* name;
  const char16_t* window;
  const char* page;
};

class OpenWindowStartPage : public SheetEndToEnd, public ::testing::WithParamInterface<StartPageCase> {};

TEST_P(OpenWindowStartPage, OpensTheSheetOnThePageOfTheHandle) {
  const int32_t handle = rig.instance->WindowHandle(GetParam().window);
  ASSERT_NE(handle, 0);
  WhenModalRuns([&](QDialog& sheet) {
    EXPECT_TRUE(Shown(Child<QWidget>(sheet, GetParam().page)));
    EXPECT_EQ(Shown(Child<QPushButton>(sheet, "Help")), true);
  });
  EXPECT_EQ(rig.instance->OpenWindow(handle), S_OK);
}

INSTANTIATE_TEST_SUITE_P(Handles, OpenWindowStartPage,
                         ::testing::Values(StartPageCase{"Setup", u"Setup", "Setup"},
                                           StartPageCase{"MUX", u"MUX", "MUX"},
                                           StartPageCase{"Events", u"Events", "Events"},
                                           StartPageCase{"UpdateFpga", u"Update FPGA", "Update FPGA"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SheetEndToEnd, OpenWindowDuringSelfTestAsksFirstAndNoOpensNothing) {
  ApplyChangedProperties(rig, u"<AcqMode Mode='0'/>", u"<AcqMode Mode='4'/>");
  bool opened = true;
  WatchForModal(&opened);
  EXPECT_EQ(rig.instance->OpenWindow(rig.instance->WindowHandle(u"MUX")), S_OK);
  FinishWatch();
  EXPECT_FALSE(opened);
  EXPECT_EQ(rig.host.Record().Of<sim::Question>().size(), 1u);
}

TEST_F(SheetEndToEnd, OpenWindowDuringSelfTestReturnsToAnalysisWhenTheUserAgrees) {
  ApplyChangedProperties(rig, u"<AcqMode Mode='0'/>", u"<AcqMode Mode='4'/>");
  rig.host.ScriptAnswers({1});
  bool opened = false;
  WhenModalRuns([&](QDialog& sheet) {
    opened = true;
    EXPECT_TRUE(Shown(Child<QWidget>(sheet, "MUX")));
  });
  EXPECT_EQ(rig.instance->OpenWindow(rig.instance->WindowHandle(u"MUX")), S_OK);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(Holds(Properties(rig), "<AcqMode Mode='0'/>"));
  EXPECT_EQ(rig.probe.StoredValue(kAcqModeRegister), 0u);
}

}  // namespace
