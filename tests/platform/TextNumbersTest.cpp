// Every number-reading rule at its edges: what it skips, which signs and prefixes it takes,
// where it stops and what overflow and a stray character do.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "platform/TextNumbers.h"

namespace {

enum class Rule {
  StandardUnsigned10,
  StandardUnsigned16,
  StandardSigned10,
  StandardSigned16,
  CommandNumber,
  HexField,
  LeadingDecimal,
  WholeDecimal32,
  WholeDecimal64,
  WideWholeDecimal32,
};

const char* RuleName(Rule rule) {
  switch (rule) {
    case Rule::StandardUnsigned10:
      return "ReadStandardUnsigned base 10";
    case Rule::StandardUnsigned16:
      return "ReadStandardUnsigned base 16";
    case Rule::StandardSigned10:
      return "ReadStandardSigned base 10";
    case Rule::StandardSigned16:
      return "ReadStandardSigned base 16";
    case Rule::CommandNumber:
      return "ReadCommandNumber";
    case Rule::HexField:
      return "ReadHexField";
    case Rule::LeadingDecimal:
      return "ReadLeadingDecimal";
    case Rule::WholeDecimal32:
      return "ReadWholeDecimal int32";
    case Rule::WholeDecimal64:
      return "ReadWholeDecimal int64";
    case Rule::WideWholeDecimal32:
      return "ReadWholeDecimal wide int32";
  }
  return "?";
}

constexpr int64_t kUntouched = -99;

// The rule's answer; nullopt where it refuses the text (and must leave the value as it was).
std::optional<int64_t> Read(Rule rule, VxStringView text) {
  const std::string narrow = NarrowLowBytes(text);
  auto refusable = [](bool read, int64_t value) -> std::optional<int64_t> {
    if (!read) {
      EXPECT_EQ(value, kUntouched) << "a refused text changed the value";
      return std::nullopt;
    }
    return value;
  };
  switch (rule) {
    case Rule::StandardUnsigned10:
      return ReadStandardUnsigned(text, 10);
    case Rule::StandardUnsigned16:
      return ReadStandardUnsigned(text, 16);
    case Rule::StandardSigned10:
      return ReadStandardSigned(text);
    case Rule::StandardSigned16:
      return ReadStandardSigned(text, 16);
    case Rule::LeadingDecimal:
      return ReadLeadingDecimal(narrow);
    case Rule::CommandNumber: {
      int64_t value = kUntouched;
      const bool read = ReadCommandNumber(text, value);
      return refusable(read, value);
    }
    case Rule::HexField: {
      uint64_t value = static_cast<uint64_t>(kUntouched);
      const bool read = ReadHexField(text, value);
      return refusable(read, static_cast<int64_t>(value));
    }
    case Rule::WholeDecimal32: {
      int32_t value = kUntouched;
      const bool read = ReadWholeDecimal(narrow, value);
      return refusable(read, value);
    }
    case Rule::WholeDecimal64: {
      int64_t value = kUntouched;
      const bool read = ReadWholeDecimal(narrow, value);
      return refusable(read, value);
    }
    case Rule::WideWholeDecimal32: {
      int32_t value = kUntouched;
      const bool read = ReadWholeDecimal(text, value);
      return refusable(read, value);
    }
  }
  return std::nullopt;
}

struct ReadCase {
  Rule rule;
  const char16_t* text;
  std::optional<int64_t> expected;
};

constexpr int64_t kU32Max = std::numeric_limits<uint32_t>::max();
constexpr int64_t kI32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kI32Min = std::numeric_limits<int32_t>::min();
constexpr std::nullopt_t kRefused = std::nullopt;

const ReadCase kCases[] = {
    // The standard conversions: white space, a sign, digits up to the first other character.
    {Rule::StandardUnsigned10, u"12abc", 12},
    {Rule::StandardUnsigned10, u" \t7", 7},
    {Rule::StandardUnsigned10, u"\n\v\f\r7", 7},
    {Rule::StandardUnsigned10, u"+3", 3},
    {Rule::StandardUnsigned10, u"-1", kU32Max},
    {Rule::StandardUnsigned10, u"-2", 0xFFFFFFFE},
    {Rule::StandardUnsigned10, u"4294967295", kU32Max},
    {Rule::StandardUnsigned10, u"4294967296", kU32Max},
    {Rule::StandardUnsigned10, u"-4294967296", kU32Max},
    {Rule::StandardUnsigned10, u"99999999999999999999999", kU32Max},
    {Rule::StandardUnsigned10, u"x", 0},
    {Rule::StandardUnsigned10, u"", 0},
    {Rule::StandardUnsigned10, u"-", 0},
    {Rule::StandardUnsigned10, u"+-1", 0},
    {Rule::StandardUnsigned10, u"1 2", 1},
    {Rule::StandardUnsigned10, u"0x10", 0},
    {Rule::StandardUnsigned16, u"FF", 0xFF},
    {Rule::StandardUnsigned16, u"aB", 0xAB},
    {Rule::StandardUnsigned16, u"0x1F", 0x1F},
    {Rule::StandardUnsigned16, u"0X1f", 0x1F},
    {Rule::StandardUnsigned16, u"0x", 0},
    {Rule::StandardUnsigned16, u"0xG", 0},
    {Rule::StandardUnsigned16, u"G1", 0},
    {Rule::StandardUnsigned16, u"1G", 1},
    {Rule::StandardUnsigned16, u"-1", kU32Max},
    {Rule::StandardUnsigned16, u"FFFFFFFF", kU32Max},
    {Rule::StandardUnsigned16, u"100000000", kU32Max},
    {Rule::StandardSigned10, u"-5", -5},
    {Rule::StandardSigned10, u" 42 ", 42},
    {Rule::StandardSigned10, u"2147483647", kI32Max},
    {Rule::StandardSigned10, u"2147483648", kI32Max},
    {Rule::StandardSigned10, u"-2147483648", kI32Min},
    {Rule::StandardSigned10, u"-2147483649", kI32Min},
    {Rule::StandardSigned10, u"-99999999999", kI32Min},
    {Rule::StandardSigned10, u"abc", 0},
    {Rule::StandardSigned16, u"41", 0x41},
    {Rule::StandardSigned16, u" 0x41", 0x41},
    {Rule::StandardSigned16, u"-41", -0x41},
    {Rule::StandardSigned16, u"10FFFF", 0x10FFFF},
    {Rule::StandardSigned16, u"7FFFFFFF", kI32Max},
    {Rule::StandardSigned16, u"80000000", kI32Max},
    {Rule::StandardSigned16, u"4g", 4},
    // Command arguments: the whole text, with decimal, 0x hexadecimal and leading-0 octal.
    {Rule::CommandNumber, u"0", 0},
    {Rule::CommandNumber, u"42", 42},
    {Rule::CommandNumber, u" 42\t", 42},
    {Rule::CommandNumber, u"0x2A", 42},
    {Rule::CommandNumber, u"0X2a", 42},
    {Rule::CommandNumber, u"052", 42},
    {Rule::CommandNumber, u"-1", -1},
    {Rule::CommandNumber, u"+7", 7},
    {Rule::CommandNumber, u"-0x10", -16},
    {Rule::CommandNumber, u"4294967295", kU32Max},
    {Rule::CommandNumber, u"0xFFFFFFFF", kU32Max},
    {Rule::CommandNumber, u"037777777777", kU32Max},
    {Rule::CommandNumber, u"-4294967295", -kU32Max},
    {Rule::CommandNumber, u"4294967296", kRefused},
    {Rule::CommandNumber, u"0x100000000", kRefused},
    {Rule::CommandNumber, u"", kRefused},
    {Rule::CommandNumber, u" ", kRefused},
    {Rule::CommandNumber, u"08", kRefused},
    {Rule::CommandNumber, u"0x", kRefused},
    {Rule::CommandNumber, u"1.5", kRefused},
    {Rule::CommandNumber, u"--1", kRefused},
    {Rule::CommandNumber, u"1 2", kRefused},
    {Rule::CommandNumber, u"\n1", kRefused},
    // Hexadecimal fields: the whole text, an optional 0x, at most 16 digits.
    {Rule::HexField, u"1f", 0x1F},
    {Rule::HexField, u" 0x1F\t", 0x1F},
    {Rule::HexField, u"0", 0},
    {Rule::HexField, u"FFFFFFFFFFFFFFFF", -1},
    {Rule::HexField, u"0x0123456789abcdef", 0x0123456789ABCDEF},
    {Rule::HexField, u"10000000000000000", kRefused},
    {Rule::HexField, u"0x", kRefused},
    {Rule::HexField, u"", kRefused},
    {Rule::HexField, u"-1", kRefused},
    {Rule::HexField, u"1g", kRefused},
    {Rule::HexField, u"1 2", kRefused},
    // Numbers at the start of a command file's line.
    {Rule::LeadingDecimal, u"12", 12},
    {Rule::LeadingDecimal, u" \t12x", 12},
    {Rule::LeadingDecimal, u"", 0},
    {Rule::LeadingDecimal, u"x1", 0},
    {Rule::LeadingDecimal, u"-3", 0},
    {Rule::LeadingDecimal, u"+3", 0},
    {Rule::LeadingDecimal, u"\n5", 0},
    {Rule::LeadingDecimal, u"2147483647", kI32Max},
    {Rule::LeadingDecimal, u"2147483648", kI32Max},
    {Rule::LeadingDecimal, u"99999999999999999999999", kI32Max},
    // Whole decimal numbers: '-' or nothing, digits, and no more.
    {Rule::WholeDecimal32, u"0", 0},
    {Rule::WholeDecimal32, u"-0", 0},
    {Rule::WholeDecimal32, u"007", 7},
    {Rule::WholeDecimal32, u"-12", -12},
    {Rule::WholeDecimal32, u"2147483647", kI32Max},
    {Rule::WholeDecimal32, u"-2147483648", kI32Min},
    {Rule::WholeDecimal32, u"2147483648", kRefused},
    {Rule::WholeDecimal32, u"-2147483649", kRefused},
    {Rule::WholeDecimal32, u"+1", kRefused},
    {Rule::WholeDecimal32, u" 1", kRefused},
    {Rule::WholeDecimal32, u"1 ", kRefused},
    {Rule::WholeDecimal32, u"", kRefused},
    {Rule::WholeDecimal32, u"-", kRefused},
    {Rule::WholeDecimal32, u"0x10", kRefused},
    {Rule::WholeDecimal64, u"9223372036854775807", std::numeric_limits<int64_t>::max()},
    {Rule::WholeDecimal64, u"-9223372036854775808", std::numeric_limits<int64_t>::min()},
    {Rule::WholeDecimal64, u"9223372036854775808", kRefused},
    {Rule::WholeDecimal64, u"4294967296", 4294967296},
    {Rule::WideWholeDecimal32, u"-250", -250},
    {Rule::WideWholeDecimal32, u"1\u0661", kRefused},  // an Arabic-Indic digit is no digit here
    {Rule::WideWholeDecimal32, u"\u0131", kRefused},
};

TEST(TextNumbers, EveryRuleAtItsEdges) {
  for (const ReadCase& c : kCases) {
    SCOPED_TRACE(std::string(RuleName(c.rule)) + " of \"" + TextToUtf8(c.text) + "\"");
    EXPECT_EQ(Read(c.rule, c.text), c.expected);
  }
}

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
