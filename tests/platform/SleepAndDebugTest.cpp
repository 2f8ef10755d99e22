#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "platform/DebugOutput.h"
#include "platform/Sleep.h"

TEST(Sleep, ScaleZeroDoesNotWaitButCountsVirtualTime) {
  platform::SetTimeScaleOverride(0.0);
  const uint64_t before = platform::VirtualMilliseconds();
  const auto start = std::chrono::steady_clock::now();
  platform::VxSleep(240000);  // a four-minute flash erase
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_EQ(platform::VirtualMilliseconds() - before, 240000u);
  platform::SetTimeScaleOverride(std::nullopt);
}

TEST(Sleep, EnvironmentScaleAndOverride) {
  platform::SetTimeScaleOverride(std::nullopt);
  ::setenv("VX_TIME_SCALE", "0", 1);
  EXPECT_EQ(platform::TimeScale(), 0.0);
  ::setenv("VX_TIME_SCALE", "0.5", 1);
  EXPECT_EQ(platform::TimeScale(), 0.5);
  ::setenv("VX_TIME_SCALE", "fast", 1);
  EXPECT_EQ(platform::TimeScale(), 1.0);
  ::setenv("VX_TIME_SCALE", "-2", 1);
  EXPECT_EQ(platform::TimeScale(), 1.0);
  platform::SetTimeScaleOverride(0.25);
  EXPECT_EQ(platform::TimeScale(), 0.25);
  platform::SetTimeScaleOverride(std::nullopt);
  ::unsetenv("VX_TIME_SCALE");
  EXPECT_EQ(platform::TimeScale(), 1.0);
}

TEST(DebugOutput, WritesLinesOnlyWhenEnabled) {
  ::unsetenv("VX_DEBUG_OUTPUT");
  testing::internal::CaptureStderr();
  platform::DebugOutput(std::string_view("hidden"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  ::setenv("VX_DEBUG_OUTPUT", "1", 1);
  testing::internal::CaptureStderr();
  platform::DebugOutput(VxStringView(u"SPI42DIP4 \u00e9"));
  platform::DebugOutput(std::string_view("second\n"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "SPI42DIP4 \xC3\xA9\nsecond\n");
  ::setenv("VX_DEBUG_OUTPUT", "yes", 1);
  testing::internal::CaptureStderr();
  platform::DebugOutput(std::string_view("hidden"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ::unsetenv("VX_DEBUG_OUTPUT");
}
