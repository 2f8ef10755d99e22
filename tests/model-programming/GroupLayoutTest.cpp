/*
 * Checks how cable type and PhysMode select a group arrangement, and what follows from it for
 * lanes and reference clocks. The arrangement number links the pieces: GroupArrangement yields it,
 * while GroupStep and RefClockFor take it. SerdesLaneOf stands apart and is checked over all
 * sixteen physical lanes.
 */
#include "model/GroupLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(GroupArrangement, CableDecidesOrLeavesItToPhysMode) {
  for (uint32_t phys = 0; phys < 4; ++phys) {
    EXPECT_EQ(GroupArrangement(4, phys), 0u);
    EXPECT_EQ(GroupArrangement(5, phys), 0u);
    EXPECT_EQ(GroupArrangement(0, phys), 2u);
    EXPECT_EQ(GroupArrangement(2, phys), 2u);
    EXPECT_EQ(GroupArrangement(3, phys), 2u);
    for (uint32_t cable : {1u, 6u, 7u, 8u, 9u}) EXPECT_EQ(GroupArrangement(cable, phys), phys);
  }
  // The step is the distance between groups in use: 4 leaves group 0 alone, 2 leaves groups 0 and
  // 2, and 1 uses all four. An unknown arrangement such as 7 steps like 0.
  EXPECT_EQ(GroupStep(0), 4);
  EXPECT_EQ(GroupStep(1), 2);
  EXPECT_EQ(GroupStep(2), 2);
  EXPECT_EQ(GroupStep(3), 1);
  EXPECT_EQ(GroupStep(7), 4);
}

TEST(SerdesLanes, EveryPhysicalLaneHasOneChannelLane) {
  // Row is the channel and column the lane inside it, so physical lane 13 must give channel 1,
  // lane 1.
  const int channelLanes[4][4] = {{8, 10, 12, 14}, {15, 13, 11, 9}, {0, 2, 4, 6}, {7, 5, 3, 1}};
  for (int c = 0; c < 4; ++c)
    for (int k = 0; k < 4; ++k) {
      const SerdesLane lane = SerdesLaneOf(channelLanes[c][k]);
      EXPECT_EQ(lane.channel, c);
      EXPECT_EQ(lane.lane, k);
    }
}

struct RefClockCase {
  uint32_t arrangement;
  std::array<uint32_t, 4> modes;
  RefClockRegisters expected;
};

TEST(RefClock, RegistersFromTheGroupsInUse) {
  // Choices 1 to 4 enable 0x11, 0x02, 0x04 and 0x08, and freeInputs holds the low four bits left
  // clear. With arrangement 1, choices 2 and 3 give 0x06 and 0x09, and each choice fills two
  // nibbles of 0x2233.
  const RefClockCase cases[] = {
      // One group on all four quads.
      {0, {1, 0, 0, 0}, {0x11, 0x0E, 0x0F, 0x1111}},
      {0, {4, 3, 3, 3}, {0x08, 0x07, 0x0F, 0x4444}},  // groups 1..3 are not in use
      // Low / high halves.
      {1, {2, 0, 3, 0}, {0x06, 0x09, 0x0F, 0x2233}},
      {1, {0, 0, 4, 0}, {0x08, 0x07, 0x03, 0x0044}},
      // Even / odd lanes.
      {2, {1, 4, 1, 4}, {0x11, 0x0E, 0x0F, 0x1111}},
      {2, {3, 0, 0, 0}, {0x04, 0x0B, 0x05, 0x0303}},
      // Four groups, one quad each.
      {3, {1, 2, 3, 4}, {0x1F, 0x00, 0x0F, 0x3142}},
      {3, {0, 2, 0, 0}, {0x02, 0x0D, 0x01, 0x0002}},
      // Internal and out-of-range choices contribute nothing.
      {3, {0, 5, 0, 99}, {0x00, 0x0F, 0x00, 0x0000}},
      // An arrangement outside the table uses group 0's sources but no quads.
      {9, {1, 1, 1, 1}, {0x11, 0x0E, 0x00, 0x0000}},
  };
  for (const RefClockCase& c : cases) {
    const RefClockRegisters r = RefClockFor(c.arrangement, c.modes);
    EXPECT_EQ(r.enables, c.expected.enables) << c.arrangement;
    EXPECT_EQ(r.freeInputs, c.expected.freeInputs) << c.arrangement;
    EXPECT_EQ(r.quadMask, c.expected.quadMask) << c.arrangement;
    EXPECT_EQ(r.quadSources, c.expected.quadSources) << c.arrangement;
  }
}

}  // namespace
