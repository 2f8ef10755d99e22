/*
 * Tests the log that the simulated probe keeps of its bus traffic. Raw entries hold one transfer
 * each, failed ones included, and feed the counters and the bus time. Accesses are a view on top
 * that joins a pointer write with the read after it, and Describe turns either form into text.
 */
#include <gtest/gtest.h>

#include "tests/support/ProbeBus.h"

namespace simprobe_test {
namespace {

TEST(SimProbeTransferLog, RecordsEveryTransferWithCountsAndBusTime) {
  sim::ProbeConfig config;
  config.i2cClockHz = 400000;
  ProbeBench bench(config);
  auto bus = bench.Bus(kModuleX);
  ASSERT_TRUE(bus.Write(24, 0x1234, 2));
  ASSERT_TRUE(bus.Read(16, 2));
  bench.probe->FailNthTransfer(1);
  EXPECT_FALSE(bus.Write(3, 0));

  const auto& log = bench.probe->log();
  // Three calls make four entries, because the read is a pointer write followed by the read.
  ASSERT_EQ(log.Entries().size(), 4u);
  const auto& first = log.Entries()[0];
  EXPECT_EQ(first.number, 1u);
  EXPECT_EQ(first.module, kModuleX);
  EXPECT_EQ(first.direction, sim::Direction::Write);
  EXPECT_EQ(first.address, 0x10);
  EXPECT_EQ(first.bytes, (std::vector<uint8_t>{24, 0x34, 0x12}));
  EXPECT_EQ(log.Entries()[2].direction, sim::Direction::Read);
  // A read carries no register on the bus; the entry shows the one its pointer write had set.
  EXPECT_EQ(log.Entries()[2].reg, 16);
  EXPECT_FALSE(log.Entries()[3].ok);

  EXPECT_EQ(log.Count(), 4u);
  EXPECT_EQ(log.WriteCount(), 3u);
  EXPECT_EQ(log.ReadCount(), 1u);
  EXPECT_EQ(log.FailedCount(), 1u);
  // The failed write adds no bytes, though it counts as a write and takes bus time.
  EXPECT_EQ(log.ByteCount(), 3u + 2 + 2);
  // 2 + 9 * (1 + payload) bit times, 11 for the unacknowledged one.
  EXPECT_EQ(log.BitTimes(), 38u + 29 + 29 + 11);
  // Payloads of 3, 2 and 2 bytes take 38, 29 and 29 bit times, and the failed one 11, which makes
  // 107. One bit at 400 kHz lasts 2.5 microseconds.
  EXPECT_DOUBLE_EQ(log.BusMicroseconds(), 107 * 2.5);
}

TEST(SimProbeTransferLog, AccessesFoldThePointerWriteIntoTheRead) {
  ProbeBench bench;
  auto bus = bench.Bus();
  ASSERT_TRUE(bus.Write(20, 0x604, 2));
  ASSERT_TRUE(bus.ReadBytes(14, 4));
  ASSERT_TRUE(bus.Write(0, 9));  // a pointer write on its own stays a write

  const auto accesses = bench.probe->log().Accesses();
  ASSERT_EQ(accesses.size(), 3u);
  EXPECT_EQ(accesses[0].direction, sim::Direction::Write);
  EXPECT_EQ(accesses[0].reg, 20);
  EXPECT_EQ(accesses[0].Value(), 0x604u);
  EXPECT_EQ(accesses[1].direction, sim::Direction::Read);
  EXPECT_EQ(accesses[1].reg, 14);
  // The joined access keeps the number of the read, 3, not that of its pointer write, 2.
  EXPECT_EQ(accesses[1].number, 3u);
  EXPECT_EQ(accesses[1].data.size(), 4u);
  EXPECT_EQ(accesses[2].reg, 0);
  EXPECT_EQ(sim::TransferLog::Describe(accesses[0]), "W m101 reg 20 = 0604");
  // The value is printed highest byte first, so the bytes on the bus were 70 00 71 00: words 4 and
  // 5.
  EXPECT_EQ(sim::TransferLog::Describe(accesses[1]), "R m101 reg 14 = 00710070");
  // A raw entry lists its bytes in bus order and in hex, so register 20 shows as 14.
  EXPECT_EQ(sim::TransferLog::Describe(bench.probe->log().Entries()[0]), "#1 W m101 @10 14 04 06");
}

TEST(SimProbeTransferLog, ClearAndCapacityKeepCountingAndNumbering) {
  ProbeBench bench;
  auto bus = bench.Bus();
  auto& log = bench.probe->log();
  ASSERT_TRUE(bus.Write(6, 1));
  log.Clear();
  log.SetCapacity(1);
  ASSERT_TRUE(bus.Write(6, 2));
  ASSERT_TRUE(bus.Write(6, 3));
  // The capacity limits only the stored entries; both writes since Clear are counted.
  EXPECT_EQ(log.Count(), 2u);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].number, 2u);
  // The fault position is relative to the next transfer, so earlier traffic and Clear do not shift
  // it.
  bench.probe->FailNthTransfer(1);  // numbers go on across Clear
  EXPECT_FALSE(bus.Write(6, 4));
}

}  // namespace
}  // namespace simprobe_test
