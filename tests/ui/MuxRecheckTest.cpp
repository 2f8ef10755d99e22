// The Setup page's re-check of the lane assignments, with the MUX page already shown once: a
// lane mode change, a cable chosen from the list and Query Probe Cable with a narrower cable
// each drop the assignments the MUX page could no longer show (a lane within its group's lane
// count holding a channel the group's lists no longer offer), and only those: a lane beyond
// the new lane count keeps its channel, so that switching back to the earlier layout gives the
// user's assignments back.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "setup/SetupCodes.h"
#include "tests/ui/support/SheetBench.h"
#include "tests/ui/support/WidgetDriver.h"
#include "ui/MuxLayout.h"

namespace {

constexpr BenchProbe kEveryLaneMode = {.laneModes = 0xFF};
constexpr uint32_t kMidbusCable = 6;
constexpr uint32_t kUnassigned = CvxTamberSetup::kUnassignedLane;

using Assignments = std::array<std::array<uint32_t, CvxTamberSetup::kLaneCount>, 4>;

Assignments AssignmentsOf(const CvxTamberSetup& setup) {
  Assignments lanes{};
  for (int group = 0; group < 4; ++group)
    for (int lane = 0; lane < CvxTamberSetup::kLaneCount; ++lane)
      lanes[group][lane] = setup.GetMuxValue(group, lane);
  return lanes;
}

// What a change of the layout may drop: a lane within its group's lane count whose channel
// the group's lists do not offer. Everything else stays as it was.
Assignments AfterTheRule(Assignments lanes, const CvxTamberSetup& setup) {
  for (int group = 0; group < 4; ++group) {
    const ChannelSet offered = AvailableChannels(setup, group);
    for (uint32_t lane = 0; lane < setup.GetLaneCount(group); ++lane) {
      const uint32_t channel = lanes[group][lane];
      if (channel != kUnassigned && !((offered >> channel) & 1)) lanes[group][lane] = kUnassigned;
    }
  }
  return lanes;
}

// The MUX page's lane lists of the selected group (W) show what the setup holds.
void ExpectTheMuxPageShowsTheSetup(QDialog& sheet, const CvxTamberSetup& setup) {
  ASSERT_TRUE(SelectPage(sheet, "MUX"));
  for (uint32_t lane = 0; lane < setup.GetLaneCount(0); ++lane) {
    const uint32_t channel = setup.GetMuxValue(0, static_cast<int>(lane));
    const QString expected =
        channel == kUnassigned ? QString("n/c") : QString(QChar(LetterOfChannel(channel)));
    EXPECT_EQ(Child<QComboBox>(sheet, QStringLiteral("Lane %1").arg(lane))->currentText(), expected)
        << "lane " << lane;
  }
}

// 4x on W and Y side by side (W offers A to H, Y with a reference clock of its own I to Q):
// W on H G F E, Y on I J K L.
void StartWithTwoGroupsOf4x(CvxTamberSetup& setup) {
  setup.SetCableType(kMidbusCable);
  ASSERT_TRUE(setup.SetLaneMode(Code(LaneMode::X4)));
  ASSERT_TRUE(setup.SetPhysMode(1));
  setup.SetRefClkMode(2, 1);
  for (int lane = 0; lane < 4; ++lane) {
    setup.SetMuxValue(0, lane, 7 - lane);
    setup.SetMuxValue(2, lane, 8 + lane);
  }
}

// Each step changes the layout on the Setup page; after it the setup holds what the rule
// keeps of the assignments before it, and the MUX page shows that.
struct Step {
  const char* text;
  std::function<void(QDialog&)> change;
};

void RunSteps(SheetBench& bench, const std::vector<Step>& steps) {
  bench.Run([&](QDialog& sheet) {
    ExpectTheMuxPageShowsTheSetup(sheet, *bench.working);  // the MUX page is drawn once first
    for (const Step& step : steps) {
      SCOPED_TRACE(step.text);
      const Assignments before = AssignmentsOf(*bench.working);
      ASSERT_TRUE(SelectPage(sheet, "Setup"));
      step.change(sheet);
      EXPECT_EQ(AssignmentsOf(*bench.working), AfterTheRule(before, *bench.working));
      ExpectTheMuxPageShowsTheSetup(sheet, *bench.working);
    }
  });
}

void PickLaneMode(QDialog& sheet, const char* name) {
  ASSERT_TRUE(PickEntry(Child<QComboBox>(sheet, "Lane Mode:"), name));
}

TEST(MuxRecheck, ALaneModeChangeAndBackKeepsTheLanesBeyondTheNarrowerCount) {
  SheetBench bench(kEveryLaneMode);
  StartWithTwoGroupsOf4x(*bench.working);
  RunSteps(bench, {{"1x", [](QDialog& sheet) { PickLaneMode(sheet, "1x"); }},
                   {"4x again", [](QDialog& sheet) { PickLaneMode(sheet, "4x"); }},
                   {"W and Y side by side again",
                    [](QDialog& sheet) { Click(Child<QRadioButton>(sheet, "group radio 1")); }}});
  // 1x (four groups of one lane) offers W's lane 0 no H; the lanes beyond it kept theirs.
  EXPECT_EQ(bench.working->GetMuxValue(0, 1), 6u);
  EXPECT_EQ(bench.working->GetMuxValue(0, 3), 4u);
  EXPECT_EQ(bench.working->GetMuxValue(2, 1), 9u);
  EXPECT_EQ(bench.working->GetMuxValue(2, 3), 11u);
}

TEST(MuxRecheck, ANarrowerCableFromTheListDropsWhatItDoesNotWire) {
  SheetBench bench(kEveryLaneMode);
  StartWithTwoGroupsOf4x(*bench.working);
  RunSteps(
      bench,
      {{"the x4 interposer",
        [](QDialog& sheet) {
          ASSERT_TRUE(PickEntry(Child<QComboBox>(sheet, "cable list"), "V7137A x4 Slot Interposer"));
        }},
       {"the midbus cable again", [](QDialog& sheet) {
          ASSERT_TRUE(PickEntry(Child<QComboBox>(sheet, "cable list"), "V7131A Midbus Compression Cable"));
        }}});
  EXPECT_EQ(bench.working->GetCableType(), kMidbusCable);
}

}  // namespace
