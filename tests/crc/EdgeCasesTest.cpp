// Which input bits each export looks at, and the relations that hold between exports.
#include <gtest/gtest.h>

#include <vector>

#include "crc/vxProtocols.h"
#include "tests/crc/ExportCalls.h"
#include "tests/crc/ReferenceCrc.h"

namespace {

using crctest::CallExport;
using crctest::TestFrame;

// Taking the vector by value lets the tests pass a braced list of bytes. The buffer after the call
// is dropped, so tests that look at rewritten bytes use CallExport directly.
uint32_t Result(const char* name, std::vector<uint8_t> frame) { return CallExport(name, frame).result; }

TEST(CANCRC15, SingleByteUsesItsThreeHighBitsOnly) {
  for (int byte = 0; byte < 256; ++byte) {
    ASSERT_EQ(Result("CANCRC15", {static_cast<uint8_t>(byte)}),
              Result("CANCRC15", {static_cast<uint8_t>(byte & 0xE0)}));
  }
  // Guards against the loop passing merely because the result is constant: 0x20 is the lowest of
  // the three bits and still has to count.
  EXPECT_NE(Result("CANCRC15", {0x20}), Result("CANCRC15", {0x00}));
}

TEST(CANCRC15, StreamBit14DecidesBetweenSevenAndThreeBitsOfTheLastByte) {
  // Bit 14 of the stream is the 0x02 bit of the second byte.
  const uint8_t flagSet = 0x02, flagClear = 0xFD;
  // With the flag set, seven bits count: 0xC4 and 0xC5 differ only in the eighth bit, 0xC4 and
  // 0xC6 in the seventh.
  EXPECT_EQ(Result("CANCRC15", {0x5A, flagSet, 0xC4}), Result("CANCRC15", {0x5A, flagSet, 0xC5}));
  EXPECT_NE(Result("CANCRC15", {0x5A, flagSet, 0xC4}), Result("CANCRC15", {0x5A, flagSet, 0xC6}));
  // 0xFD has every bit but the flag set, so no other bit of that byte can stand in for it. Three
  // bits of the last byte then count: 0xC0 and 0xDF differ in the low five, 0xE0 changes the
  // third.
  EXPECT_EQ(Result("CANCRC15", {0x5A, flagClear, 0xC0}), Result("CANCRC15", {0x5A, flagClear, 0xDF}));
  EXPECT_NE(Result("CANCRC15", {0x5A, flagClear, 0xC0}), Result("CANCRC15", {0x5A, flagClear, 0xE0}));
  // With two bytes the flag sits in the last byte itself: its own bit is the seventh used.
  EXPECT_EQ(Result("CANCRC15", {0x00, 0x02}), 0x4599u);
}

TEST(FlexRayCRC11, FourBytesUseEightEightFourAndFourBits) {
  const uint32_t base = Result("FlexRayCRC11", {0x12, 0x34, 0x50, 0x70});
  // The low halves of the last two bytes change and the result must not. The two checks after it
  // flip a bit that does count: the top one of byte 3, then the lowest one of byte 1.
  EXPECT_EQ(Result("FlexRayCRC11", {0x12, 0x34, 0x5F, 0x7F}), base);
  EXPECT_NE(Result("FlexRayCRC11", {0x12, 0x34, 0x50, 0xF0}), base);
  EXPECT_NE(Result("FlexRayCRC11", {0x12, 0x35, 0x50, 0x70}), base);
}

TEST(AdvancedSwitchingHeaderCRC, IgnoresTheRouteWithoutTurnPoolAndTheUnusedHighBits) {
  // The low seven bits of byte 3 are zero in 0x80, so bytes 4 to 7 stay out of the result whatever
  // they hold.
  const uint32_t unrouted = Result("AdvancedSwitchingHeaderCRC", {0, 0, 0x12, 0x80, 0, 0, 0, 0});
  EXPECT_EQ(Result("AdvancedSwitchingHeaderCRC", {0, 0, 0x12, 0x80, 0xDE, 0xAD, 0xBE, 0xEF}), unrouted);
  const uint32_t routed = Result("AdvancedSwitchingHeaderCRC", {0, 0x05, 0x12, 0x01, 0xDE, 0xAD, 0xBE, 0xEF});
  // Byte 0 and the upper five bits of byte 1 are set here (0x05 | 0xF8 = 0xFD) without effect.
  // With byte 3 at 0x01 the last four bytes do count, down to the lowest bit of byte 7.
  EXPECT_EQ(Result("AdvancedSwitchingHeaderCRC", {0xFF, 0xFD, 0x12, 0x01, 0xDE, 0xAD, 0xBE, 0xEF}), routed);
  EXPECT_NE(Result("AdvancedSwitchingHeaderCRC", {0, 0x05, 0x12, 0x01, 0xDE, 0xAD, 0xBE, 0xEE}), routed);
}

TEST(LinkCrc16, BothNamesAreOneFunction) {
  // Read back through volatile: clang folds a comparison of two declared functions' addresses
  // to false, alias or not.
  const volatile uintptr_t lcrc16 = reinterpret_cast<uintptr_t>(&PCIExpressLCRC16);
  const volatile uintptr_t infiniband16 = reinterpret_cast<uintptr_t>(&Infiniband16bCRC);
  EXPECT_EQ(lcrc16, infiniband16);
  const std::vector<uint8_t> frame = TestFrame(100);
  // This call goes through the table of linked exports, so it also covers what each name is bound
  // to there, which the address comparison does not.
  EXPECT_EQ(CallExport("PCIExpressLCRC16", frame).result, CallExport("Infiniband16bCRC", frame).result);
}

TEST(SASCRC32, AgreesWithTheLinkCrcOnWholeDwords) {
  for (size_t n = 4; n <= 256; n += 4) {
    const std::vector<uint8_t> frame = TestFrame(n, static_cast<uint32_t>(n));
    ASSERT_EQ(CallExport("SASCRC32", frame).result, CallExport("PCIExpressLCRC32", frame).result) << n;
  }
}

TEST(SerialATACRC32, PadsAShortLastDwordWithZeros) {
  for (size_t n = 1; n <= 40; ++n) {
    std::vector<uint8_t> frame = TestFrame(n, 5);
    const uint32_t unpadded = CallExport("SerialATACRC32", frame).result;
    // Rounds up to a multiple of four: 5 bytes become 8, while 8 stay 8. The unpadded result has
    // to be taken before this, as the frame is extended in place.
    frame.resize((n + 3) / 4 * 4, 0);
    ASSERT_EQ(CallExport("SerialATACRC32", frame).result, unpadded) << n;
  }
}

TEST(RapidIOCCITT, CountsTheFirstByteAsZero) {
  std::vector<uint8_t> frame = TestFrame(30);
  frame[0] = 0;
  const uint32_t withZero = CallExport("RapidIOCCITT", frame).result;
  frame[0] = 0xA7;
  const crctest::CallResult other = CallExport("RapidIOCCITT", frame);
  EXPECT_EQ(other.result, withZero);
  // The export clears the byte in the copy it was given; the local frame still holds 0xA7.
  EXPECT_EQ(other.buffer[0], 0);
  EXPECT_EQ(Result("RapidIOCCITT", {}), 0xFFFFu);
}

TEST(CSIXVerticalParity, ThreeBytesGiveZero) {
  // Two bytes, 12 34, give 0xEDCB in the small-frame table; with a third byte nothing of them
  // reaches the result.
  EXPECT_EQ(Result("CSIXVerticalParity", {0x12, 0x34, 0x56}), 0u);
}

}  // namespace
