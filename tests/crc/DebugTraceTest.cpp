// The trace line of SPI42DIP4 on the debug output channel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/crc/ExportCalls.h"
#include "tests/crc/ReferenceCrc.h"

namespace {

class DebugTraceTest : public testing::Test {
 protected:
  // Runs after a failed assertion too, so the setting cannot leak into later tests of the same
  // process.
  void TearDown() override { unsetenv("VX_DEBUG_OUTPUT"); }

  // The variable has to be set or cleared before this is called. The tests flip it between calls
  // within one process, so they also rely on the library following the change.
  static std::string TraceOf(size_t frameSize) {
    testing::internal::CaptureStderr();
    crctest::CallExport("SPI42DIP4", crctest::TestFrame(frameSize));
    return testing::internal::GetCapturedStderr();
  }
};

TEST_F(DebugTraceTest, NamesTheWordCountWhenTheChannelIsOn) {
  setenv("VX_DEBUG_OUTPUT", "1", 1);
  // The count is in 16-bit words with an odd byte dropped: 9 / 2 = 4 and 1 / 2 = 0. An empty frame
  // prints no line at all, not a count of 0.
  EXPECT_EQ(TraceOf(9), "Lines to calculate: 4\n");
  EXPECT_EQ(TraceOf(1), "Lines to calculate: 0\n");
  EXPECT_EQ(TraceOf(0), "");
}

TEST_F(DebugTraceTest, GoesNowhereWhenTheChannelIsOff) {
  unsetenv("VX_DEBUG_OUTPUT");
  EXPECT_EQ(TraceOf(9), "");
  setenv("VX_DEBUG_OUTPUT", "0", 1);
  EXPECT_EQ(TraceOf(9), "");
}

TEST_F(DebugTraceTest, OnlySPI42DIP4Traces) {
  setenv("VX_DEBUG_OUTPUT", "1", 1);
  testing::internal::CaptureStderr();
  for (const vx::crc::ExportInfo& info : vx::crc::kExports) {
    if (info.name != "SPI42DIP4") crctest::CallExport(info.name, crctest::TestFrame(16));
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
