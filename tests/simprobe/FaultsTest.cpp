/*
 * Exercises the faults a test can inject into the simulated probe: transfers that fail by count, a
 * pulled cable, false register contents and failing host calls. Faults are set on the probe
 * directly and observed through the bus. Transfer counts matter here, because a register read on
 * the bus takes two transfers, a pointer write and then the read itself.
 */
#include <gtest/gtest.h>

#include "tests/support/ProbeBus.h"

namespace simprobe_test {
namespace {

TEST(SimProbeFaults, FailNthTransferCountsFromTheNextOne) {
  ProbeBench bench;
  auto bus = bench.Bus();
  ASSERT_TRUE(bus.Write(6, 1));
  bench.probe->FailNthTransfer(2);  // the read after the pointer write
  EXPECT_FALSE(bus.Read(6));
  // The fault fires once, so the same read now succeeds.
  EXPECT_EQ(bus.Read(6), 1u);

  bench.probe->FailNthTransfer(1);
  EXPECT_FALSE(bus.Write(6, 2));
  EXPECT_EQ(bench.probe->StoredValue(6), 1u);  // an unacknowledged write changes nothing
  EXPECT_EQ(bench.probe->log().FailedCount(), 2u);
}

TEST(SimProbeFaults, FailedReadLeavesTheBusHighAndCountsNothing) {
  ProbeBench bench;
  // Points the module at register 17 while the cable is still in, because the raw read below names
  // no register itself.
  ASSERT_TRUE(bench.Bus().Write(0, 17));
  bench.probe->Unplug();
  uint8_t buffer[4] = {1, 2, 3, 4};
  int32_t count = 4;
  EXPECT_FALSE(bench.probe->Read(kModuleW, 0x10, buffer, count));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(buffer[0], 0xFF);
  EXPECT_EQ(buffer[3], 0xFF);
}

TEST(SimProbeFaults, UnplugFailsEverythingUntilReplug) {
  ProbeBench bench;
  auto bus = bench.Bus();
  // Image 2 loads only with register 3 cleared first, and the 2000 ms wait lets the load finish.
  // The check after the replug relies on it.
  ASSERT_TRUE(bus.Write(3, 0));
  ASSERT_TRUE(bus.Write(4, 2));
  bench.Wait(2000);
  bench.probe->FailFromNthTransfer(3);
  // This read uses transfers 1 and 2, so it is the last to pass. From transfer 3 on, each one
  // fails until the replug.
  EXPECT_TRUE(bus.Read(0));
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(bus.Read(0));
  bench.probe->Replug();
  EXPECT_EQ(bus.Read(0), 2u);
  EXPECT_EQ(bench.probe->LoadedImage(), 2);  // replugging the cable keeps the probe's state
  bench.probe->Unplug();
  EXPECT_FALSE(bench.Bus(kModuleZ).Read(1));
}

TEST(SimProbeFaults, RegisterWhoseReadBackDiffers) {
  ProbeBench bench;
  auto bus = bench.Bus();
  bench.probe->faults().readBackXor[64] = 0x01;
  ASSERT_TRUE(bus.Write(64, 0x1122334455667788, 8));
  // The mask changes only the lowest byte: 0x88 ^ 0x01 = 0x89.
  EXPECT_EQ(bus.Read(64, 8), 0x1122334455667789u);
  EXPECT_EQ(bench.probe->LaneMux(), 0x1122334455667788u);  // stored as written
  EXPECT_EQ(bus.Read(65, 2), 0u);
}

TEST(SimProbeFaults, IdentityLies) {
  ProbeBench bench;
  auto& faults = bench.probe->faults();
  faults.probeType = 1;
  // The false identifier is keyed by module, so module X reads 42 while module W still reads the
  // configured one.
  faults.moduleProbeIds[kModuleX] = 42;
  faults.fpgaProtocol = 1;
  EXPECT_EQ(bench.Bus().Read(0), 1u);
  EXPECT_EQ(bench.Bus(kModuleX).Read(17, 4), 42u);
  EXPECT_EQ(bench.Bus(kModuleW).Read(17, 4), bench.probe->config().probeId);
  EXPECT_EQ(bench.Bus().Read(37), 1u);
  bench.probe->ClearFaults();
  EXPECT_EQ(bench.Bus().Read(0), 2u);
  EXPECT_EQ(bench.Bus(kModuleX).Read(17, 4), bench.probe->config().probeId);
}

TEST(SimProbeFaults, HostServicesCanFail) {
  ProbeBench bench;
  bench.probe->faults().selectChipFails = true;
  bench.probe->faults().configureI2cFails = true;
  EXPECT_FALSE(bench.probe->SelectChip(kModuleW, -1));
  EXPECT_FALSE(bench.probe->ConfigureI2c(kModuleW, 24, 1));
}

TEST(SimProbeFaults, MalformedTransfersAreRefused) {
  ProbeBench bench;
  int32_t count = -1;
  uint8_t byte = 0;
  EXPECT_FALSE(bench.probe->Write(kModuleW, 0x10, &byte, count));
  // The count is also an output: a refused transfer sets it to 0, even from -1.
  EXPECT_EQ(count, 0);
  count = 4;
  EXPECT_FALSE(bench.probe->Write(kModuleW, 0x10, nullptr, count));
  count = 4;
  EXPECT_FALSE(bench.probe->Read(kModuleW, 0x10, nullptr, count));
  count = 0;
  EXPECT_TRUE(bench.probe->Read(kModuleW, 0x10, nullptr, count));  // address only
  // Refused calls are logged as well: three refusals and one address-only read make 4.
  EXPECT_EQ(bench.probe->log().Count(), 4u);
}

}  // namespace
}  // namespace simprobe_test
