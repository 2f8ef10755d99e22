// The Setup page's rules on lane modes, physical group rows, lists and tool tips, on a
// sheet built in the test's process.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "setup/SetupCodes.h"
#include "tests/ui/support/SheetBench.h"
#include "tests/ui/support/WidgetDriver.h"
#include "ui/LaneModeRules.h"
#include "xml/CvxXmlDocument.h"

namespace {

// The V7108's own lane modes: 1x, 4x and 12x.
constexpr BenchProbe kInfiniBand = {.laneModes = 0x15};
// Cable codes.
constexpr uint32_t kX1Interposer = 0;
constexpr uint32_t kX8Interposer = 3;
constexpr uint32_t kX16Interposer = 4;
constexpr uint32_t kX16PerInterposer = 5;
constexpr uint32_t kMidbus = 6;
constexpr uint32_t kOfflineCable = 10;
constexpr uint32_t kUnknownCableCode = 11;
constexpr uint32_t kNotRestored = CvxTamberSetup::kNoRestoredLaneMode;

QRadioButton* GroupRadio(QDialog& sheet, int row) {
  return Child<QRadioButton>(sheet, QString("group radio %1").arg(row));
}
QPushButton* GroupPicture(QDialog& sheet, int row) {
  return Child<QPushButton>(sheet, QString("group picture %1").arg(row));
}

struct LaneListCase {
  const char* name;
  BenchProbe probe;
  uint32_t cable;
  uint32_t restoredLaneMode;
  QStringList entries;
};

class LaneModeList : public ::testing::TestWithParam<LaneListCase> {};

TEST_P(LaneModeList, OffersWhatModelRestoreAndCableAllow) {
  SheetBench bench(GetParam().probe);
  bench.working->SetCableType(GetParam().cable);
  if (GetParam().restoredLaneMode != CvxTamberSetup::kNoRestoredLaneMode) {
    CvxXmlDocument document(u"<Properties>\r\n<PciExpressSetup>\r\n<LaneMode Mode='" +
                            Utf8ToText(std::to_string(GetParam().restoredLaneMode)) +
                            u"'/>\r\n</PciExpressSetup>\r\n</Properties>\r\n");
    ASSERT_TRUE(bench.working->ReadSetupSection(document));
    bench.working->SetCableType(GetParam().cable);
  }
  bench.Run(
      [&](QDialog& sheet) { EXPECT_EQ(Entries(Child<QComboBox>(sheet, "Lane Mode:")), GetParam().entries); });
}

INSTANTIATE_TEST_SUITE_P(
    Cables, LaneModeList,
    ::testing::Values(LaneListCase{.name = "InfiniBandMidbus",
                                   .probe = kInfiniBand,
                                   .cable = kMidbus,
                                   .restoredLaneMode = kNotRestored,
                                   .entries = {"1x", "4x", "12x"}},
                      LaneListCase{.name = "InfiniBandX1Interposer",
                                   .probe = kInfiniBand,
                                   .cable = kX1Interposer,
                                   .restoredLaneMode = kNotRestored,
                                   .entries = {"1x"}},
                      // The x16 interposers carry no 12x link, on the model that has one.
                      LaneListCase{.name = "InfiniBandX16InterposerPet",
                                   .probe = kInfiniBand,
                                   .cable = kX16Interposer,
                                   .restoredLaneMode = kNotRestored,
                                   .entries = {"1x", "4x"}},
                      LaneListCase{.name = "InfiniBandX16InterposerPer",
                                   .probe = kInfiniBand,
                                   .cable = kX16PerInterposer,
                                   .restoredLaneMode = kNotRestored,
                                   .entries = {"1x", "4x"}},
                      LaneListCase{.name = "InfiniBandOffline",
                                   .probe = kInfiniBand,
                                   .cable = kOfflineCable,
                                   .restoredLaneMode = kNotRestored,
                                   .entries = {}},
                      LaneListCase{.name = "InfiniBandRestoredTwelve",
                                   .probe = kInfiniBand,
                                   .cable = kMidbus,
                                   .restoredLaneMode = Code(LaneMode::X12),
                                   .entries = {"12x"}},
                      LaneListCase{.name = "InfiniBandRestoredTwelveOnX8Interposer",
                                   .probe = kInfiniBand,
                                   .cable = kX8Interposer,
                                   .restoredLaneMode = Code(LaneMode::X12),
                                   .entries = {}},
                      LaneListCase{.name = "InfiniBandRestoredNarrow",
                                   .probe = kInfiniBand,
                                   .cable = kMidbus,
                                   .restoredLaneMode = Code(LaneMode::X1),
                                   .entries = {"1x", "4x"}},
                      LaneListCase{.name = "BoardBMidbus",
                                   .probe = kPciExpressBoardB,
                                   .cable = kMidbus,
                                   .restoredLaneMode = kNotRestored,
                                   .entries = {"x1", "x2", "x4", "x8", "x16", "x1 and x2", "x1 and x4"}},
                      LaneListCase{.name = "BoardBX16Interposer",
                                   .probe = kPciExpressBoardB,
                                   .cable = kX16Interposer,
                                   .restoredLaneMode = kNotRestored,
                                   .entries = {"x1", "x2", "x4", "x8", "x16"}},
                      LaneListCase{.name = "BoardBX8Interposer",
                                   .probe = kPciExpressBoardB,
                                   .cable = kX8Interposer,
                                   .restoredLaneMode = kNotRestored,
                                   .entries = {"x1", "x2", "x4", "x8"}},
                      LaneListCase{.name = "BoardBRestoredSixteen",
                                   .probe = kPciExpressBoardB,
                                   .cable = kMidbus,
                                   .restoredLaneMode = Code(LaneMode::X16),
                                   .entries = {"x16"}},
                      LaneListCase{.name = "BoardBRestoredMixed",
                                   .probe = kPciExpressBoardB,
                                   .cable = kMidbus,
                                   .restoredLaneMode = Code(LaneMode::X1AndX4),
                                   .entries = {"x1", "x2", "x4", "x1 and x2", "x1 and x4"}},
                      LaneListCase{.name = "BoardBUnknownCable",
                                   .probe = kPciExpressBoardB,
                                   .cable = kUnknownCableCode,
                                   .restoredLaneMode = kNotRestored,
                                   .entries = {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SetupPage, MixedLaneModesShowOnlyTheFourthGroupRowChecked) {
  SheetBench bench(kPciExpressBoardB);
  bench.working->SetLaneMode(Code(LaneMode::X1AndX4));
  bench.Run([&](QDialog& sheet) {
    for (int row = 0; row < 3; ++row) {
      EXPECT_FALSE(Shown(GroupRadio(sheet, row))) << row;
      EXPECT_FALSE(Shown(GroupPicture(sheet, row))) << row;
    }
    EXPECT_TRUE(Shown(GroupPicture(sheet, 3)));
    EXPECT_TRUE(GroupRadio(sheet, 3)->isChecked());
  });
}

TEST(SetupPage, GroupRowsFollowThePhysicalGroupsOfTheLaneMode) {
  SheetBench bench(kPciExpressBoardB);
  bench.Run([&](QDialog& sheet) {
    ASSERT_TRUE(ChooseEntry(Child<QComboBox>(sheet, "Lane Mode:"), "x8"));
    int shown = 0;
    for (int row = 0; row < 4; ++row) shown += Shown(GroupRadio(sheet, row));
    EXPECT_EQ(static_cast<uint32_t>(shown), bench.working->GetPhysGroups());
    EXPECT_LT(shown, 4);
  });
}

TEST(SetupPage, GroupToolTipIsTheNegotiatedWidthAskedForWhenShown) {
  SheetBench bench(kPciExpressBoardB);
  bench.working->SetCableType(6);
  bench.Run([&](QDialog& sheet) {
    ASSERT_TRUE(ChooseEntry(Child<QComboBox>(sheet, "Lane Mode:"), "x2"));
    EXPECT_EQ(ToolTipOf(GroupPicture(sheet, 2)), "x8 negotiated to x2");
    EXPECT_EQ(ToolTipOf(GroupRadio(sheet, 2)), "x8 negotiated to x2");
    ASSERT_TRUE(ChooseEntry(Child<QComboBox>(sheet, "Lane Mode:"), "x16"));
    EXPECT_EQ(ToolTipOf(GroupPicture(sheet, 0)), "x16");
    ASSERT_TRUE(ChooseEntry(Child<QComboBox>(sheet, "cable list"), "V7137A x4 Slot Interposer"));
    EXPECT_EQ(ToolTipOf(GroupPicture(sheet, 1)), " ");
    EXPECT_EQ(ToolTipOf(Child<QRadioButton>(sheet, "De-Skew")),
              "Deskew Logic Analyzer probes using Kirrascan");
    EXPECT_EQ(ToolTipOf(Child<QRadioButton>(sheet, "Analysis")),
              "Acquire PCI Express activity (Normal Mode)");
  });
}

TEST(SetupPage, ScrambleListOnlyOutsideInfiniBand) {
  SheetBench infiniBand;
  infiniBand.Run([&](QDialog& sheet) { EXPECT_FALSE(Shown(Child<QComboBox>(sheet, "Scramble:"))); });

  SheetBench boardB(kPciExpressBoardB);
  boardB.Run([&](QDialog& sheet) {
    QComboBox* scramble = Child<QComboBox>(sheet, "Scramble:");
    EXPECT_TRUE(Shown(scramble));
    EXPECT_EQ(Entries(scramble), QStringList({"Enable 1.0a", "Enable 1.0", "Disable"}));
    EXPECT_EQ(scramble->currentText(), "Enable 1.0");
    ASSERT_TRUE(ChooseEntry(scramble, "Enable 1.0a"));
    EXPECT_EQ(boardB.working->GetScrambleMode(), 2u);
    ASSERT_TRUE(ChooseEntry(scramble, "Disable"));
    EXPECT_EQ(boardB.working->GetScrambleMode(), 1u);
  });

  SheetBench firstGeneration(kFirstGenerationProbe);
  firstGeneration.Run([&](QDialog& sheet) {
    EXPECT_EQ(Entries(Child<QComboBox>(sheet, "Scramble:")), QStringList({"Enable", "Disable"}));
  });
}

TEST(SetupPage, AcquisitionOutsideTheListedModesChecksNoRadio) {
  SheetBench bench;
  bench.working->SetAcqMode(Code(AcqMode::SelfTest));
  bench.Run([&](QDialog& sheet) {
    for (const char* radio : {"Analysis", "Pod ID", "De-Skew"})
      EXPECT_FALSE(Child<QRadioButton>(sheet, radio)->isChecked());
    Click(Child<QRadioButton>(sheet, "De-Skew"));
    EXPECT_EQ(bench.working->GetAcqMode(), Code(AcqMode::DeSkew));
    EXPECT_TRUE(Child<QRadioButton>(sheet, "De-Skew")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(sheet, "Analysis")->isChecked());
  });
}

TEST(SetupPage, OfflineCableShowsOfflineAndSelectsNoCable) {
  SheetBench bench;
  bench.working->SetCableType(10);
  bench.Run([&](QDialog& sheet) {
    EXPECT_EQ(Child<QLineEdit>(sheet, "probe cable")->text(), "Current probe cable: OFFLINE");
    EXPECT_EQ(Child<QComboBox>(sheet, "cable list")->currentIndex(), -1);
    EXPECT_EQ(Child<QComboBox>(sheet, "cable list")->count(), 10);
  });
  bench.working->SetCableType(12);
  bench.Run([&](QDialog& sheet) {
    EXPECT_EQ(Child<QLineEdit>(sheet, "probe cable")->text(), "Current probe cable: ");
  });
}

TEST(SetupPage, ListsAreSizedToShowEveryEntry) {
  SheetBench bench(kPciExpressBoardB);
  bench.Run([&](QDialog& sheet) {
    for (const char* name : {"Lane Mode:", "cable list", "Scramble:"}) {
      QComboBox* list = Child<QComboBox>(sheet, name);
      EXPECT_EQ(list->maxVisibleItems(), list->count()) << name;
    }
  });
}

TEST(SetupPage, HiddenWithoutTheCapabilities) {
  SheetBench bench;
  bench.Run([&](QDialog& sheet) {
    EXPECT_FALSE(Shown(Child<QComboBox>(sheet, "Deemphasis:")));
    EXPECT_TRUE(Shown(Child<QGroupBox>(sheet, "Ref Clock Out")));
    EXPECT_TRUE(Shown(Child<QGroupBox>(sheet, "Physical Group")));
    for (int output = 1; output <= 4; ++output)
      EXPECT_TRUE(Shown(Child<QLabel>(sheet, QString("Ref %1 colour").arg(output)))) << output;
  });
}

TEST(SetupPage, CapabilitiesTheModelLacksHideTheirControls) {
  BenchProbe probe;
  probe.capabilities = {.deSkew = false,
                        .dataMode = false,
                        .stimulusOut = false,
                        .refClockOut = true,
                        .refClockOutputs = 2,
                        .physicalGroups = false,
                        .deemphasisNames = {}};
  SheetBench bench(probe);
  bench.Run([&](QDialog& sheet) {
    EXPECT_FALSE(Shown(Child<QRadioButton>(sheet, "De-Skew")));
    EXPECT_TRUE(Shown(Child<QRadioButton>(sheet, "Pod ID")));
    EXPECT_FALSE(Shown(Child<QGroupBox>(sheet, "Data Mode")));
    EXPECT_FALSE(Shown(Child<QGroupBox>(sheet, "Stimulus Out")));
    EXPECT_FALSE(Shown(Child<QGroupBox>(sheet, "Physical Group")));
    EXPECT_TRUE(Shown(Child<QRadioButton>(sheet, "Ref 2")));
    EXPECT_FALSE(Shown(Child<QRadioButton>(sheet, "Ref 3")));
    EXPECT_FALSE(Shown(Child<QLabel>(sheet, "Ref 4 colour")));
  });
  probe.capabilities.refClockOut = false;
  SheetBench withoutRefClock(probe);
  withoutRefClock.Run([&](QDialog& sheet) { EXPECT_FALSE(Shown(Child<QGroupBox>(sheet, "Ref Clock Out"))); });
}

TEST(SetupPage, DeemphasisListStoresThePositionWithoutNotifying) {
  BenchProbe probe;
  probe.capabilities.deemphasisNames = {u"-3.5 dB", u"-6 dB", u"none"};
  SheetBench bench(probe);
  bench.working->SetDeemphasisIndex(1);
  bench.Run([&](QDialog& sheet) {
    QComboBox* list = Child<QComboBox>(sheet, "Deemphasis:");
    EXPECT_TRUE(Shown(list));
    EXPECT_EQ(Entries(list), QStringList({"-3.5 dB", "-6 dB", "none"}));
    EXPECT_EQ(list->currentText(), "-6 dB");
    ASSERT_TRUE(ChooseEntry(list, "none"));
    EXPECT_EQ(bench.working->GetDeemphasisIndex(), 2u);
  });
}

TEST(SetupPage, RefClockAndPhysicalGroupReachTheWorkingSetupOnly) {
  SheetBench bench(kPciExpressBoardB);
  bench.working->SetLaneMode(Code(LaneMode::X4));
  bench.Run([&](QDialog& sheet) {
    Click(Child<QRadioButton>(sheet, "Ref 3"));
    EXPECT_EQ(bench.working->GetRefClkOutMode(), 2u);
    Click(GroupPicture(sheet, 3));
    EXPECT_EQ(bench.working->GetPhysMode(), 3u);
    EXPECT_TRUE(GroupRadio(sheet, 3)->isChecked());
    Click(GroupRadio(sheet, 1));
    EXPECT_EQ(bench.working->GetPhysMode(), 1u);
    Click(Child<QRadioButton>(sheet, "Enabled"));
    EXPECT_EQ(bench.working->GetStimOutMode(), 1u);
    EXPECT_EQ(bench.modelSetup.GetRefClkOutMode(), 0u);
    EXPECT_EQ(bench.modelSetup.GetPhysMode(), 0u);
  });
}

TEST(SetupPage, FindProbeReplacesEveryPendingEdit) {
  SheetBench bench;
  bench.Run([&](QDialog& sheet) {
    Click(Child<QRadioButton>(sheet, "10B"));
    bench.working->SetRefClkMode(1, 3);  // an edit of another page
    Click(Child<QPushButton>(sheet, "Find Probe"));
    EXPECT_TRUE(Child<QRadioButton>(sheet, "8B")->isChecked());
    EXPECT_EQ(bench.working->GetRefClkMode(1), 0u);
  });
}

struct RestoreRuleCase {
  const char* name;
  uint32_t restored;
  uint8_t allowedMask;  // bit n: lane mode n
};

class RestoreRule : public ::testing::TestWithParam<RestoreRuleCase> {};

TEST_P(RestoreRule, AllowsTheModesOfTheRestoredKind) {
  for (uint32_t mode = 0; mode < kLaneModeCount; ++mode) {
    EXPECT_EQ(LaneModeAllowedByRestore(mode, GetParam().restored),
              ((GetParam().allowedMask >> mode) & 1) != 0)
        << "lane mode " << mode;
  }
}

INSTANTIATE_TEST_SUITE_P(Restored, RestoreRule,
                         ::testing::Values(RestoreRuleCase{"None", 99, 0xFF},
                                           RestoreRuleCase{"Eight", 8, 0xFF}, RestoreRuleCase{"X1", 0, 0xC7},
                                           RestoreRuleCase{"X1AndX4", 7, 0xC7},
                                           RestoreRuleCase{"X8", 3, 0x08}, RestoreRuleCase{"X12", 4, 0x10},
                                           RestoreRuleCase{"X16", 5, 0x20}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
