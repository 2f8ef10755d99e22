/*
 * Checks how the simulated probe presents itself: identity registers, which modules it answers,
 * and how it keeps register pointers and plain data. Most reads go through a module's bus wrapper,
 * which sets the pointer and then reads. Some tests call the probe's raw Write and Read instead,
 * to see the address check, the transferred count and the pointer on their own.
 */
#include <gtest/gtest.h>

#include "tests/support/ProbeBus.h"

namespace simprobe_test {
namespace {

// One register read: the number of bytes to ask for and the value they form, low byte first.
struct IdentityCase {
  uint8_t reg;
  int width;
  uint64_t expected;
};

TEST(SimProbeIdentity, AnswersTheIdentityRegistersOfTheConfiguration) {
  sim::ProbeConfig config;
  // Revision 0 differs from the default of 1, and the three FPGA revisions differ from each other,
  // so a mixed-up register shows.
  config.boardRev = 0;
  config.probeId = 0x12345678;
  config.controlFpgaRev = 0x0310;
  config.triggerFpgaRev = 0x0311;
  config.capture0FpgaRev = 0x0312;
  ProbeBench bench(config);
  constexpr IdentityCase kCases[] = {
      {0, 1, 2},       {2, 1, 0},  {16, 2, 0x0310}, {17, 4, 0x12345678},
      {32, 2, 0x0311}, {37, 1, 2}, {96, 2, 0x0312}, {21, 1, 0},
  };
  auto bus = bench.Bus();
  for (const auto& c : kCases) {
    // The cast prints the register as a number; a uint8_t would be streamed as a character.
    EXPECT_EQ(bus.Read(c.reg, c.width), c.expected) << "register " << int(c.reg);
  }
}

TEST(SimProbeIdentity, RegisterOneAnswersTheGroupOfTheAskingModule) {
  ProbeBench bench;
  const int32_t modules[] = {kModuleW, kModuleX, kModuleY, kModuleZ};
  // The modules are listed in group order, so the loop index is also the expected answer, 0 to 3.
  for (int group = 0; group < 4; ++group) EXPECT_EQ(bench.Bus(modules[group]).Read(1), group);
  bench.probe->CableModule(200, 7);  // a port that is no group
  EXPECT_EQ(bench.Bus(200).Read(1), 7u);
}

TEST(SimProbeIdentity, OnlyCabledModulesAndAddress0x10AreAcknowledged) {
  ProbeBench bench;
  EXPECT_FALSE(bench.Bus(999).Read(0));
  bench.probe->UncableModule(kModuleZ);
  EXPECT_FALSE(bench.Bus(kModuleZ).Read(0));

  // Register number first, then the value: this sets the read pointer to 2.
  uint8_t bytes[] = {0, 2};
  int32_t count = 2;
  EXPECT_FALSE(bench.probe->Write(kModuleW, 0x11, bytes, count));
  EXPECT_EQ(count, 0);
  count = 2;
  EXPECT_TRUE(bench.probe->Write(kModuleW, 0x10, bytes, count));
  EXPECT_EQ(count, 2);
}

TEST(SimProbeIdentity, EachModuleHasItsOwnReadPointer) {
  ProbeBench bench;
  auto w = bench.Bus(kModuleW);
  ASSERT_TRUE(w.Write(0, 16));
  ASSERT_TRUE(bench.Bus(kModuleX).Write(0, 2));
  // Module X has set its own pointer since, and the 16 written by module W must survive that.
  EXPECT_EQ(bench.probe->ReadPointer(kModuleW), 16);
  EXPECT_EQ(bench.probe->ReadPointer(kModuleX), 2);

  uint8_t buffer[2] = {};
  int32_t count = 2;
  ASSERT_TRUE(bench.probe->Read(kModuleW, 0x10, buffer, count));
  // The raw read named no register, so the bytes came from register 16, where the pointer stood.
  EXPECT_EQ(buffer[0] | buffer[1] << 8, bench.probe->config().controlFpgaRev);
}

TEST(SimProbeIdentity, PlainRegistersKeepTheirDataAndReadZeroBeyondIt) {
  ProbeBench bench;
  auto bus = bench.Bus();
  EXPECT_EQ(bus.Read(122), 0u);  // never written
  ASSERT_TRUE(bus.Write(23, 0x4321, 2));
  // Two bytes were stored, low byte first; the read runs past them and gets zeros.
  EXPECT_EQ(bus.ReadBytes(23, 4), (std::vector<uint8_t>{0x21, 0x43, 0, 0}));
  EXPECT_EQ(bench.probe->StoredValue(23), 0x4321u);
  EXPECT_EQ(bench.probe->WriteCount(23), 1u);
  // Identity registers ignore writes.
  ASSERT_TRUE(bus.Write(2, 9));
  EXPECT_EQ(bus.Read(2), 1u);
}

TEST(SimProbeIdentity, ChipSelectionIsRecordedPerModule) {
  ProbeBench bench;
  // -2 means that nothing was selected yet. It has to differ from -1, which is a value a caller
  // can select.
  EXPECT_EQ(bench.probe->LastChip(kModuleW), -2);
  EXPECT_TRUE(bench.probe->SelectChip(kModuleW, -1));
  EXPECT_TRUE(bench.probe->SelectChip(kModuleX, 3));
  EXPECT_TRUE(bench.probe->ConfigureI2c(kModuleW, 24, 1));
  EXPECT_EQ(bench.probe->LastChip(kModuleW), -1);
  EXPECT_EQ(bench.probe->LastChip(kModuleX), 3);
  EXPECT_EQ(bench.probe->ChipSelects(), 2u);
  EXPECT_EQ(bench.probe->I2cConfigurations(), 1u);
  EXPECT_EQ(bench.probe->log().Count(), 0u);  // not bus transfers
}

}  // namespace
}  // namespace simprobe_test
