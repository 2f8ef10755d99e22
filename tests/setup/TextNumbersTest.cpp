/*
 * Pins down how TextToUnsigned and TextToSigned read numbers from UTF-16 text, the unsigned one
 * through a table in bases 10 and 16, the signed one by checks around the 32-bit limits.
 */
#include <gtest/gtest.h>

#include <limits>

#include "setup/TextNumbers.h"

namespace {

struct UnsignedCase {
  const char16_t* text;
  int base;
  uint32_t value;
};

// Reading stops at the first character that is not a digit of the base, and no digits give 0. A
// minus wraps, so -1 becomes 0xFFFFFFFF, while a value that is too large, such as 4294967296,
// stops at that same maximum.
constexpr UnsignedCase kUnsignedCases[] = {
    {u"12abc", 10, 12},
    {u" \t7", 10, 7},
    {u"+3", 10, 3},
    {u"-1", 10, 0xFFFFFFFFu},
    {u"-2", 10, 0xFFFFFFFEu},
    {u"4294967295", 10, 0xFFFFFFFFu},
    {u"4294967296", 10, 0xFFFFFFFFu},
    {u"99999999999999999999999", 10, 0xFFFFFFFFu},
    {u"x", 10, 0},
    {u"", 10, 0},
    {u"-", 10, 0},
    {u"FF", 16, 0xFF},
    {u"aB", 16, 0xAB},
    {u"0x1F", 16, 0x1F},
    {u"0x", 16, 0},
    {u"0xG", 16, 0},
    {u"G1", 16, 0},
    {u"1G", 16, 1},
    {u"-1", 16, 0xFFFFFFFFu},
};

TEST(TextNumbers, UnsignedLikeThePlatformConversion) {
  for (const auto& c : kUnsignedCases) {
    EXPECT_EQ(TextToUnsigned(c.text, c.base), c.value) << TextToUtf8(c.text) << " base " << c.base;
  }
}

TEST(TextNumbers, SignedClampsToItsLimits) {
  EXPECT_EQ(TextToSigned(u"-5"), -5);
  EXPECT_EQ(TextToSigned(u" 42 "), 42);
  EXPECT_EQ(TextToSigned(u"2147483647"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(TextToSigned(u"2147483648"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(TextToSigned(u"-2147483648"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(TextToSigned(u"-99999999999"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(TextToSigned(u"abc"), 0);
}

}  // namespace
