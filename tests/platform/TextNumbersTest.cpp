// Every number-reading rule at its edges: what it skips, which signs and prefixes it takes,
// where it stops and what overflow and a stray character do.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/TextNumbers.h"

namespace {

using Answer = std::optional<int64_t>;  // nullopt: the rule refuses the text

// Fits int32_t and int64_t alike. As uint64_t it is 18446744073709551517, which the cast back in
// kHexField turns into -99 again.
constexpr int64_t kUntouched = -99;

// A refused text must leave the caller's value as it was.
Answer Refusable(bool read, int64_t value) {
  // A successful read is not compared with kUntouched, so any value may be a proper answer.
  if (read) return value;
  EXPECT_EQ(value, kUntouched) << "a refused text changed the value";
  return std::nullopt;
}

// Adapts a narrow-text reader to the signature Rule needs. The Integer& in the pointer type
// selects which ReadWholeDecimal is meant, so the same name serves for 32 and 64 bits.
template <class Integer, bool (*Reader)(std::string_view, Integer&)>
Answer NarrowWhole(VxStringView text) {
  Integer value = kUntouched;
  // The read is a statement of its own because the order in which call arguments are evaluated is
  // unspecified: nested in the call below, value could be copied before the reader has set it.
  const bool read = Reader(NarrowLowBytes(text), value);
  return Refusable(read, value);
}

// Gives readers with different results and parameters one shape, so that a single table can hold
// cases for them all. The plain function pointer accepts only lambdas without captures.
struct Rule {
  const char* name;
  Answer (*read)(VxStringView text);
};

// Signs wrap but overflow saturates: "-1" gives 4294967295, while "-4294967296" is too large
// before its sign counts and gives 4294967295 too, not 0. The explicit Answer return type is
// needed for the lambda to convert to Rule's pointer type.
constexpr Rule kStandardUnsigned10{"ReadStandardUnsigned base 10",
                                   [](VxStringView t) -> Answer { return ReadStandardUnsigned(t, 10); }};
// The 0x prefix is optional and counts only with a digit behind it: "0xG" gives 0, the value of
// its leading zero.
constexpr Rule kStandardUnsigned16{"ReadStandardUnsigned base 16",
                                   [](VxStringView t) -> Answer { return ReadStandardUnsigned(t, 16); }};
constexpr Rule kStandardSigned10{"ReadStandardSigned base 10",
                                 [](VxStringView t) -> Answer { return ReadStandardSigned(t); }};
// Saturates at the signed limits instead of reusing the top bit: "80000000" gives 2147483647, not
// a negative number.
constexpr Rule kStandardSigned16{"ReadStandardSigned base 16",
                                 [](VxStringView t) -> Answer { return ReadStandardSigned(t, 16); }};
// Skips blanks and tabs but no line feed, and takes no sign, so "-3" and "\n5" both give 0.
// Overflow stops at the int32_t maximum.
constexpr Rule kLeadingDecimal{
    "ReadLeadingDecimal", [](VxStringView t) -> Answer { return ReadLeadingDecimal(NarrowLowBytes(t)); }};
// The limit applies to the magnitude, so answers run from -4294967295 to 4294967295 and need 64
// bits. A leading 0 means octal: "052" is 5 * 8 + 2 = 42, and "08" is refused because 8 is no
// octal digit.
constexpr Rule kCommandNumber{"ReadCommandNumber", [](VxStringView t) {
                                int64_t value = kUntouched;
                                const bool read = ReadCommandNumber(t, value);
                                return Refusable(read, value);
                              }};
// Answers are signed, so the largest field, sixteen F digits, appears in the table as -1.
constexpr Rule kHexField{"ReadHexField", [](VxStringView t) {
                           uint64_t value = static_cast<uint64_t>(kUntouched);
                           const bool read = ReadHexField(t, value);
                           return Refusable(read, static_cast<int64_t>(value));
                         }};
constexpr Rule kWholeDecimal32{"ReadWholeDecimal int32", &NarrowWhole<int32_t, &ReadWholeDecimal>};
constexpr Rule kWholeDecimal64{"ReadWholeDecimal int64", &NarrowWhole<int64_t, &ReadWholeDecimal>};
// Reads the 16-bit characters without narrowing them. The low byte of U+0131 is 0x31, the digit 1,
// so a reader that looked at low bytes alone would accept that letter as a number.
constexpr Rule kWideWholeDecimal32{"ReadWholeDecimal wide int32", [](VxStringView t) {
                                     int32_t value = kUntouched;
                                     const bool read = ReadWholeDecimal(t, value);
                                     return Refusable(read, value);
                                   }};

// Bits above the low eight are dropped, not refused: "123" gives 0x23. White space is not skipped,
// so " 1" gives 0.
constexpr Rule kHexLowByte{"ReadHexLowByte",
                           [](VxStringView t) -> Answer { return ReadHexLowByte(NarrowLowBytes(t)); }};
// The value and where the field ends, as value * 100 + end (the cases keep both small).
constexpr Rule kFormattedDecimal{"ReadFormattedDecimal from 1", [](VxStringView t) {
                                   // Starting at the second character shows that the reader
                                   // honours the position it is given: "12" reads only the 2 and
                                   // ends at 2, which gives 2 * 100 + 2 = 202.
                                   size_t at = 1;
                                   int32_t value = kUntouched;
                                   const bool read = ReadFormattedDecimal(t, at, value);
                                   EXPECT_TRUE(read || at == 1) << "a refused field moved the position";
                                   // Widening to int64_t comes before the multiplication, so value
                                   // * 100 cannot overflow int32_t. A refused field passes the
                                   // bare value instead, because Refusable compares it with
                                   // kUntouched.
                                   return Refusable(
                                       read, read ? int64_t{value} * 100 + static_cast<int64_t>(at) : value);
                                 }};

// The reference is to one of the constants above, which live as long as the program. The text is a
// zero-terminated pointer, so a case cannot contain a zero character.
struct ReadCase {
  const Rule& rule;
  const char16_t* text;
  Answer expected;
};

constexpr int64_t kU32Max = std::numeric_limits<uint32_t>::max();
constexpr int64_t kI32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kI32Min = std::numeric_limits<int32_t>::min();
constexpr std::nullopt_t kRefused = std::nullopt;

// An expected 0 and kRefused are different outcomes. The standard, leading-decimal and low-byte
// rules answer 0 when they find no number; the others refuse such text. To add a case, pick the
// rule constant and give the answer in that rule's own encoding, as for kFormattedDecimal and
// kHexField.
const ReadCase kCases[] = {
    // The standard conversions: white space, a sign, digits up to the first other character.
    {kStandardUnsigned10, u"12abc", 12},
    {kStandardUnsigned10, u" \t7", 7},
    {kStandardUnsigned10, u"\n\v\f\r7", 7},
    {kStandardUnsigned10, u"+3", 3},
    {kStandardUnsigned10, u"-1", kU32Max},
    {kStandardUnsigned10, u"-2", 0xFFFFFFFE},
    {kStandardUnsigned10, u"4294967295", kU32Max},
    {kStandardUnsigned10, u"4294967296", kU32Max},
    {kStandardUnsigned10, u"-4294967296", kU32Max},
    {kStandardUnsigned10, u"99999999999999999999999", kU32Max},
    {kStandardUnsigned10, u"x", 0},
    {kStandardUnsigned10, u"", 0},
    {kStandardUnsigned10, u"-", 0},
    {kStandardUnsigned10, u"+-1", 0},
    {kStandardUnsigned10, u"1 2", 1},
    {kStandardUnsigned10, u"0x10", 0},
    {kStandardUnsigned16, u"FF", 0xFF},
    {kStandardUnsigned16, u"aB", 0xAB},
    {kStandardUnsigned16, u"0x1F", 0x1F},
    {kStandardUnsigned16, u"0X1f", 0x1F},
    {kStandardUnsigned16, u"0x", 0},
    {kStandardUnsigned16, u"0xG", 0},
    {kStandardUnsigned16, u"G1", 0},
    {kStandardUnsigned16, u"1G", 1},
    {kStandardUnsigned16, u"-1", kU32Max},
    {kStandardUnsigned16, u"FFFFFFFF", kU32Max},
    {kStandardUnsigned16, u"100000000", kU32Max},
    {kStandardSigned10, u"-5", -5},
    {kStandardSigned10, u" 42 ", 42},
    {kStandardSigned10, u"2147483647", kI32Max},
    {kStandardSigned10, u"2147483648", kI32Max},
    {kStandardSigned10, u"-2147483648", kI32Min},
    {kStandardSigned10, u"-2147483649", kI32Min},
    {kStandardSigned10, u"-99999999999", kI32Min},
    {kStandardSigned10, u"abc", 0},
    {kStandardSigned16, u"41", 0x41},
    {kStandardSigned16, u" 0x41", 0x41},
    {kStandardSigned16, u"-41", -0x41},
    {kStandardSigned16, u"10FFFF", 0x10FFFF},
    {kStandardSigned16, u"7FFFFFFF", kI32Max},
    {kStandardSigned16, u"80000000", kI32Max},
    {kStandardSigned16, u"4g", 4},
    // "%d" fields, read from the second character on; the answer is value * 100 + end.
    {kFormattedDecimal, u"x12", 1203},
    {kFormattedDecimal, u"x \t-7.", 0 - 7 * 100 + 5},
    {kFormattedDecimal, u"x+5x", 503},
    {kFormattedDecimal, u"x\n\r9", 904},
    {kFormattedDecimal, u"x", kRefused},
    {kFormattedDecimal, u"x ", kRefused},
    {kFormattedDecimal, u"x-", kRefused},
    {kFormattedDecimal, u"x.5", kRefused},
    {kFormattedDecimal, u"12", 202},
    // Command arguments: the whole text, with decimal, 0x hexadecimal and leading-0 octal.
    {kCommandNumber, u"0", 0},
    {kCommandNumber, u"42", 42},
    {kCommandNumber, u" 42\t", 42},
    {kCommandNumber, u"0x2A", 42},
    {kCommandNumber, u"0X2a", 42},
    {kCommandNumber, u"052", 42},
    {kCommandNumber, u"-1", -1},
    {kCommandNumber, u"+7", 7},
    {kCommandNumber, u"-0x10", -16},
    {kCommandNumber, u"4294967295", kU32Max},
    {kCommandNumber, u"0xFFFFFFFF", kU32Max},
    {kCommandNumber, u"037777777777", kU32Max},
    {kCommandNumber, u"-4294967295", -kU32Max},
    {kCommandNumber, u"4294967296", kRefused},
    {kCommandNumber, u"0x100000000", kRefused},
    {kCommandNumber, u"", kRefused},
    {kCommandNumber, u" ", kRefused},
    {kCommandNumber, u"08", kRefused},
    {kCommandNumber, u"0x", kRefused},
    {kCommandNumber, u"1.5", kRefused},
    {kCommandNumber, u"--1", kRefused},
    {kCommandNumber, u"1 2", kRefused},
    {kCommandNumber, u"\n1", kRefused},
    // Hexadecimal fields: the whole text, an optional 0x, at most 16 digits.
    {kHexField, u"1f", 0x1F},
    {kHexField, u" 0x1F\t", 0x1F},
    {kHexField, u"0", 0},
    {kHexField, u"FFFFFFFFFFFFFFFF", -1},
    {kHexField, u"0x0123456789abcdef", 0x0123456789ABCDEF},
    {kHexField, u"10000000000000000", kRefused},
    {kHexField, u"0x", kRefused},
    {kHexField, u"", kRefused},
    {kHexField, u"-1", kRefused},
    {kHexField, u"1g", kRefused},
    {kHexField, u"1 2", kRefused},
    // Numbers at the start of a command file's line.
    {kLeadingDecimal, u"12", 12},
    {kLeadingDecimal, u" \t12x", 12},
    {kLeadingDecimal, u"", 0},
    {kLeadingDecimal, u"x1", 0},
    {kLeadingDecimal, u"-3", 0},
    {kLeadingDecimal, u"+3", 0},
    {kLeadingDecimal, u"\n5", 0},
    {kLeadingDecimal, u"2147483647", kI32Max},
    {kLeadingDecimal, u"2147483648", kI32Max},
    {kLeadingDecimal, u"99999999999999999999999", kI32Max},
    // Stimulus tokens: hexadecimal as far as it reads, the low 8 bits kept.
    {kHexLowByte, u"A5", 0xA5},
    {kHexLowByte, u"0x5a", 0x5A},
    {kHexLowByte, u"0x", 0},
    {kHexLowByte, u"123", 0x23},
    {kHexLowByte, u"0x1FFg7", 0xFF},
    {kHexLowByte, u"g1", 0},
    {kHexLowByte, u"", 0},
    {kHexLowByte, u" 1", 0},
    // Whole decimal numbers: '-' or nothing, digits, and no more.
    {kWholeDecimal32, u"0", 0},
    {kWholeDecimal32, u"-0", 0},
    {kWholeDecimal32, u"007", 7},
    {kWholeDecimal32, u"-12", -12},
    {kWholeDecimal32, u"2147483647", kI32Max},
    {kWholeDecimal32, u"-2147483648", kI32Min},
    {kWholeDecimal32, u"2147483648", kRefused},
    {kWholeDecimal32, u"-2147483649", kRefused},
    {kWholeDecimal32, u"+1", kRefused},
    {kWholeDecimal32, u" 1", kRefused},
    {kWholeDecimal32, u"1 ", kRefused},
    {kWholeDecimal32, u"", kRefused},
    {kWholeDecimal32, u"-", kRefused},
    {kWholeDecimal32, u"0x10", kRefused},
    {kWholeDecimal64, u"9223372036854775807", std::numeric_limits<int64_t>::max()},
    {kWholeDecimal64, u"-9223372036854775808", std::numeric_limits<int64_t>::min()},
    {kWholeDecimal64, u"9223372036854775808", kRefused},
    {kWholeDecimal64, u"4294967296", 4294967296},
    {kWideWholeDecimal32, u"-250", -250},
    {kWideWholeDecimal32, u"1\u0661", kRefused},  // an Arabic-Indic digit is no digit here
    {kWideWholeDecimal32, u"\u0131", kRefused},
};

TEST(TextNumbers, EveryRuleAtItsEdges) {
  for (const ReadCase& c : kCases) {
    // The trace lasts for one pass of the loop, so it also labels failures raised inside Refusable
    // and kFormattedDecimal, which do not know the rule or the text.
    SCOPED_TRACE(std::string(c.rule.name) + " of \"" + TextToUtf8(c.text) + "\"");
    // An empty optional equals no number, not even 0, so a refusal cannot pass for a zero.
    EXPECT_EQ(c.rule.read(c.text), c.expected);
  }
}

// Letters count on to 35 for DigitValue, while HexDigitValue gives -1 from g on. The punctuation
// cases are the direct neighbours of the ranges 0-9, A-Z and a-z, where a comparison off by one
// would show; U+FF10, the full-width zero, is no digit here.
TEST(TextNumbers, DigitValues) {
  const struct {
    char16_t c;
    int digit;
    int hex;
  } cases[] = {
      {u'0', 0, 0},   {u'9', 9, 9},   {u'a', 10, 10}, {u'F', 15, 15}, {u'g', 16, -1},
      {u'z', 35, -1}, {u'Z', 35, -1}, {u'/', -1, -1}, {u':', -1, -1}, {u'@', -1, -1},
      {u'[', -1, -1}, {u'`', -1, -1}, {u'{', -1, -1}, {u' ', -1, -1}, {u'\uFF10', -1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DigitValue(c.c), c.digit) << static_cast<int>(c.c);
    EXPECT_EQ(HexDigitValue(c.c), c.hex) << static_cast<int>(c.c);
  }
}

}  // namespace
