#include "platform/TextNumbers.h"

#include <charconv>
#include <limits>
#include <string>

namespace {

constexpr uint64_t kMaxUnsigned32 = std::numeric_limits<uint32_t>::max();

bool IsConversionSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

VxStringView TrimmedBlanks(VxStringView text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool HasHexPrefix(VxStringView text) {
  return text.size() >= 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X');
}

// The number as the standard conversions see it, its magnitude held at 2^32 once it passes
// 32 bits; `end` is where it stops.
struct ScannedNumber {
  bool negative = false;
  bool overflow = false;
  uint64_t magnitude = 0;
  size_t digits = 0;
  size_t end = 0;
};

ScannedNumber ScanStandard(VxStringView text, size_t i, int base) {
  ScannedNumber number;
  while (i < text.size() && IsConversionSpace(text[i])) ++i;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    number.negative = text[i] == u'-';
    ++i;
  }
  // "0x" is a prefix only when a hexadecimal digit follows; otherwise the number is the 0.
  if (base == 16 && HasHexPrefix(text.substr(i)) && i + 2 < text.size() && HexDigitValue(text[i + 2]) >= 0) {
    i += 2;
  }
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i]);
    if (digit < 0 || digit >= base) break;
    number.magnitude = number.magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    ++number.digits;
    if (number.magnitude > kMaxUnsigned32) {
      number.overflow = true;
      number.magnitude = kMaxUnsigned32 + 1;
    }
  }
  number.end = i;
  return number;
}

int32_t SaturatedSigned(const ScannedNumber& number) {
  constexpr uint64_t kMinMagnitude = uint64_t{1} << 31;
  if (number.negative) {
    return number.magnitude >= kMinMagnitude ? std::numeric_limits<int32_t>::min()
                                             : -static_cast<int32_t>(number.magnitude);
  }
  return number.magnitude >= kMinMagnitude ? std::numeric_limits<int32_t>::max()
                                           : static_cast<int32_t>(number.magnitude);
}

// Every character a digit of the base, at least one; false once the value passes `limit`.
bool ReadAllDigits(VxStringView digits, int base, uint64_t limit, uint64_t& value) {
  if (digits.empty()) return false;
  uint64_t result = 0;
  for (char16_t c : digits) {
    const int digit = DigitValue(c);
    if (digit < 0 || digit >= base) return false;
    if (result > (limit - static_cast<uint64_t>(digit)) / static_cast<uint64_t>(base)) return false;
    result = result * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
  }
  value = result;
  return true;
}

template <class Integer>
bool ReadWholeDecimalAs(std::string_view text, Integer& value) {
  Integer result{};
  const char* end = text.data() + text.size();
  const auto [last, status] = std::from_chars(text.data(), end, result);
  if (text.empty() || status != std::errc() || last != end) return false;
  value = result;
  return true;
}

}  // namespace

int DigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'z') return c - u'a' + 10;
  if (c >= u'A' && c <= u'Z') return c - u'A' + 10;
  return -1;
}

int HexDigitValue(char16_t c) {
  const int value = DigitValue(c);
  return value < 16 ? value : -1;
}

uint32_t ReadStandardUnsigned(VxStringView text, int base) {
  const ScannedNumber number = ScanStandard(text, 0, base);
  if (number.overflow) return std::numeric_limits<uint32_t>::max();
  const auto magnitude = static_cast<uint32_t>(number.magnitude);
  return number.negative ? 0u - magnitude : magnitude;
}

int32_t ReadStandardSigned(VxStringView text, int base) {
  return SaturatedSigned(ScanStandard(text, 0, base));
}

bool ReadFormattedDecimal(VxStringView text, size_t& at, int32_t& value) {
  const ScannedNumber number = ScanStandard(text, at, 10);
  if (number.digits == 0) return false;
  at = number.end;
  value = SaturatedSigned(number);
  return true;
}

bool ReadCommandNumber(VxStringView text, int64_t& value) {
  text = TrimmedBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) {
    negative = text.front() == u'-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (HasHexPrefix(text)) {
    base = 16;
    text.remove_prefix(2);
  } else if (text.size() > 1 && text.front() == u'0') {
    base = 8;
    text.remove_prefix(1);
  }
  uint64_t magnitude = 0;
  if (!ReadAllDigits(text, base, kMaxUnsigned32, magnitude)) return false;
  value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

bool ReadHexField(VxStringView text, uint64_t& value) {
  constexpr size_t kMaxDigits = 16;
  text = TrimmedBlanks(text);
  if (HasHexPrefix(text)) text.remove_prefix(2);
  if (text.size() > kMaxDigits) return false;
  return ReadAllDigits(text, 16, std::numeric_limits<uint64_t>::max(), value);
}

uint32_t ReadLeadingDecimal(std::string_view text) {
  constexpr uint64_t kLimit = std::numeric_limits<int32_t>::max();
  size_t i = 0;
  while (i < text.size() && IsBlank(static_cast<unsigned char>(text[i]))) ++i;
  uint64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + static_cast<uint64_t>(text[i] - '0');
    if (value > kLimit) return static_cast<uint32_t>(kLimit);
  }
  return static_cast<uint32_t>(value);
}

uint8_t ReadHexLowByte(std::string_view token) {
  if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) token.remove_prefix(2);
  uint8_t value = 0;
  for (char c : token) {
    const int digit = HexDigitValue(static_cast<unsigned char>(c));
    if (digit < 0) break;
    value = static_cast<uint8_t>(value << 4 | digit);
  }
  return value;
}

bool ReadWholeDecimal(std::string_view text, int32_t& value) { return ReadWholeDecimalAs(text, value); }

bool ReadWholeDecimal(std::string_view text, int64_t& value) { return ReadWholeDecimalAs(text, value); }

bool ReadWholeDecimal(VxStringView text, int32_t& value) {
  std::string narrow;
  narrow.reserve(text.size());
  for (char16_t c : text) {
    // Only ASCII can be part of a number; anything else makes the text no number.
    if (c > 0x7F) return false;
    narrow.push_back(static_cast<char>(c));
  }
  return ReadWholeDecimalAs(std::string_view(narrow), value);
}
