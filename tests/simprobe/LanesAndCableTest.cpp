/*
 * Covers the cable comparator behind register 19 and the per-lane registers for mux, inversion,
 * polarity, training and signal loss. Cable detection writes a rising threshold and watches one
 * comparator bit until it drops. Lane registers come in pairs of eight lanes each, and in the
 * inversion and polarity registers a lane's bit position is not its number, so the expected masks
 * follow that mapping.
 */
#include <gtest/gtest.h>

#include "tests/support/ProbeBus.h"

namespace simprobe_test {
namespace {

// The model's cable detection: the comparator threshold climbs 31, 63, ..., 255.
std::optional<int> QueryCable(ProbeBus& bus) {
  int code = 0;
  for (int threshold = 31; threshold <= 255; threshold += 32) {
    // The high byte picks DAC 0x25 and the low byte is its value, so the first step writes 0x251F
    // and the last 0x25FF.
    if (!bus.Write(19, 0x2500 + threshold, 2)) return std::nullopt;
    const auto comparator = bus.Read(19);
    if (!comparator) return std::nullopt;
    // The code is the number of steps passed with bit 1 still set. Cable 0 stops at the first
    // threshold, and with no cable all eight pass, giving 8.
    if (!(*comparator & 2)) break;
    ++code;
  }
  return code;
}

TEST(SimProbeCable, ComparatorFindsTheConfiguredCableOrNone) {
  ProbeBench bench;
  auto bus = bench.Bus();
  for (uint8_t cable = 0; cable <= sim::kNoCable; ++cable) {
    bench.probe->config().cable = cable;
    EXPECT_EQ(QueryCable(bus), cable);
  }
  EXPECT_EQ(bench.probe->Dac(0x25), 255);
  // Cable n takes n + 1 writes, 1 to 8 for cables 0 to 7, and the run without a cable takes 8
  // more: 44 in all.
  EXPECT_EQ(bench.probe->DacWriteCount(0x25), 8u + 7 + 6 + 5 + 4 + 3 + 2 + 1 + 8);
}

TEST(SimProbeCable, DacWritesKeepValuePerDacNumber) {
  ProbeBench bench;
  auto bus = bench.Bus();
  ASSERT_TRUE(bus.Write(19, 0x1780, 2));
  ASSERT_TRUE(bus.Write(19, 0x0012, 2));
  EXPECT_EQ(bench.probe->Dac(0x17), 0x80);
  EXPECT_EQ(bench.probe->Dac(0x00), 0x12);
  EXPECT_EQ(bench.probe->Dac(0x01), 0);
  EXPECT_EQ(bench.probe->DacWriteCount(0x17), 1u);
}

TEST(SimProbeLanes, MuxAndInversionReadBackAsWritten) {
  ProbeBench bench;
  auto bus = bench.Bus();
  ASSERT_TRUE(bus.Write(64, 0xF654000000000000 | 0x4321, 8));
  EXPECT_EQ(bus.Read(64, 8), 0xF654000000004321u);
  // Each lane has four bits, lane 0 lowest: 0x4321 gives lane 0 code 1 and lane 3 code 4.
  EXPECT_EQ(bench.probe->LaneMuxCode(0), 1);
  EXPECT_EQ(bench.probe->LaneMuxCode(3), 4);
  EXPECT_EQ(bench.probe->LaneMuxCode(15), 0xF);

  // Lane 9 is bit 0 of the high register, lane 0 bit 4 of the low one.
  ASSERT_TRUE(bus.Write(104, 0x01));
  ASSERT_TRUE(bus.Write(105, 0x10));
  EXPECT_EQ(bus.Read(104), 0x01u);
  EXPECT_EQ(bench.probe->InvertedLanes(), (1u << 9) | 1u);
}

TEST(SimProbeLanes, PolarityWithTheProgrammedInversionRevealsTheLanesOwn) {
  sim::ProbeConfig config;
  config.invertedLanes = (1u << 3) | (1u << 10);
  config.trainingSeen = 0x00FF;
  ProbeBench bench(config);
  auto bus = bench.Bus();
  for (const uint8_t programmedHigh : {uint8_t{0x00}, uint8_t{0x20}, uint8_t{0xFF}}) {
    ASSERT_TRUE(bus.Write(104, programmedHigh));
    ASSERT_TRUE(bus.Write(105, 0x00));
    // The polarity read is the programmed inversion combined with the lane's own, so XOR cancels
    // the programmed part. With 0x20 programmed, register 102 reads 0x00 and the result is still
    // 0x20.
    const uint64_t flipHigh = *bus.Read(104) ^ *bus.Read(102);
    const uint64_t flipLow = *bus.Read(105) ^ *bus.Read(103);
    EXPECT_EQ(flipHigh, 0x20u);  // lane 10: B(2) = 5
    EXPECT_EQ(flipLow, 0x02u);   // lane 3: B(3) = 1
  }
  // Register 155 holds lanes 0 to 7 and 154 lanes 8 to 15. The loss registers below are the other
  // way round, with the low lanes in 144.
  EXPECT_EQ(bus.Read(155), 0xFFu);
  EXPECT_EQ(bus.Read(154), 0x00u);
}

TEST(SimProbeLanes, LossOfSignalRegisters) {
  sim::ProbeConfig config;
  config.lossOfSignal = 0xA55A;
  config.refClockLoss = 0xF3;
  ProbeBench bench(config);
  auto bus = bench.Bus();
  EXPECT_EQ(bus.Read(144), 0x5Au);
  EXPECT_EQ(bus.Read(145), 0xA5u);
  // Only the low bits of the configured 0xF3 show in register 21.
  EXPECT_EQ(bus.Read(21), 0x03u);
}

}  // namespace
}  // namespace simprobe_test
