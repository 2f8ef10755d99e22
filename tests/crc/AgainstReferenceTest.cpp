// Every export against the test's bit-by-bit reference (and zlib for CRC-32) on frames of
// many lengths, so table contents, slicing and the tails after the last full block all count.
#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/crc/ExportCalls.h"
#include "tests/crc/ReferenceCrc.h"
#include "tests/support/RowNames.h"

namespace {

using namespace crctest;
using Frame = std::span<const uint8_t>;

constexpr CrcModel kIsoHdlc{32, 0x04C11DB7, 0xFFFFFFFF, true, true, 0xFFFFFFFF};

uint32_t LinkCrc32(Frame frame) { return SwapBytes32(static_cast<uint32_t>(ModelCrc(kIsoHdlc, frame))); }

uint32_t SerialAta(Frame frame) {
  std::vector<uint8_t> padded(frame.begin(), frame.end());
  padded.resize((padded.size() + 3) / 4 * 4, 0);
  for (size_t i = 0; i < padded.size(); i += 4) {
    std::swap(padded[i], padded[i + 3]);
    std::swap(padded[i + 1], padded[i + 2]);
  }
  return SwapBytes32(static_cast<uint32_t>(ModelCrc({32, 0x04C11DB7, 0x52325032, false, false, 0}, padded)));
}

uint32_t InfinibandVcrc(Frame frame) {
  return SwapBytes16(static_cast<uint16_t>(ModelCrc({16, 0x100B, 0xFFFF, true, true, 0xFFFF}, frame)));
}

uint32_t RapidIo(Frame frame) {
  std::vector<uint8_t> copy(frame.begin(), frame.end());
  if (!copy.empty()) copy[0] = 0;
  return static_cast<uint32_t>(ModelCrc({16, 0x1021, 0xFFFF, false, false, 0}, copy));
}

uint32_t Can(Frame frame) {
  if (frame.empty()) return 0;
  Bits bits;
  for (uint8_t byte : frame) AppendBits(bits, byte, false);
  const bool flag = bits.size() > 14 && bits[14];
  bits.resize(8 * (frame.size() - 1) + (flag ? 7 : 3));
  return static_cast<uint32_t>(BitSerialCrc(15, 0x4599, 0, bits));
}

uint32_t FlexRayHeader(Frame frame) {
  Bits bits;
  for (size_t i = 0; i < frame.size(); ++i) AppendBits(bits, frame[i], false, i < 2 ? 8 : 4);
  return static_cast<uint32_t>(BitSerialCrc(11, 0x385, 0x1A, bits));
}

uint32_t AdvancedSwitching(Frame h) {
  if (h.size() != 8) return 0;
  const bool routed = (h[3] & 0x7F) != 0;
  const uint8_t v[7] = {routed ? h[7] : uint8_t{0},
                        routed ? h[6] : uint8_t{0},
                        routed ? h[5] : uint8_t{0},
                        routed ? h[4] : uint8_t{0},
                        h[3],
                        h[2],
                        static_cast<uint8_t>(h[1] & 7)};
  Bits bits;
  for (uint8_t byte : v) AppendBits(bits, byte, true);
  bits.resize(51);
  return static_cast<uint32_t>(BitSerialCrc(7, 0x6D, 0x7F, bits));
}

uint32_t CsixParity(Frame frame) {
  if (frame.size() < 2 || frame.size() % 2 != 0) return 0;
  uint32_t bigEndianXor = 0;
  for (size_t i = 0; i < frame.size(); i += 2) bigEndianXor ^= (uint32_t{frame[i]} << 8) | frame[i + 1];
  return ~bigEndianXor & 0xFFFF;
}

// The DIP-4 as the XOR of the accumulator's four nibbles.
uint32_t Dip4(Frame frame) {
  std::vector<uint8_t> copy(frame.begin(), frame.end());
  copy.back() |= 0x0F;
  uint32_t accumulator = 0;
  for (size_t i = 0; i + 1 < copy.size(); i += 2) {
    const uint32_t word = copy[i] | (uint32_t{copy[i + 1]} << 8);
    const unsigned shift = (i / 2) % 16;
    accumulator ^= ((word << shift) | (word >> (16 - shift))) & 0xFFFF;
  }
  uint32_t nibbles = 0;
  for (int k = 0; k < 4; ++k) nibbles ^= (accumulator >> (4 * k)) & 0xF;
  return nibbles;
}

struct ReferenceCase {
  const char* name;
  std::function<uint32_t(Frame)> reference;
  std::function<bool(size_t)> handles;
};

bool Any(size_t) { return true; }

const ReferenceCase kCases[] = {
    {"PCIExpressLCRC32", LinkCrc32, Any},
    {"SASCRC32", LinkCrc32, [](size_t n) { return n > 0 && n % 4 == 0; }},
    {"SerialATACRC32", SerialAta, [](size_t n) { return n > 0; }},
    {"WiMediaCRC",
     [](Frame f) {
       return static_cast<uint32_t>(ModelCrc({32, 0x04C11DB7, 0xFFFFFFFF, false, true, 0xFFFFFFFF}, f));
     },
     Any},
    {"Infiniband16bCRC", InfinibandVcrc, Any},
    {"PCIExpressLCRC16", InfinibandVcrc, Any},
    {"RapidIOCCITT", RapidIo, Any},
    {"CANCRC15", Can, Any},
    {"FlexRayCRC11", FlexRayHeader, Any},
    {"FlexRayCRC24_A",
     [](Frame f) {
       return static_cast<uint32_t>(ModelCrc({24, 0x5D6DCB, 0xFEDCBA, false, false, 0}, f));
     },
     Any},
    {"FlexRayCRC24_B",
     [](Frame f) {
       return static_cast<uint32_t>(ModelCrc({24, 0x5D6DCB, 0xABCDEF, false, false, 0}, f));
     },
     Any},
    {"AdvancedSwitchingHeaderCRC", AdvancedSwitching, [](size_t n) { return n == 8; }},
    {"CSIXVerticalParity", CsixParity, Any},
    {"SPI42DIP4", Dip4, [](size_t n) { return n > 0; }},
};

std::vector<size_t> TestLengths() {
  std::vector<size_t> lengths;
  for (size_t n = 0; n <= 70; ++n) lengths.push_back(n);
  for (size_t n : {255, 256, 1500, 4099, 65535}) lengths.push_back(n);
  return lengths;
}

class AgainstReferenceTest : public testing::TestWithParam<ReferenceCase> {};

TEST_P(AgainstReferenceTest, AgreesOnEveryLengthItHandles) {
  const ReferenceCase& c = GetParam();
  for (size_t n : TestLengths()) {
    if (!c.handles(n)) continue;
    const uint32_t seeds = n > 4096 ? 1 : 3;
    for (uint32_t seed = 1; seed <= seeds; ++seed) {
      const std::vector<uint8_t> frame = TestFrame(n, seed);
      ASSERT_EQ(CallExport(c.name, frame).result, c.reference(frame)) << "length " << n << " seed " << seed;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Exports, AgainstReferenceTest, testing::ValuesIn(kCases),
                         NamedRow<&ReferenceCase::name>());

TEST(LinkCrc32, IsZlibsCrc32WithItsBytesReversed) {
  std::vector<size_t> lengths = TestLengths();
  lengths.push_back(size_t{1} << 20);
  for (size_t n : lengths) {
    const std::vector<uint8_t> frame = TestFrame(n, 9);
    const uint32_t zlibCrc = static_cast<uint32_t>(crc32(0, frame.data(), static_cast<uInt>(frame.size())));
    ASSERT_EQ(CallExport("PCIExpressLCRC32", frame).result, SwapBytes32(zlibCrc)) << "length " << n;
  }
}

// Small cases worked out by hand: rotation, the odd last byte and the forced DIP-4 field.
struct Dip4Case {
  std::vector<uint8_t> frame;
  uint32_t dip4;
};

TEST(SPI42DIP4, HandWorkedCases) {
  const Dip4Case cases[] = {
      {{0x12, 0x30}, 0xF},              // word 0x3F12, folded 0x2D
      {{0x12, 0x30, 0xA0}, 0x0},        // word 0x3012; the odd byte is outside every word
      {{0x01, 0x00, 0x00, 0x00}, 0xE},  // 0x0001 ^ (0x0F00 rotated by 1) = 0x1E01
      {{0x5A}, 0x0},                    // no word at all
  };
  for (const Dip4Case& c : cases) EXPECT_EQ(CallExport("SPI42DIP4", c.frame).result, c.dip4);
}

}  // namespace
