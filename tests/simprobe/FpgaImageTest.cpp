#include <gtest/gtest.h>

#include "platform/Sleep.h"
#include "tests/support/ProbeBus.h"

namespace simprobe_test {
namespace {

class SimProbeImage : public ::testing::Test {
 protected:
  // The model's load: check bit 3, clear register 3, write the image, poll once a second.
  // Answers the number of polls until loaded, 0 when three polls did not see it.
  int Load(uint8_t image) {
    EXPECT_TRUE(*bus.Read(4) & 0x08);
    EXPECT_TRUE(bus.Write(3, 0));
    EXPECT_TRUE(bus.Write(4, image));
    for (int poll = 1; poll <= 3; ++poll) {
      bench.Wait(1000);
      if ((*bus.Read(4) & 7) == 1) return poll;
    }
    return 0;
  }

  ProbeBench bench;
  ProbeBus bus = bench.Bus();
};

TEST_F(SimProbeImage, LoadReportsLoadingThenLoaded) {
  EXPECT_EQ(bus.Read(4), 0x08u);  // bits present, nothing loaded
  EXPECT_EQ(bench.probe->LoadedImage(), sim::kNoImage);
  EXPECT_EQ(Load(4), 2);
  EXPECT_EQ(bench.probe->LoadedImage(), 4);
  EXPECT_EQ(bench.probe->ImageStatus(), sim::ImageState::Loaded);

  ASSERT_TRUE(bus.Write(4, 0));
  EXPECT_EQ(bus.Read(4), 0x0Au);  // loading: the old image is gone
  EXPECT_EQ(bench.probe->LoadedImage(), sim::kNoImage);
  bench.Wait(1500);
  EXPECT_EQ(bench.probe->LoadedImage(), 0);
  EXPECT_EQ(bench.probe->ImageLoads(), (std::vector<uint8_t>{4, 0}));
}

TEST_F(SimProbeImage, SlowLoadIsNotSeenWithinThreePolls) {
  bench.probe->config().fpgaLoadMs = 3500;
  EXPECT_EQ(Load(2), 0);
}

TEST_F(SimProbeImage, LoadFailsForBadImageUnclearedControlOrInjectedFault) {
  EXPECT_EQ(Load(8), 0);
  EXPECT_EQ(*bus.Read(4) & 7, 3u);

  ASSERT_TRUE(bus.Write(3, 0x0F));
  ASSERT_TRUE(bus.Write(4, 1));
  bench.Wait(2000);
  EXPECT_EQ(bench.probe->ImageStatus(), sim::ImageState::Failed);

  bench.probe->faults().imageLoadFails = true;
  EXPECT_EQ(Load(1), 0);
  bench.probe->ClearFaults();
  EXPECT_EQ(Load(1), 2);
}

TEST_F(SimProbeImage, PowerCycleLosesTheImage) {
  ASSERT_EQ(Load(7), 2);
  bench.probe->PowerCycle();
  EXPECT_EQ(bench.probe->LoadedImage(), sim::kNoImage);
  EXPECT_EQ(bus.Read(4), 0x08u);
}

// Without a clock of the caller's, each status read stands for the model's wait before it.
TEST(SimProbeClock, OwnClockAdvancesPerStatusPollAsTheModelWaits) {
  sim::ProbeConfig config;
  config.moduleGroups = {{kModuleW, 0}};
  sim::SimProbe probe(config);
  ProbeBus bus(probe, kModuleW);
  ASSERT_TRUE(bus.Write(3, 0));
  ASSERT_TRUE(bus.Write(4, 5));
  EXPECT_EQ(bus.Read(4), 0x0Au);  // one second
  EXPECT_EQ(bus.Read(4), 0x09u);  // two
  EXPECT_EQ(probe.LoadedImage(), 5);

  ASSERT_TRUE(bus.Write(5, 0));
  ASSERT_TRUE(bus.Write(5, 2));
  EXPECT_EQ(bus.Read(5), 1u);  // 20 ms
  EXPECT_EQ(bus.Read(5), 1u);  // 40 ms
  EXPECT_EQ(bus.Read(5), 0u);  // 60 ms

  ASSERT_TRUE(bus.EepromCommand(0x4C0));
  ASSERT_TRUE(bus.Write(17, 99, 4));
  EXPECT_EQ(bus.Read(20), 1u);  // programmed within the first poll
}

TEST(SimProbeClock, OwnClockCountsBusTime) {
  sim::ProbeConfig config;
  config.moduleGroups = {{kModuleW, 0}};
  config.imagePollMs = 0;
  config.fpgaLoadMs = 8;
  config.i2cClockHz = 10000;  // 0.1 ms per bit time: 2.9 ms for a two-byte write, 2.0 ms for a one-byte read
  sim::SimProbe probe(config);
  ProbeBus bus(probe, kModuleW);
  ASSERT_TRUE(bus.Write(3, 0));
  ASSERT_TRUE(bus.Write(4, 1));   // starts at 2.9 ms
  EXPECT_EQ(bus.Read(4), 0x0Au);  // seen at 8.7 ms
  EXPECT_EQ(bus.Read(4), 0x09u);  // seen at 13.6 ms
}

TEST(SimProbeClock, CallersClockReplacesTheOwnOne) {
  platform::SetTimeScaleOverride(0.0);
  sim::ProbeConfig config;
  config.moduleGroups = {{kModuleW, 0}};
  config.clock = platform::VirtualMilliseconds;
  sim::SimProbe probe(config);
  ProbeBus bus(probe, kModuleW);
  ASSERT_TRUE(bus.Write(3, 0));
  ASSERT_TRUE(bus.Write(4, 6));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(bus.Read(4), 0x0Au);
  platform::VxSleep(1500);
  EXPECT_EQ(bus.Read(4), 0x09u);
  platform::SetTimeScaleOverride(std::nullopt);
}

}  // namespace
}  // namespace simprobe_test
