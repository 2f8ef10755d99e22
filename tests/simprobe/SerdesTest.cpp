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

}  // namespace
}  // namespace simprobe_test
