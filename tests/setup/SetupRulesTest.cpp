/*
 * Pins down the rules of CvxTamberSetup in memory: defaults, what the setters accept, which other
 * fields a change drags along, how often registered views are told, and what copies take over. Two
 * tables drive the setter tests: kSetterCases runs one call on an arranged setup, and
 * kMuxModeCases tries one group and mode under a given cable, LaneMode and PhysMode. Order matters
 * when arranging a setup: the cable can change LaneMode, LaneMode can change PhysMode, and a
 * changed PhysMode can clear the MUX modes. In both table tests the CountingView is attached after
 * arranging.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "setup/CvxTamberSetup.h"
#include "tests/setup/CountingView.h"
#include "tests/setup/SetupComparison.h"

namespace {

using Lanes = std::array<uint32_t, 4>;

Lanes LaneCounts(const CvxTamberSetup& setup) {
  return {setup.GetLaneCount(0), setup.GetLaneCount(1), setup.GetLaneCount(2), setup.GetLaneCount(3)};
}

// PhysMode goes first, since changing it later would clear the MUX modes just set. Mode 2 differs
// from the default 0, so a cleared group can be told from a kept one. A failed ASSERT leaves only
// this function, and the calling test goes on.
void SetAllMuxModes(CvxTamberSetup& setup) {
  // Cable 9 with PhysMode 3 allows every group.
  ASSERT_TRUE(setup.SetPhysMode(3));
  for (int g = 0; g < 4; ++g) ASSERT_TRUE(setup.SetMuxMode(g, 2));
}

bool AllMuxModesClear(const CvxTamberSetup& setup) {
  for (int g = 0; g < 4; ++g) {
    if (setup.GetMuxMode(g) != 0) return false;
  }
  return true;
}

TEST(SetupDefaults, NewSetup) {
  const CvxTamberSetup setup;
  EXPECT_EQ(setup.GetAcqMode(), 0u);
  EXPECT_EQ(setup.GetLaneMode(), 0u);
  // 99 is not a valid LaneMode; it stays until a setup section with a LaneMode is read.
  EXPECT_EQ(setup.GetRestoredLaneMode(), 99u);
  EXPECT_EQ(setup.GetPhysMode(), 0u);
  EXPECT_EQ(setup.GetDataMode(), 0u);
  EXPECT_EQ(setup.GetScrambleMode(), 0u);
  EXPECT_EQ(setup.GetStimOutMode(), 0u);
  EXPECT_EQ(setup.GetRefClkOutMode(), 0u);
  EXPECT_EQ(setup.GetCableType(), 9u);
  EXPECT_EQ(LaneCounts(setup), (Lanes{1, 1, 1, 1}));
  EXPECT_EQ(setup.GetPhysGroups(), 4u);
  EXPECT_EQ(setup.GetDeemphasisIndex(), 0u);
  EXPECT_TRUE(setup.GetEventEditorState().empty());
  for (int g = 0; g < 4; ++g) {
    EXPECT_TRUE(setup.GetStimulusFile(g).empty());
    EXPECT_EQ(setup.GetMuxMode(g), 0u);
    EXPECT_EQ(setup.GetRefClkMode(g), 0u);
    for (int lane = 0; lane < 16; ++lane) {
      EXPECT_EQ(setup.GetMuxValue(g, lane), 255u);
      EXPECT_FALSE(setup.GetInvertValue(g, lane));
    }
    for (int r = 0; r < 4; ++r) {
      EXPECT_EQ(setup.GetRecognizerEvent(g, r), 0);
      EXPECT_FALSE(setup.GetRecognizerTrigger(g, r));
    }
  }
  // ASSERT rather than EXPECT, because the next lines dereference the event, and GetEvent answers
  // null for an index outside the list.
  ASSERT_EQ(setup.GetEventCount(), 1);
  const CvxTamberEvent* any = setup.GetEvent(0);
  EXPECT_EQ(any->GetName(), u"Any Packet");
  EXPECT_EQ(any->GetLength(), 1);
  EXPECT_EQ(any->GetData(), u"00");
  EXPECT_EQ(any->GetMask(), u"00");
  EXPECT_EQ(setup.GetEvent(1), nullptr);
  EXPECT_EQ(setup.GetEvent(-1), nullptr);
}

TEST(SetupDefaults, OutOfRangeGettersAnswerZero) {
  CvxTamberSetup setup;
  // With all groups at mode 2, a 0 for a bad index cannot come from a neighbouring group.
  SetAllMuxModes(setup);
  for (int bad : {-1, 4, 1000}) {
    EXPECT_EQ(setup.GetLaneCount(bad), 0u);
    EXPECT_EQ(setup.GetMuxMode(bad), 0u);
    EXPECT_EQ(setup.GetRefClkMode(bad), 0u);
    EXPECT_TRUE(setup.GetStimulusFile(bad).empty());
    // The answer is 0, not the 255 of an unassigned lane. Since 0 is also a value a lane can hold,
    // callers must check the index themselves.
    EXPECT_EQ(setup.GetMuxValue(bad, 0), 0u);
    EXPECT_EQ(setup.GetRecognizerEvent(bad, 0), 0);
    EXPECT_EQ(setup.GetRecognizerEvent(0, bad), 0);
    EXPECT_FALSE(setup.GetRecognizerTrigger(bad, 0));
  }
  for (int badLane : {-1, 16, 1000}) {
    EXPECT_EQ(setup.GetMuxValue(0, badLane), 0u);
    EXPECT_FALSE(setup.GetInvertValue(0, badLane));
  }
}

TEST(SetupDefaults, LaneCountTable) {
  // The row is the LaneMode, the column the group. Mode 3 gives eight lanes to groups 0 and 2 and
  // none to the others, modes 4 and 5 use group 0 alone, and modes 6 and 7 mix two widths.
  constexpr Lanes kTable[] = {{1, 1, 1, 1},  {2, 2, 2, 2},  {4, 4, 4, 4}, {8, 0, 8, 0},
                              {12, 0, 0, 0}, {16, 0, 0, 0}, {2, 1, 2, 1}, {4, 1, 4, 1}};
  CvxTamberSetup setup;
  for (uint32_t mode = 0; mode < 8; ++mode) {
    ASSERT_TRUE(setup.SetLaneMode(mode));
    EXPECT_EQ(LaneCounts(setup), kTable[mode]) << "LaneMode " << mode;
  }
}

// One setter call on a prepared setup: its answer, how often the views heard of it, and
// what the setup holds afterwards.
struct SetterCase {
  const char* name;
  // May be null, as may check; the runner skips an empty function. Notifications caused here are
  // not counted.
  std::function<void(CvxTamberSetup&)> arrange;
  std::function<bool(CvxTamberSetup&)> act;
  // The setter's return value. Setting the value already held counts as accepted, with no
  // notification.
  bool accepted;
  int notifications;
  std::function<void(const CvxTamberSetup&)> check;
};

// Unless arrange says otherwise, a case starts with cable 9, LaneMode 0 and PhysMode 0. The
// lambdas take auto& because the same form must bind to a mutable setup in arrange and act and to
// a const one in check.
const SetterCase kSetterCases[] = {
    {"plain field takes any value", nullptr, [](auto& s) { return s.SetAcqMode(12345); }, true, 1,
     [](auto& s) { EXPECT_EQ(s.GetAcqMode(), 12345u); }},
    {"plain field unchanged", nullptr, [](auto& s) { return s.SetDataMode(0); }, true, 0, nullptr},
    {"scramble mode", nullptr, [](auto& s) { return s.SetScrambleMode(1); }, true, 1,
     [](auto& s) { EXPECT_EQ(s.GetScrambleMode(), 1u); }},
    {"stimulus out", nullptr, [](auto& s) { return s.SetStimOutMode(7); }, true, 1,
     [](auto& s) { EXPECT_EQ(s.GetStimOutMode(), 7u); }},
    {"ref clock out", nullptr, [](auto& s) { return s.SetRefClkOutMode(2); }, true, 1,
     [](auto& s) { EXPECT_EQ(s.GetRefClkOutMode(), 2u); }},
    {"PhysMode 4 refused", SetAllMuxModes, [](auto& s) { return s.SetPhysMode(4); }, false, 0,
     [](auto& s) {
       // A refused PhysMode must have no side effect, so the MUX modes are left alone as well.
       EXPECT_EQ(s.GetPhysMode(), 3u);
       EXPECT_EQ(s.GetMuxMode(1), 2u);
     }},
    {"PhysMode change clears MUX modes", SetAllMuxModes, [](auto& s) { return s.SetPhysMode(1); }, true, 1,
     [](auto& s) {
       // A real change wipes the MUX modes of all four groups, yet views hear of it once. Setting
       // the same PhysMode again, as in the next case, wipes nothing.
       EXPECT_EQ(s.GetPhysMode(), 1u);
       EXPECT_TRUE(AllMuxModesClear(s));
     }},
    {"PhysMode unchanged keeps MUX modes", SetAllMuxModes, [](auto& s) { return s.SetPhysMode(3); }, true, 0,
     [](auto& s) { EXPECT_EQ(s.GetMuxMode(3), 2u); }},
    {"LaneMode 8 refused", nullptr, [](auto& s) { return s.SetLaneMode(8); }, false, 0,
     [](auto& s) { EXPECT_EQ(s.GetLaneMode(), 0u); }},
    {"LaneMode unchanged", SetAllMuxModes, [](auto& s) { return s.SetLaneMode(0); }, true, 0,
     [](auto& s) { EXPECT_EQ(s.GetMuxMode(0), 2u); }},
    {"LaneMode 3 on cable 6 leaves PhysMode 3",
     [](auto& s) {
       s.SetCableType(6);
       SetAllMuxModes(s);
     },
     [](auto& s) { return s.SetLaneMode(3); }, true, 1,
     [](auto& s) {
       // Cable 6 does not keep PhysMode 3 with eight lanes. It falls back to 0, PhysGroups becomes
       // 3, and the MUX modes are cleared. In the next case, on cable 9, PhysMode 2 survives the
       // same lane mode.
       EXPECT_EQ(s.GetPhysMode(), 0u);
       EXPECT_EQ(s.GetPhysGroups(), 3u);
       EXPECT_EQ(LaneCounts(s), (Lanes{8, 0, 8, 0}));
       EXPECT_TRUE(AllMuxModesClear(s));
     }},
    {"LaneMode 3 keeps PhysMode 2", [](auto& s) { s.SetPhysMode(2); },
     [](auto& s) { return s.SetLaneMode(3); }, true, 1, [](auto& s) { EXPECT_EQ(s.GetPhysMode(), 2u); }},
    {"LaneMode 4 on cable 2 is one group", [](auto& s) { s.SetCableType(2); },
     [](auto& s) { return s.SetLaneMode(4); }, true, 1,
     [](auto& s) {
       EXPECT_EQ(LaneCounts(s), (Lanes{12, 0, 0, 0}));
       EXPECT_EQ(s.GetPhysMode(), 0u);
       EXPECT_EQ(s.GetPhysGroups(), 1u);
     }},
    {"LaneMode 5 on cable 9", [](auto& s) { s.SetPhysMode(2); }, [](auto& s) { return s.SetLaneMode(5); },
     true, 1,
     [](auto& s) {
       EXPECT_EQ(s.GetPhysMode(), 0u);
       EXPECT_EQ(s.GetPhysGroups(), 1u);
     }},
    {"LaneMode 6 chooses PhysMode 3", nullptr, [](auto& s) { return s.SetLaneMode(6); }, true, 1,
     [](auto& s) {
       // Mixed widths make the setter pick PhysMode 3 by itself, from the default 0, with four
       // groups. On cable 3, in the next case, mixed mode 7 stays at PhysMode 0 with one group.
       EXPECT_EQ(s.GetPhysMode(), 3u);
       EXPECT_EQ(s.GetPhysGroups(), 4u);
       EXPECT_EQ(LaneCounts(s), (Lanes{2, 1, 2, 1}));
     }},
    {"LaneMode 7 on cable 3 is one group", [](auto& s) { s.SetCableType(3); },
     [](auto& s) { return s.SetLaneMode(7); }, true, 1,
     [](auto& s) {
       EXPECT_EQ(s.GetPhysMode(), 0u);
       EXPECT_EQ(s.GetPhysGroups(), 1u);
     }},
    {"LaneMode 2 after x12 offers four groups", [](auto& s) { s.SetLaneMode(4); },
     [](auto& s) { return s.SetLaneMode(2); }, true, 1, [](auto& s) { EXPECT_EQ(s.GetPhysGroups(), 4u); }},
    {"cable 4 raises x12 to x16", [](auto& s) { s.SetLaneMode(4); },
     [](auto& s) { return s.SetCableType(4); }, true, 1,
     [](auto& s) {
       // SetCableType may replace the lane mode: 4 becomes 5, and the lane counts, PhysMode and
       // PhysGroups match the new mode after the same call and a single notification.
       EXPECT_EQ(s.GetLaneMode(), 5u);
       EXPECT_EQ(LaneCounts(s), (Lanes{16, 0, 0, 0}));
       EXPECT_EQ(s.GetPhysMode(), 0u);
       EXPECT_EQ(s.GetPhysGroups(), 1u);
     }},
    {"cable 0 forces x1", [](auto& s) { s.SetLaneMode(3); }, [](auto& s) { return s.SetCableType(0); }, true,
     1,
     [](auto& s) {
       // The cable overrides LaneMode 3 with 0. Each group still counts one lane although
       // PhysGroups is 1, so PhysGroups cannot be read off the lane counts.
       EXPECT_EQ(s.GetLaneMode(), 0u);
       EXPECT_EQ(LaneCounts(s), (Lanes{1, 1, 1, 1}));
       EXPECT_EQ(s.GetPhysGroups(), 1u);
     }},
    {"cable 2 keeps x2", [](auto& s) { s.SetLaneMode(1); }, [](auto& s) { return s.SetCableType(2); }, true,
     1, [](auto& s) { EXPECT_EQ(s.GetLaneMode(), 1u); }},
    {"cable 2 lowers x8 to x4", [](auto& s) { s.SetLaneMode(3); }, [](auto& s) { return s.SetCableType(2); },
     true, 1, [](auto& s) { EXPECT_EQ(s.GetLaneMode(), 2u); }},
    {"cable 3 lowers x16 to x8", [](auto& s) { s.SetLaneMode(5); }, [](auto& s) { return s.SetCableType(3); },
     true, 1, [](auto& s) { EXPECT_EQ(s.GetLaneMode(), 3u); }},
    {"cable 7 turns mixed x4 into x16", [](auto& s) { s.SetLaneMode(7); },
     [](auto& s) { return s.SetCableType(7); }, true, 1,
     [](auto& s) {
       EXPECT_EQ(s.GetLaneMode(), 5u);
       EXPECT_EQ(s.GetPhysMode(), 0u);
       EXPECT_EQ(s.GetPhysGroups(), 1u);
     }},
    {"cable 6 with x8 leaves PhysMode 3, keeps MUX modes",
     [](auto& s) {
       s.SetLaneMode(3);
       s.SetCableType(8);
       s.SetPhysMode(3);
       ASSERT_TRUE(s.SetMuxMode(1, 3));
     },
     [](auto& s) { return s.SetCableType(6); }, true, 1,
     [](auto& s) {
       // PhysMode falls from 3 to 0 as in the LaneMode case for cable 6, but this cable change
       // leaves the MUX modes standing: group 1 keeps mode 3.
       EXPECT_EQ(s.GetLaneMode(), 3u);
       EXPECT_EQ(s.GetPhysMode(), 0u);
       EXPECT_EQ(s.GetPhysGroups(), 3u);
       EXPECT_EQ(s.GetMuxMode(1), 3u);
     }},
    {"cable 8 keeps mixed modes and PhysMode",
     [](auto& s) {
       s.SetLaneMode(7);
       s.SetPhysMode(1);
     },
     [](auto& s) { return s.SetCableType(8); }, true, 1,
     [](auto& s) {
       EXPECT_EQ(s.GetLaneMode(), 7u);
       EXPECT_EQ(s.GetPhysMode(), 1u);
       EXPECT_EQ(s.GetPhysGroups(), 4u);
     }},
    {"cable back from single group offers four groups", [](auto& s) { s.SetCableType(2); },
     [](auto& s) { return s.SetCableType(9); }, true, 1, [](auto& s) { EXPECT_EQ(s.GetPhysGroups(), 4u); }},
    {"cable unchanged", nullptr, [](auto& s) { return s.SetCableType(9); }, true, 0, nullptr},
    {"ref clock mode", nullptr, [](auto& s) { return s.SetRefClkMode(3, 77); }, true, 1,
     [](auto& s) { EXPECT_EQ(s.GetRefClkMode(3), 77u); }},
    {"ref clock mode of group 4 refused", nullptr, [](auto& s) { return s.SetRefClkMode(4, 1); }, false, 0,
     nullptr},
    {"invert lane within count", [](auto& s) { s.SetLaneMode(2); },
     [](auto& s) { return s.SetInvertValue(1, 3, true); }, true, 1,
     [](auto& s) { EXPECT_TRUE(s.GetInvertValue(1, 3)); }},
    {"invert lane beyond count refused", [](auto& s) { s.SetLaneMode(2); },
     [](auto& s) { return s.SetInvertValue(1, 4, true); }, false, 0,
     [](auto& s) { EXPECT_FALSE(s.GetInvertValue(1, 4)); }},
    {"invert in group without lanes refused", [](auto& s) { s.SetLaneMode(3); },
     [](auto& s) { return s.SetInvertValue(1, 0, true); }, false, 0, nullptr},
    {"invert negative lane refused", nullptr, [](auto& s) { return s.SetInvertValue(0, -1, true); }, false, 0,
     nullptr},
    {"invert group 4 refused", nullptr, [](auto& s) { return s.SetInvertValue(4, 0, true); }, false, 0,
     nullptr},
    {"invert unchanged", nullptr, [](auto& s) { return s.SetInvertValue(0, 0, false); }, true, 0, nullptr},
    {"MUX value never notifies", nullptr, [](auto& s) { return s.SetMuxValue(2, 15, 15); }, true, 0,
     [](auto& s) { EXPECT_EQ(s.GetMuxValue(2, 15), 15u); }},
    {"MUX value 16 refused", nullptr, [](auto& s) { return s.SetMuxValue(0, 0, 16); }, false, 0,
     [](auto& s) { EXPECT_EQ(s.GetMuxValue(0, 0), 255u); }},
    {"MUX value 254 refused", nullptr, [](auto& s) { return s.SetMuxValue(0, 0, 254); }, false, 0, nullptr},
    {"MUX value of lane 16 refused", nullptr, [](auto& s) { return s.SetMuxValue(0, 16, 1); }, false, 0,
     nullptr},
    {"MUX value unassigns", [](auto& s) { s.SetMuxValue(0, 0, 4); },
     [](auto& s) { return s.SetMuxValue(0, 0, 255); }, true, 0,
     [](auto& s) { EXPECT_EQ(s.GetMuxValue(0, 0), 255u); }},
    {"recognizer event beyond list refused", nullptr, [](auto& s) { return s.SetRecognizerEvent(0, 0, 1); },
     false, 0, nullptr},
    {"recognizer event negative refused", nullptr, [](auto& s) { return s.SetRecognizerEvent(0, 0, -1); },
     false, 0, nullptr},
    {"recognizer event of group 4 refused", [](auto& s) { s.AddEvent(); },
     [](auto& s) { return s.SetRecognizerEvent(4, 0, 1); }, false, 0, nullptr},
    {"recognizer 4 refused", [](auto& s) { s.AddEvent(); },
     [](auto& s) { return s.SetRecognizerEvent(0, 4, 1); }, false, 0, nullptr},
    {"recognizer event added", [](auto& s) { s.AddEvent(); },
     [](auto& s) { return s.SetRecognizerEvent(3, 2, 1); }, true, 1,
     [](auto& s) { EXPECT_EQ(s.GetRecognizerEvent(3, 2), 1); }},
    {"recognizer event unchanged", nullptr, [](auto& s) { return s.SetRecognizerEvent(0, 0, 0); }, true, 0,
     nullptr},
    {"trigger", nullptr, [](auto& s) { return s.SetRecognizerTrigger(2, 3, true); }, true, 1,
     [](auto& s) { EXPECT_TRUE(s.GetRecognizerTrigger(2, 3)); }},
    {"trigger of recognizer 4 refused", nullptr, [](auto& s) { return s.SetRecognizerTrigger(0, 4, true); },
     false, 0, nullptr},
    {"trigger unchanged", nullptr, [](auto& s) { return s.SetRecognizerTrigger(0, 0, false); }, true, 0,
     nullptr},
};

// Runs each row on a fresh setup, so cases cannot influence one another. The view joins after
// arrange and the count is read after act, which leaves the notifications of the single call.
TEST(SetupSetters, RulesDerivationsAndNotification) {
  for (const auto& c : kSetterCases) {
    SCOPED_TRACE(c.name);
    CvxTamberSetup setup;
    if (c.arrange) c.arrange(setup);
    CountingView view;
    setup.AddView(&view);
    EXPECT_EQ(c.act(setup), c.accepted);
    EXPECT_EQ(view.updates, c.notifications);
    if (c.check) c.check(setup);
  }
}

// The restored lane mode records what was read from a setup section. A change through SetLaneMode
// does not touch it, so it stays 99.
TEST(SetupSetters, LaneModeOfTheSetterLeavesRestoredLaneMode) {
  CvxTamberSetup setup;
  setup.SetLaneMode(2);
  EXPECT_EQ(setup.GetRestoredLaneMode(), 99u);
}

TEST(SetupSetters, PlainFieldsNotifyNobody) {
  CvxTamberSetup setup;
  CountingView view;
  setup.AddView(&view);
  setup.SetDeemphasisIndex(3);
  setup.SetStimulusFile(2, u"C:\\Stim\\y.txt");
  // Groups run from 0 to 3, so this call is dropped without any report.
  setup.SetStimulusFile(4, u"ignored");
  setup.SetEventEditorState(u"<State/>");
  CvxTamberSetup other;
  other.SetEventEditorState(u"other");
  setup.TakeOverEventEditorState(other);
  EXPECT_EQ(view.updates, 0);
  EXPECT_EQ(setup.GetDeemphasisIndex(), 3u);
  EXPECT_EQ(setup.GetStimulusFile(2), u"C:\\Stim\\y.txt");
  EXPECT_EQ(setup.GetEventEditorState(), u"other");
}

TEST(SetupSetters, MuxValueIsUniqueAcrossAllGroups) {
  CvxTamberSetup setup;
  ASSERT_TRUE(setup.SetMuxValue(0, 3, 7));
  // Value 7 moves: lane 3 of group 0 loses it and falls back to 255, so a value has at most one
  // holder among the 64 entries.
  ASSERT_TRUE(setup.SetMuxValue(1, 5, 7));
  EXPECT_EQ(setup.GetMuxValue(0, 3), 255u);
  EXPECT_EQ(setup.GetMuxValue(1, 5), 7u);

  ASSERT_TRUE(setup.SetMuxValue(3, 15, 7));
  ASSERT_TRUE(setup.SetMuxValue(3, 14, 8));
  ASSERT_TRUE(setup.SetMuxValue(3, 14, 7));  // the lane moves within the group
  EXPECT_EQ(setup.GetMuxValue(1, 5), 255u);
  EXPECT_EQ(setup.GetMuxValue(3, 15), 255u);
  EXPECT_EQ(setup.GetMuxValue(3, 14), 7u);

  ASSERT_TRUE(setup.SetMuxValue(2, 0, 255));  // unassigned entries may repeat
  ASSERT_TRUE(setup.SetMuxValue(2, 1, 255));
  int holders = 0;
  for (int g = 0; g < 4; ++g) {
    for (int lane = 0; lane < 16; ++lane) holders += setup.GetMuxValue(g, lane) == 7;
  }
  EXPECT_EQ(holders, 1);
}

// The MUX mode rules: the cable (and its lane or physical mode) decides which groups and
// modes may be chosen.
struct MuxModeCase {
  // Cables 0, 2, 3, 4 and 5 are judged by laneMode, the other cables in the table by physMode.
  uint32_t cable;
  uint32_t laneMode;
  uint32_t physMode;
  int32_t group;
  uint32_t mode;
  bool allowed;
};

// Many rows sit on either side of a limit. In group 0, cable 9 takes mode 5 but not 6 with
// PhysMode 0, and mode 4 is too high with PhysMode 3. With PhysMode 2 it takes mode 1 in group 0
// and refuses 2 in group 2. A group that is not offered refuses even mode 0, the value it already
// holds, as cable 0 does for group 1.
constexpr MuxModeCase kMuxModeCases[] = {
    {0, 0, 0, 0, 1, true},
    {0, 0, 0, 2, 1, true},
    {0, 0, 0, 1, 0, false},
    {0, 0, 0, 0, 2, false},
    {0, 1, 0, 0, 0, false},
    {2, 0, 0, 2, 1, true},
    {2, 2, 0, 2, 1, true},
    {2, 2, 0, 0, 2, false},
    {2, 1, 0, 2, 3, true},
    {2, 1, 0, 0, 4, false},
    {2, 1, 0, 3, 0, false},
    {2, 3, 0, 0, 0, false},
    {3, 0, 0, 0, 1, true},
    {3, 3, 0, 2, 1, true},
    {3, 3, 0, 2, 2, false},
    {3, 2, 0, 2, 3, true},
    {3, 1, 0, 0, 3, true},
    {3, 4, 0, 0, 0, false},
    {4, 0, 0, 0, 1, true},
    {4, 5, 0, 0, 1, true},
    {4, 5, 0, 2, 0, false},
    {5, 3, 0, 0, 3, true},
    {5, 2, 0, 0, 4, false},
    {4, 4, 0, 0, 0, false},
    {5, 6, 0, 0, 0, false},
    {4, 7, 0, 0, 0, false},
    {9, 0, 0, 0, 5, true},
    {9, 0, 0, 0, 6, false},
    {9, 0, 0, 1, 0, false},
    {9, 0, 1, 2, 1, true},
    {9, 0, 2, 0, 1, true},
    {9, 0, 2, 2, 2, false},
    {9, 0, 1, 1, 0, false},
    {9, 0, 3, 3, 3, true},
    {9, 0, 3, 1, 3, true},
    {9, 0, 3, 0, 4, false},
    {1, 5, 0, 0, 5, true},
    {6, 3, 2, 2, 1, true},
    {7, 7, 3, 3, 3, true},
    {100, 0, 3, 2, 0, true},
    {9, 0, 3, -1, 0, false},
    {9, 0, 3, 4, 0, false},
    // Lane modes that no row of a listed cable names, and a physical mode that only the
    // other cables look at.
    {0, 2, 0, 0, 0, false},
    {2, 4, 0, 0, 0, false},
    {2, 7, 0, 0, 0, false},
    {3, 5, 0, 0, 0, false},
    {3, 6, 0, 0, 0, false},
    {5, 4, 0, 0, 0, false},
    {2, 1, 3, 1, 0, false},
    {4, 1, 3, 2, 0, false},
};

TEST(SetupSetters, MuxModeRules) {
  for (const auto& c : kMuxModeCases) {
    SCOPED_TRACE(testing::Message() << "cable " << c.cable << " lane mode " << c.laneMode << " phys mode "
                                    << c.physMode << " group " << c.group << " mode " << c.mode);
    CvxTamberSetup setup;
    // Cable, LaneMode and PhysMode are set in this order, since each call may change the fields
    // set after it.
    setup.SetCableType(c.cable);
    ASSERT_TRUE(setup.SetLaneMode(c.laneMode));
    ASSERT_TRUE(setup.SetPhysMode(c.physMode));
    // Confirms that no later call altered the arranged fields; otherwise the row would test
    // another combination than it names.
    ASSERT_EQ(setup.GetLaneMode(), c.laneMode);
    ASSERT_EQ(setup.GetPhysMode(), c.physMode);
    CountingView view;
    setup.AddView(&view);
    EXPECT_EQ(setup.SetMuxMode(c.group, c.mode), c.allowed);
    EXPECT_EQ(setup.GetMuxMode(c.group), c.allowed ? c.mode : 0u);
    // Accepting mode 0 changes nothing and stays silent, as for cable 100; the other accepted rows
    // notify once.
    EXPECT_EQ(view.updates, c.allowed && c.mode != 0 ? 1 : 0);
  }
}

// Gives many fields values that differ from the defaults or from group to group, so a field that a
// copy forgets or mixes up shows. Cable, LaneMode and PhysMode come first because PhysMode 3 is
// what opens all four groups to SetMuxMode on this cable.
void FillDistinctly(CvxTamberSetup& setup) {
  setup.SetCableType(8);
  setup.SetLaneMode(7);
  setup.SetPhysMode(3);
  setup.SetAcqMode(1);
  setup.SetDataMode(1);
  setup.SetScrambleMode(1);
  setup.SetStimOutMode(1);
  setup.SetRefClkOutMode(3);
  setup.SetDeemphasisIndex(2);
  for (int g = 0; g < 4; ++g) {
    setup.SetMuxMode(g, static_cast<uint32_t>(g));
    setup.SetRefClkMode(g, static_cast<uint32_t>(g + 1));
    setup.SetMuxValue(g, 0, static_cast<uint32_t>(15 - g));
    setup.SetInvertValue(g, 0, true);
    setup.SetStimulusFile(g, u"stim" + VxString(1, char16_t(u'0' + g)));
  }
  // The event must be added before the recognizer refers to it: on a new setup AddEvent returns 1,
  // and SetRecognizerEvent refuses an index beyond the list.
  const int event = setup.AddEvent();
  setup.GetEvent(event)->SetName(u"Copied");
  setup.GetEvent(event)->SetData(u"AB");
  setup.SetRecognizerEvent(1, 2, event);
  setup.SetRecognizerTrigger(3, 1, true);
  setup.SetEventEditorState(u"state");
}

// Extends the saved-field comparison with further fields that a copy must carry. Events are
// compared by content while their addresses must differ, so that editing one setup's event cannot
// reach the other.
void ExpectSameSetup(const CvxTamberSetup& a, const CvxTamberSetup& b) {
  ExpectSameSavedSetup(a, b);
  EXPECT_EQ(a.GetRestoredLaneMode(), b.GetRestoredLaneMode());
  EXPECT_EQ(a.GetDeemphasisIndex(), b.GetDeemphasisIndex());
  EXPECT_EQ(a.GetEventEditorState(), b.GetEventEditorState());
  for (int g = 0; g < 4; ++g) {
    EXPECT_EQ(a.GetStimulusFile(g), b.GetStimulusFile(g));
    for (int r = 0; r < 4; ++r) {
      EXPECT_EQ(a.GetRecognizerEvent(g, r), b.GetRecognizerEvent(g, r));
      EXPECT_EQ(a.GetRecognizerTrigger(g, r), b.GetRecognizerTrigger(g, r));
    }
  }
  ASSERT_EQ(a.GetEventCount(), b.GetEventCount());
  for (int i = 0; i < a.GetEventCount(); ++i) {
    EXPECT_NE(a.GetEvent(i), b.GetEvent(i));  // events are never shared
    EXPECT_EQ(a.GetEvent(i)->GetName(), b.GetEvent(i)->GetName());
    EXPECT_EQ(a.GetEvent(i)->GetData(), b.GetEvent(i)->GetData());
  }
}

TEST(SetupCopy, CopyHasEveryFieldAndItsOwnEventsButNoViews) {
  CvxTamberSetup original;
  FillDistinctly(original);
  CountingView view;
  original.AddView(&view);

  CvxTamberSetup copy(original);
  ExpectSameSetup(copy, original);
  copy.SetAcqMode(4);
  EXPECT_EQ(view.updates, 0);
  copy.GetEvent(1)->SetName(u"Changed");
  EXPECT_EQ(original.GetEvent(1)->GetName(), u"Copied");
}

TEST(SetupCopy, AssignmentReplacesEventsAndKeepsOwnViews) {
  CvxTamberSetup source;
  FillDistinctly(source);
  CountingView sourceView;
  source.AddView(&sourceView);

  CvxTamberSetup target;
  // Three added events make four, more than the source's two, so the assignment has to shrink the
  // list as well as replace it.
  target.AddEvent();
  target.AddEvent();
  target.AddEvent();
  CountingView targetView;
  target.AddView(&targetView);
  target = source;
  EXPECT_EQ(targetView.updates, 0);
  ExpectSameSetup(target, source);

  // A real change, from 1 to 9, shows that the target still reports to its own view and did not
  // take on the source's.
  target.SetAcqMode(9);
  EXPECT_EQ(targetView.updates, 1);
  EXPECT_EQ(sourceView.updates, 0);

  CvxTamberSetup& alias = target;
  // Self-assignment must keep the events; freeing the old list before copying from it would lose
  // them.
  target = alias;
  EXPECT_EQ(target.GetEventCount(), 2);
  EXPECT_EQ(target.GetEvent(1)->GetName(), u"Copied");
}

TEST(SetupEvents, ListOperations) {
  CvxTamberSetup setup;
  // Returns the index of the new event, 1 here since a new setup already holds one at 0.
  EXPECT_EQ(setup.AddEvent(), 1);
  EXPECT_EQ(setup.AddEvent(), 2);
  const CvxTamberEvent* fresh = setup.GetEvent(2);
  EXPECT_EQ(fresh->GetLength(), 0);
  EXPECT_TRUE(fresh->GetName().empty());
  setup.RemoveLastEvent();
  EXPECT_EQ(setup.GetEventCount(), 2);
  // Clearing removes the default event too, and RemoveLastEvent on the empty list does nothing.
  setup.ClearEvents();
  EXPECT_EQ(setup.GetEventCount(), 0);
  setup.RemoveLastEvent();
  EXPECT_EQ(setup.GetEventCount(), 0);
}

}  // namespace
