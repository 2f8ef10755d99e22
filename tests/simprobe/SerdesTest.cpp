#include <gtest/gtest.h>

#include "tests/support/ProbeBus.h"

namespace simprobe_test {
namespace {

class SimProbeSerdes : public ::testing::Test {
 protected:
  bool Put(uint16_t index, uint16_t data) { return bus.Write(24, index, 2) && bus.Write(25, data, 2); }
  std::optional<uint64_t> Get(uint16_t index) {
    if (!bus.Write(24, index, 2)) return std::nullopt;
    return bus.Read(25, 2);
  }

  ProbeBench bench;
  ProbeBus bus = bench.Bus();
};

TEST_F(SimProbeSerdes, SetUpRegistersAreKeptPerChannelAndPage) {
  ASSERT_TRUE(bus.Write(24, 12, 2));
  for (uint16_t c = 0; c < 4; ++c) {
    ASSERT_TRUE(Put(0x1F4 + c, 0));
    ASSERT_TRUE(Put(0x164 + c, 0xFFF));
    ASSERT_TRUE(Put(0x1E4 + c, 0x1BC));
  }
  ASSERT_TRUE(Put(0x1F6, 3));
  ASSERT_TRUE(Put(0x1E6, 0x1F));

  EXPECT_EQ(bench.probe->SerdesResets(), 1u);
  EXPECT_EQ(bench.probe->SerdesPage(2), 3);
  EXPECT_EQ(bench.probe->SerdesWord(2, 3, 0xE), 0x1F);
  EXPECT_EQ(bench.probe->SerdesWord(2, 0, 0xE), 0x1BC);
  EXPECT_EQ(bench.probe->SerdesWord(1, 0, 0x6), 0xFFF);
  EXPECT_EQ(Get(0x1E6), 0x1Fu);  // the current page of channel 2
  EXPECT_EQ(Get(0x1F6), 3u);
  ASSERT_TRUE(Put(0x1F6, 0));
  EXPECT_EQ(Get(0x1E6), 0x1BCu);
  EXPECT_EQ(Get(0x1E5), 0x1BCu);
}

TEST_F(SimProbeSerdes, CounterIndexesReadTheLaneOfThePage) {
  auto& counters = bench.probe->config().bistCounters;
  counters[static_cast<int>(sim::BistCounter::FifoErrors)][9] = 0x00070008;
  counters[static_cast<int>(sim::BistCounter::Cycles)][0] = 0x12345678;
  counters[static_cast<int>(sim::BistCounter::DisparityErrors)][14] = 0xABCD0001;

  struct Case {
    uint16_t channel, page, low, high;
    uint32_t expected;
  };
  constexpr Case kCases[] = {
      {1, 4, 0x188, 0x198, 0x00070008},  // lane 9
      {2, 1, 0x108, 0x118, 0x12345678},  // lane 0
      {0, 4, 0x168, 0x178, 0xABCD0001},  // lane 14
      {0, 3, 0x168, 0x178, 0},           // lane 12
      {1, 0, 0x188, 0x198, 0},           // page 0 holds no lane
  };
  for (const auto& c : kCases) {
    ASSERT_TRUE(Put(0x1F4 + c.channel, c.page));
    const auto low = Get(c.low + c.channel), high = Get(c.high + c.channel);
    ASSERT_TRUE(low && high);
    EXPECT_EQ(*high << 16 | *low, c.expected) << "channel " << c.channel << " page " << c.page;
  }
  // Writes do not reach the counters.
  ASSERT_TRUE(Put(0x1F5, 4));
  ASSERT_TRUE(Put(0x189, 0));
  EXPECT_EQ(Get(0x189), 8u);
}

// A lane tests itself while its page's test control holds 0x1F and its channel's lane
// control has the self test bits: cycles count with the probe's clock, injected errors show,
// and the counts hold once the test stops. The low half latches the value for the high half.
TEST_F(SimProbeSerdes, SelfTestCountsWhileTheLaneTestsItself) {
  bench.probe->config().bistCyclesPerMs = 0x10000;
  bench.probe->faults().bistErrors[static_cast<int>(sim::BistCounter::Errors)][9] = 3;
  auto counter = [&](uint16_t low) {
    const auto lo = Get(low + 1), hi = Get(low + 0x11);
    return lo && hi ? *hi << 16 | *lo : ~0ull;
  };
  ASSERT_TRUE(Put(0x1F5, 4));  // channel 1, page 4: lane 9
  ASSERT_TRUE(Put(0x1E5, 0x1F));
  EXPECT_FALSE(bench.probe->LaneInSelfTest(9)) << "the channel's lane control is not in self test yet";
  ASSERT_TRUE(Put(0x1F5, 0));
  ASSERT_TRUE(Put(0x145, 0xFF00));
  EXPECT_TRUE(bench.probe->LaneInSelfTest(9));
  EXPECT_FALSE(bench.probe->LaneInSelfTest(13)) << "page 2's test control is not set";
  bench.Wait(5);
  ASSERT_TRUE(Put(0x1F5, 4));
  EXPECT_EQ(counter(0x128), 3u);
  const uint64_t first = counter(0x108);
  EXPECT_GE(first, 5u * 0x10000);
  bench.Wait(5);
  EXPECT_GE(counter(0x108), first + 5 * 0x10000);
  ASSERT_TRUE(Put(0x1F5, 0));
  ASSERT_TRUE(Put(0x145, 0));
  EXPECT_FALSE(bench.probe->LaneInSelfTest(9));
  ASSERT_TRUE(Put(0x1F5, 4));
  const uint64_t stopped = counter(0x108);
  bench.Wait(50);
  EXPECT_EQ(counter(0x108), stopped);
  EXPECT_EQ(bench.probe->BistCounterValue(sim::BistCounter::Cycles, 9), stopped);
}

}  // namespace
}  // namespace simprobe_test
