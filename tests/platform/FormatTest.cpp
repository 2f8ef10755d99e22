#include <gtest/gtest.h>

#include <cstdint>

#include "platform/Format.h"

TEST(FormatText, TheSystemsFormatStrings) {
  EXPECT_EQ(FormatText(u"Poke %02x %02x%02x", 0x10, 0x0A, 0xFF), u"Poke 10 0aff");
  EXPECT_EQ(FormatText(u"%d.%02d", 3, 7), u"3.07");
  EXPECT_EQ(FormatText(u"ModuleHandle%d", 2), u"ModuleHandle2");
  EXPECT_EQ(FormatText(u"Unsupported query: \"%s\"", VxString(u"getallsetup")),
            u"Unsupported query: \"getallsetup\"");
  EXPECT_EQ(FormatText(u"%s::/%s", VxString(u"a.chm"), u"topic.htm"), u"a.chm::/topic.htm");
  EXPECT_EQ(FormatText(u"{%08X-%04X-%04X-%02X%02X}", 0x5BB612DBu, 0x48AE, 0x4125, 0xB3, 0x17),
            u"{5BB612DB-48AE-4125-B317}");
  EXPECT_EQ(FormatText(u"%X %x", 0xABCu, 0xABCu), u"ABC abc");
  EXPECT_EQ(FormatText(u"%u", 4000000000u), u"4000000000");
  EXPECT_EQ(FormatText(u"%lu", 7ul), u"7");
  EXPECT_EQ(FormatText(u"%I64u", uint64_t{18446744073709551615ull}), u"18446744073709551615");
  EXPECT_EQ(FormatText(u"%I64x", uint64_t{0x123456789ABCull}), u"123456789abc");
  EXPECT_EQ(FormatText(u"%e", 1500.0), u"1.500000e+03");
  EXPECT_EQ(FormatText(u"100%%"), u"100%");
}

TEST(FormatText, ThirtyTwoBitSizesAsOnThePlatform) {
  EXPECT_EQ(FormatText(u"%u", -1), u"4294967295");
  EXPECT_EQ(FormatText(u"%x", -1), u"ffffffff");
  EXPECT_EQ(FormatText(u"%d", int64_t{0x100000005}), u"5");
  EXPECT_EQ(FormatText(u"%I64d", int64_t{-0x100000005}), u"-4294967301");
  EXPECT_EQ(FormatText(u"%02x", uint8_t{0xF}), u"0f");
}

TEST(FormatText, TextWidthPrecisionAndCharacters) {
  EXPECT_EQ(FormatText(u"[%5s]", u"ab"), u"[   ab]");
  EXPECT_EQ(FormatText(u"[%-5s]", u"ab"), u"[ab   ]");
  EXPECT_EQ(FormatText(u"[%.2s]", u"abcdef"), u"[ab]");
  EXPECT_EQ(FormatText(u"%c%c", u'O', 'k'), u"Ok");
  EXPECT_EQ(FormatText(u"%s", VxString(u"\u00e9\u20ac")), u"\u00e9\u20ac");
}

TEST(FormatText, MissingOrMismatchedArgumentsNeverCrash) {
  EXPECT_EQ(FormatText(u"a%db%sc"), u"abc");
  EXPECT_EQ(FormatText(u"%s", 5), u"");
  EXPECT_EQ(FormatText(u"%d", u"text"), u"");
  EXPECT_EQ(FormatText(u"%d", 1, 2, 3), u"1");
  EXPECT_EQ(FormatText(u"end %"), u"end %");
  EXPECT_EQ(FormatText(u"end %0"), u"end %0");
  EXPECT_EQ(FormatText(u"%*d", 4, 7), u"   7");
  EXPECT_EQ(FormatText(u"%k", 1), u"");
  EXPECT_EQ(FormatText(u"%300d", 1).size(), 300u);
}

struct FormatCase {
  const char16_t* expected;
  VxString formatted;
};

// A negative '*' width left-justifies; h and hh narrow the argument to 16 and 8 bits.
TEST(FormatText, StarWidthsAndNarrowSizes) {
  const FormatCase cases[] = {
      {u"7   |", FormatText(u"%*d|", -4, 7)},     {u"|  7|", FormatText(u"|%*d|", 3, 7)},
      {u"ab  |", FormatText(u"%*s|", -4, u"ab")}, {u"-1", FormatText(u"%hd", 0xFFFF)},
      {u"-1", FormatText(u"%hhd", 0xFF)},         {u"-32768", FormatText(u"%hd", 0x18000)},
      {u"65535", FormatText(u"%hu", -1)},         {u"ff", FormatText(u"%hhx", 0x1FF)},
      {u"127", FormatText(u"%hhd", 0x17F)},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(c.formatted, c.expected);
}
