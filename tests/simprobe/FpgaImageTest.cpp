#include <gtest/gtest.h>

#include "platform/Sleep.h"
#include "tests/simprobe/ProbeBus.h"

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

TEST(SimProbeClock, DefaultClockIsTheVirtualTimeOfThePlatformSleep) {
  platform::SetTimeScaleOverride(0.0);
  sim::ProbeConfig config;
  config.moduleGroups = {{kModuleW, 0}};
  sim::SimProbe probe(config);
  ProbeBus bus(probe, kModuleW);
  ASSERT_TRUE(bus.Write(3, 0));
  ASSERT_TRUE(bus.Write(4, 5));
  platform::VxSleep(1000);
  EXPECT_EQ(bus.Read(4), 0x0Au);
  platform::VxSleep(1000);
  EXPECT_EQ(bus.Read(4), 0x09u);
  EXPECT_EQ(probe.LoadedImage(), 5);
  platform::SetTimeScaleOverride(std::nullopt);
}

}  // namespace
}  // namespace simprobe_test
