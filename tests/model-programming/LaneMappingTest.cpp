// The lane multiplexer, lane inversion and the inversion detected by the probe.
#include <gtest/gtest.h>

#include "tests/support/ProbeBench.h"
#include "tests/support/RegisterSequence.h"

namespace bench {
namespace {

// Every test starts with module 11 on group 0, board revision 1 and cable type 6, which leaves the
// group arrangement to PhysMode.
class LaneMapping : public testing::Test {
 protected:
  LaneMapping() {
    bench_.probe.CableModule(11, 0);
    bench_.model.AttachOnline({{11, 0}}, 1);
    EXPECT_TRUE(setup_.SetCableType(6));
  }

  // Logical lanes are numbered from 0 in list order, and 255 stands for an unassigned one.
  // ASSERT_TRUE leaves only this helper on failure, so the calling test goes on.
  void AssignLanes(int32_t group, std::initializer_list<uint32_t> lanes) {
    int32_t i = 0;
    for (uint32_t lane : lanes) ASSERT_TRUE(setup_.SetMuxValue(group, i++, lane));
  }

  Bench bench_;
  BenchModel& model_ = bench_.model;
  CvxTamberSetup& setup_ = bench_.setup;
  sim::SimProbe& probe_ = bench_.probe;
};

TEST_F(LaneMapping, FourGroupsOfFourFillTheirOwnFields) {
  ASSERT_TRUE(setup_.SetLaneMode(2));
  ASSERT_TRUE(setup_.SetPhysMode(3));
  AssignLanes(1, {8, 10, 12, 15});
  ASSERT_TRUE(model_.WriteLaneMux());
  // Group g starts at field 4 * g, so group 1 fills fields 4 to 7. Even lanes take code lane / 2
  // and odd ones add 8: lane 10 gives 5 and lane 15 gives 7 + 8 = 15.
  const uint8_t codes[16] = {0, 0, 0, 0, 4, 5, 6, 15, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int field = 0; field < 16; ++field) EXPECT_EQ(probe_.LaneMuxCode(field), codes[field]) << field;
}

TEST_F(LaneMapping, Revision0BoardExchangesTheMultiplexerInputs) {
  ASSERT_TRUE(setup_.SetPhysMode(3));
  AssignLanes(0, {9});
  AssignLanes(1, {12});
  AssignLanes(2, {14});
  AssignLanes(3, {3});
  // Attaching again changes the board revision but keeps the lanes in the setup, so both halves of
  // the test write the same assignment. The exchange happens before the code lookup: lane 14
  // becomes 15, whose code is 15 instead of 7.
  model_.AttachOnline({{11, 0}}, 0);
  ASSERT_TRUE(model_.WriteLaneMux());
  EXPECT_EQ(probe_.LaneMuxCode(0), 6);   // lane 9 as 12
  EXPECT_EQ(probe_.LaneMuxCode(4), 12);  // lane 12 as 9
  EXPECT_EQ(probe_.LaneMuxCode(8), 15);  // lane 14 as 15
  EXPECT_EQ(probe_.LaneMuxCode(12), 9);  // lane 3 unchanged
  model_.AttachOnline({{11, 0}}, 1);
  ASSERT_TRUE(model_.WriteLaneMux());
  EXPECT_EQ(probe_.LaneMuxCode(0), 12);
  EXPECT_EQ(probe_.LaneMuxCode(4), 6);
  EXPECT_EQ(probe_.LaneMuxCode(8), 7);
}

TEST_F(LaneMapping, UnassignedLanesAndUnusedGroupsLeaveFieldsEmpty) {
  ASSERT_TRUE(setup_.SetLaneMode(1));
  ASSERT_TRUE(setup_.SetPhysMode(1));  // groups W and Y
  AssignLanes(0, {255, 3});
  AssignLanes(1, {5, 6});  // group X is not in use
  AssignLanes(2, {13, 255});
  // Both inversion flags must be dropped: the first belongs to an unassigned lane, the second to a
  // group that PhysMode 1 does not use. Hence registers 104 and 105 are expected as 0.
  ASSERT_TRUE(setup_.SetInvertValue(0, 0, true));
  ASSERT_TRUE(setup_.SetInvertValue(1, 0, true));
  probe_.log().Clear();
  ASSERT_TRUE(model_.WriteLaneMux());
  ASSERT_TRUE(model_.WriteLaneInversion());
  // Lane 3 (code 9) in field 1, lane 13 (code 14) in field 8.
  Sequence s(11);
  // Each field is four bits wide: code 9 in field 1 is 0x90, and code 14 in field 8 starts at bit
  // 32.
  s.VW64(64, 0x0000000E00000090).VW8(104, 0).VW8(105, 0);
  EXPECT_TRUE(SameAccesses(Lines(probe_.log().Accesses()), s.Lines()));
}

TEST_F(LaneMapping, InversionBitsPerHalf) {
  ASSERT_TRUE(setup_.SetLaneMode(5));
  AssignLanes(0, {0, 9, 7, 8, 15, 1});
  // Logical lanes 3 and 5 (physical 8 and 1) stay straight, so they must add no bit to either
  // half.
  for (int32_t i : {0, 1, 2, 4}) ASSERT_TRUE(setup_.SetInvertValue(0, i, true));
  ASSERT_TRUE(model_.WriteLaneInversion());
  // Lane 0: bit 4 low; lane 7: bit 3 low; lane 9: bit 0 high; lane 15: bit 3 high.
  EXPECT_EQ(probe_.LaneInversionLow(), 0x18);
  EXPECT_EQ(probe_.LaneInversionHigh(), 0x09);
}

TEST_F(LaneMapping, VerifiedWritesFailOnADifferentReadBack) {
  probe_.faults().readBackXor[64] = 0x10;
  EXPECT_FALSE(model_.WriteLaneMux());
  // Clearing the first fault lets the next failure come from register 104 alone. That fault then
  // stays active, which shows that SetVerifyOff makes the same write succeed.
  probe_.ClearFaults();
  probe_.faults().readBackXor[104] = 0x01;
  EXPECT_FALSE(model_.WriteLaneInversion());
  model_.SetVerifyOff(true);
  EXPECT_TRUE(model_.WriteLaneInversion());
}

TEST_F(LaneMapping, QueryWhileOfflineAnswersTheStoredSettings) {
  ASSERT_TRUE(setup_.SetLaneMode(2));
  ASSERT_TRUE(setup_.SetInvertValue(0, 2, true));
  model_.GoOffline(false);
  probe_.log().Clear();
  std::array<uint8_t, kLaneCount> result;
  // The filler 7 is neither true nor false, so an entry the query failed to write would show up in
  // the comparison.
  result.fill(7);
  // False means that nothing was detected, yet the result is still filled from the setup without
  // any bus access.
  EXPECT_FALSE(model_.QueryLaneInversion(0, result));
  std::array<uint8_t, kLaneCount> expected{};
  expected[2] = 1;
  EXPECT_EQ(result, expected);
  EXPECT_EQ(probe_.log().Count(), 0u);
}

// Lanes seen with training sequences take the detected inversion; the others keep theirs
// and are listed in one warning.
TEST_F(LaneMapping, QueryTakesTheDetectedInversionOfSeenLanes) {
  ASSERT_TRUE(setup_.SetLaneMode(2));
  ASSERT_TRUE(setup_.SetPhysMode(0));
  AssignLanes(0, {0, 9, 4, 12});
  ASSERT_TRUE(setup_.SetInvertValue(0, 0, true));  // programmed, but the lane is straight
  ASSERT_TRUE(setup_.SetInvertValue(0, 3, true));  // not seen: stays
  ASSERT_TRUE(model_.WriteLaneInversion());
  // Lane 12 is inverted on the wire but absent from trainingSeen, so logical lane 3 keeps its
  // stored value and is the one the warning names.
  probe_.config().invertedLanes = (1u << 9) | (1u << 12);
  probe_.config().trainingSeen = (1u << 0) | (1u << 9) | (1u << 4);
  probe_.log().Clear();
  std::array<uint8_t, kLaneCount> result{};
  ASSERT_TRUE(model_.QueryLaneInversion(0, result));
  // Registers 104 and 105 are the ones WriteLaneInversion programs, so the query also reads back
  // the inversion in force. The log was cleared after that write to leave only the reads.
  EXPECT_EQ(Lines(probe_.log().Accesses()),
            std::vector<std::string>({"R m11 r154 x1", "R m11 r155 x1", "R m11 r102 x1", "R m11 r103 x1",
                                      "R m11 r104 x1", "R m11 r105 x1"}));
  EXPECT_EQ(result[0], 0);
  EXPECT_EQ(result[1], 1);
  EXPECT_EQ(result[2], 0);
  EXPECT_EQ(result[3], 1);
  // The detected values are stored in the setup as well as returned: lane 0 loses its flag and
  // lane 1 gains one.
  EXPECT_FALSE(setup_.GetInvertValue(0, 0));
  EXPECT_TRUE(setup_.GetInvertValue(0, 1));
  EXPECT_FALSE(setup_.GetInvertValue(0, 2));
  EXPECT_TRUE(setup_.GetInvertValue(0, 3));
  ASSERT_EQ(bench_.connection.messages.size(), 1u);
  EXPECT_EQ(bench_.connection.messages[0].severity, 2);
  EXPECT_EQ(bench_.connection.messages[0].text,
            u"Lane inversion could not be detected on the following\r\n"
            u"logical channels because no training sequence was seen\r\n"
            u"since the last query.\r\n\r\n"
            u"Logical lanes with inversion not detected:\r\n"
            u"-----------------------------------------\r\n"
            u"3 ");
}

TEST_F(LaneMapping, QueryWithEveryLaneSeenShowsNoMessage) {
  ASSERT_TRUE(setup_.SetLaneMode(0));
  AssignLanes(0, {5});
  // The setup flag is not set, so the 1 in the result can only come from detection.
  probe_.config().invertedLanes = 1u << 5;
  std::array<uint8_t, kLaneCount> result{};
  ASSERT_TRUE(model_.QueryLaneInversion(0, result));
  EXPECT_EQ(result[0], 1);
  EXPECT_TRUE(bench_.connection.messages.empty());
}

TEST_F(LaneMapping, QueryReadFailureGoesOffline) {
  // A register read takes two transfers, a pointer write and the data read, so transfers 1 to 4
  // complete the first two reads.
  probe_.FailNthTransfer(5);  // the pointer write of the third read
  std::array<uint8_t, kLaneCount> result{};
  EXPECT_FALSE(model_.QueryLaneInversion(0, result));
  EXPECT_FALSE(model_.Online());
  ASSERT_EQ(bench_.connection.messages.size(), 1u);
  EXPECT_EQ(bench_.connection.messages[0].severity, 2);
}

}  // namespace
}  // namespace bench
