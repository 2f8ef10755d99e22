/*
 * Drives the simulated probe's EEPROM as a host would: a command word first, then data through
 * register 14, with readiness polled in bit 0 of register 20. The fixture wraps a single-word read
 * and a full write cycle, and the tests compare what comes back over the bus with the probe's own
 * view of the memory. Data is stored only after the enable command, so the order of commands
 * matters in every write case.
 */
#include <gtest/gtest.h>

#include "tests/support/ProbeBus.h"

namespace simprobe_test {
namespace {

class SimProbeEeprom : public ::testing::Test {
 protected:
  std::optional<uint64_t> ReadWord(uint8_t address) {
    // The low byte of the command carries the word address, so word 0x30 is read with 0x630.
    if (!bus.EepromCommand(static_cast<uint16_t>(0x600 + address))) return std::nullopt;
    return bus.Read(14, 2);
  }

  // The model's word write: enable, write command, data, ready wait, disable.
  int WriteWordAndCountPolls(uint8_t address, uint16_t value) {
    EXPECT_TRUE(bus.EepromCommand(0x4C0));
    EXPECT_TRUE(bus.EepromCommand(static_cast<uint16_t>(0x500 + address)));
    EXPECT_TRUE(bus.Write(14, value, 2));
    int polls = 0;
    for (; polls < 5; ++polls) {
      bench.Wait(20);
      // The break skips the increment, so the return adds the successful poll back. With a 50 ms
      // program time the polls at 20 and 40 ms see busy and the one at 60 ms sees ready, giving 3.
      // A word that never gets ready gives 6.
      if (*bus.Read(20) & 1) break;
    }
    EXPECT_TRUE(bus.EepromCommand(0x400));
    return polls + 1;
  }

  ProbeBench bench;
  ProbeBus bus = bench.Bus();
};

TEST_F(SimProbeEeprom, HoldsIdentityVersionAndDacPresetsAndReadsErasedElsewhere) {
  const auto& config = bench.probe->config();
  // The 32-bit identifier takes two words, low half first.
  EXPECT_EQ(ReadWord(0), config.probeId & 0xFFFF);
  EXPECT_EQ(ReadWord(1), config.probeId >> 16);
  EXPECT_EQ(ReadWord(2), config.fpgaBitsVersion);
  EXPECT_EQ(ReadWord(3), 0xFFFFu);
  EXPECT_EQ(ReadWord(24), 0xFFFFu);
  EXPECT_EQ(ReadWord(255), 0xFFFFu);

  // The DAC table as the model reads it: one command, forty bytes.
  ASSERT_TRUE(bus.EepromCommand(0x604));
  // Presets fill words 4 to 23, one per word in the low byte, which arrives first. That is why
  // word 24 above is already erased.
  const auto block = bus.ReadBytes(14, 40);
  ASSERT_TRUE(block);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ((*block)[2 * i], config.dacPresets[i]) << "word " << 4 + i;
    EXPECT_EQ((*block)[2 * i + 1], 0) << "word " << 4 + i;
  }
}

TEST_F(SimProbeEeprom, WriteNeedsEnableAndKeepsReadyClearForTheProgramTime) {
  // This is 0x500 + 0x30 without the enable before it. The transfers are still acknowledged; only
  // the stored word shows that the write was dropped.
  ASSERT_TRUE(bus.EepromCommand(0x530));
  ASSERT_TRUE(bus.Write(14, 0x1234, 2));
  EXPECT_EQ(ReadWord(0x30), 0xFFFFu);  // writing was not enabled
  EXPECT_EQ(bus.Read(20), 1u);

  EXPECT_EQ(WriteWordAndCountPolls(0x30, 0x1234), 1);
  EXPECT_EQ(ReadWord(0x30), 0x1234u);
  EXPECT_FALSE(bench.probe->EepromWriteEnabled());

  bench.probe->config().eepromWriteMs = 50;
  EXPECT_EQ(WriteWordAndCountPolls(6, 0xBEEF), 3);
  EXPECT_EQ(bench.probe->EepromWord(6), 0xBEEF);
}

TEST_F(SimProbeEeprom, EraseCommandsAndCommandsWithoutStartBit) {
  ASSERT_TRUE(bus.EepromCommand(0x4C0));
  ASSERT_TRUE(bus.EepromCommand(0x702));  // erase word 2
  EXPECT_EQ(bench.probe->EepromWord(2), 0xFFFF);
  ASSERT_TRUE(bus.EepromCommand(0x440));  // write all
  ASSERT_TRUE(bus.Write(14, 0x00AA, 2));
  // Word 200 was never addressed, so it shows that a single data word fills the whole memory.
  EXPECT_EQ(bench.probe->EepromWord(200), 0x00AA);
  ASSERT_TRUE(bus.EepromCommand(0x480));  // erase all
  EXPECT_EQ(bench.probe->EepromWord(4), 0xFFFF);
  // The same command with bit 0x400 set would be 0x505, a write to word 5. Without that bit the
  // data that follows has no target, and word 5 keeps its erased value.
  ASSERT_TRUE(bus.EepromCommand(0x0105));  // no start bit: ignored
  ASSERT_TRUE(bus.Write(14, 0x1111, 2));
  EXPECT_EQ(bench.probe->EepromWord(5), 0xFFFF);
}

TEST_F(SimProbeEeprom, NewProbeIdentifierIsStoredOnlyWhileWritingIsEnabled) {
  ASSERT_TRUE(bus.Write(17, 777, 4));
  EXPECT_EQ(bus.Read(17, 4), bench.probe->config().probeId);

  // The model's "SetSerial" sequence.
  ASSERT_TRUE(bus.EepromCommand(0x4C0));
  ASSERT_TRUE(bus.Write(17, 0xCAFE0042, 4));
  EXPECT_EQ(bus.Read(20), 0u);  // programming
  bench.Wait(20);
  EXPECT_EQ(bus.Read(20), 1u);
  ASSERT_TRUE(bus.EepromCommand(0x400));
  EXPECT_EQ(bus.Read(17, 4), 0xCAFE0042u);
  EXPECT_EQ(bench.probe->ProbeId(), 0xCAFE0042u);

  bench.probe->PowerCycle();  // kept in the EEPROM
  EXPECT_EQ(bus.Read(17, 4), 0xCAFE0042u);
}

}  // namespace
}  // namespace simprobe_test
