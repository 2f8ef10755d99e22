// What the exports do to the caller's frame, and how they treat frames they cannot handle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "crc/ExportList.h"
#include "tests/crc/ExportCalls.h"
#include "tests/crc/ReferenceCrc.h"

namespace {

using crctest::CallExport;
using crctest::TestFrame;
using vx::crc::ExportInfo;
using vx::crc::kExports;
using Bytes = std::vector<uint8_t>;

Bytes Masked(Bytes frame, const std::vector<std::pair<size_t, uint8_t>>& orMasks,
             const std::vector<size_t>& allOnes) {
  for (const auto& [index, mask] : orMasks) frame[index] |= mask;
  for (size_t index : allOnes) frame[index] = 0xFF;
  return frame;
}

uint32_t LinkCrcWithoutCrcField(const Bytes& frame) {
  return CallExport("PCIExpressLCRC32", std::span(frame).first(frame.size() - 4)).result;
}

struct BufferCase {
  const char* name;
  Bytes before;
  Bytes after;
  bool crcOverAllButLastFour;  // the result is the link CRC of the changed frame without its CRC field
};

std::vector<BufferCase> BufferCases() {
  const Bytes frame20 = TestFrame(20, 3);
  const Bytes zeros16(16, 0);
  return {
      {"PCIExpressECRC32", frame20, Masked(frame20, {{0, 0x01}, {2, 0x40}}, {}), true},
      {"PCIExpressECRC32", {0, 0, 0, 0}, {0x01, 0, 0x40, 0}, true},
      {"InfinibandLocalICRC32", frame20, Masked(frame20, {{0, 0xF0}}, {12}), true},
      {"InfinibandLocalICRC32", Bytes(13, 0), Masked(Bytes(13, 0), {{0, 0xF0}}, {12}), true},
      {"InfinibandGlobalICRC32", frame20, Masked(frame20, {{8, 0xF0}}, {0, 1, 2, 3, 5, 6, 7, 9, 10, 11, 15}),
       true},
      {"InfinibandGlobalICRC32", zeros16, Masked(zeros16, {{8, 0xF0}}, {0, 1, 2, 3, 5, 6, 7, 9, 10, 11, 15}),
       true},
      {"RapidIOCCITT", {0x9C, 0x01, 0x02}, {0x00, 0x01, 0x02}, false},
      {"SPI42DIP4", {0x12, 0x34, 0x50}, {0x12, 0x34, 0x5F}, false},
      {"SPI42DIP4", {0xA0}, {0xAF}, false},
      {"LPCSwapNibbles", {0x12, 0xF0, 0x0F, 0xAB}, {0x21, 0x0F, 0xF0, 0xBA}, false},
  };
}

TEST(BufferChanges, ExportsThatChangeTheFrameChangeExactlyTheirFields) {
  for (const BufferCase& c : BufferCases()) {
    const crctest::CallResult call = CallExport(c.name, c.before);
    EXPECT_EQ(call.buffer, c.after) << c.name << " on " << c.before.size() << " bytes";
    if (c.crcOverAllButLastFour) {
      EXPECT_EQ(call.result, LinkCrcWithoutCrcField(c.after)) << c.name;
    }
  }
}

TEST(BufferChanges, TheCrcFieldItselfIsNotCovered) {
  for (const char* name : {"PCIExpressECRC32", "InfinibandLocalICRC32", "InfinibandGlobalICRC32"}) {
    Bytes frame = TestFrame(40, 8);
    const uint32_t result = CallExport(name, frame).result;
    frame[39] ^= 0x5A;
    EXPECT_EQ(CallExport(name, frame).result, result) << name;
  }
}

TEST(BufferChanges, LPCSwapNibblesAnswersZero) {
  EXPECT_EQ(CallExport("LPCSwapNibbles", TestFrame(9)).result, 0u);
}

TEST(BufferChanges, OtherExportsLeaveTheFrameAlone) {
  for (const ExportInfo& info : kExports) {
    if (info.changesBuffer) continue;
    for (size_t n : {8, 16, 33, 1500}) {
      const Bytes frame = TestFrame(n, 4);
      EXPECT_EQ(CallExport(info.name, frame).buffer, frame) << info.name << " on " << n << " bytes";
    }
  }
}

TEST(Limits, NullPointerWithACountGivesZeroAndTouchesNothing) {
  for (const ExportInfo& info : kExports) {
    for (uint32_t count : {1u, 8u, 16u, 4096u, 0xFFFFFFFFu}) {
      EXPECT_EQ(crctest::ExportNamed(info.name)(nullptr, count), 0) << info.name << " count " << count;
    }
  }
}

TEST(Limits, NullPointerWithoutACountIsAnEmptyFrame) {
  uint8_t unused = 0;
  for (const ExportInfo& info : kExports) {
    const vx::crc::ExportFunction function = crctest::ExportNamed(info.name);
    EXPECT_EQ(function(nullptr, 0), function(&unused, 0)) << info.name;
  }
}

struct UnhandledLength {
  const char* name;
  std::vector<uint32_t> counts;
};

TEST(Limits, LengthsAnExportCannotHandleGiveZeroAndLeaveTheFrameUnchanged) {
  const UnhandledLength cases[] = {
      {"AdvancedSwitchingHeaderCRC", {0, 1, 7, 9, 16}},
      {"CSIXVerticalParity", {0, 1, 3, 5, 1501}},
      {"PCIExpressECRC32", {0, 1, 2, 3}},
      {"InfinibandLocalICRC32", {0, 1, 4, 12}},
      {"InfinibandGlobalICRC32", {0, 1, 12, 13, 15}},
      {"SerialATACRC32", {0}},
      {"SASCRC32", {0, 1, 2, 3, 5, 6, 7, 1498}},
      {"SPI42DIP4", {0}},
      {"CANCRC15", {65536, 70000}},
      {"FlexRayCRC11", {65536, 70000}},
      {"FlexRayCRC24_A", {65536, 70000}},
      {"FlexRayCRC24_B", {65536, 70000}},
  };
  for (const UnhandledLength& c : cases) {
    for (uint32_t count : c.counts) {
      const Bytes frame = TestFrame(count, 6);
      const crctest::CallResult call = CallExport(c.name, frame);
      EXPECT_EQ(call.result, 0u) << c.name << " on " << count << " bytes";
      EXPECT_EQ(call.buffer, frame) << c.name << " on " << count << " bytes";
    }
  }
}

// Guard bytes around the frame show any write outside it; the exact-size copies that
// CallExport makes let the sanitizer build catch reads as well.
TEST(Limits, NoExportWritesOutsideTheFrame) {
  constexpr size_t kGuard = 16;
  constexpr uint8_t kGuardByte = 0xA5;
  for (const ExportInfo& info : kExports) {
    for (size_t n = 0; n <= 40; ++n) {
      Bytes block(kGuard + n + kGuard, kGuardByte);
      const Bytes frame = TestFrame(n, 7);
      std::copy(frame.begin(), frame.end(), block.begin() + kGuard);
      crctest::ExportNamed(info.name)(block.data() + kGuard, static_cast<uint32_t>(n));
      CallExport(info.name, frame);
      for (size_t i = 0; i < kGuard; ++i) {
        ASSERT_EQ(block[i], kGuardByte) << info.name << " on " << n << " bytes";
        ASSERT_EQ(block[kGuard + n + i], kGuardByte) << info.name << " on " << n << " bytes";
      }
    }
  }
}

}  // namespace
