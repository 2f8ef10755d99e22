/*
 * Converts typed text to numbers and bytes to hexadecimal text. Both parsers trim blanks and strip
 * any prefix themselves, then leave the digits to ParseDigits, which enforces the base and the
 * upper limit. On failure they return false and leave the caller's value unchanged.
 */
#include "model/NumberText.h"

#include "platform/Format.h"

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

VxStringView Trimmed(VxStringView text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

int DigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  // Larger than any base in use, so the one comparison with the base also rejects characters that
  // are not digits.
  return 99;
}

}  // namespace

int HexDigitValue(char16_t c) {
  const int value = DigitValue(c);
  return value < 16 ? value : -1;
}

namespace {

bool HasHexPrefix(VxStringView text) {
  return text.size() >= 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X');
}

// Every character a digit of the base; the value stays at most limit.
bool ParseDigits(VxStringView digits, int base, uint64_t limit, uint64_t& value) {
  if (digits.empty()) return false;
  uint64_t result = 0;
  for (char16_t c : digits) {
    const int digit = DigitValue(c);
    if (digit >= base) return false;
    result = result * base + digit;
    // Checked after each digit, so with a 32-bit limit the 64-bit result cannot wrap. With
    // UINT64_MAX it can never trigger; ParseHexText limits the length instead.
    if (result > limit) return false;
  }
  value = result;
  return true;
}

}  // namespace

bool ParseNumberText(VxStringView text, int64_t& value) {
  text = Trimmed(text);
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
  if (!ParseDigits(text, base, 0xFFFFFFFFull, magnitude)) return false;
  value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

bool ParseHexText(VxStringView text, uint64_t& value) {
  text = Trimmed(text);
  if (HasHexPrefix(text)) text.remove_prefix(2);
  // Sixteen digits fill 64 bits exactly. Leading zeros count too, so seventeen zeros are refused.
  if (text.size() > 16) return false;
  return ParseDigits(text, 16, UINT64_MAX, value);
}

VxString HexBytesLastToFirst(std::span<const uint8_t> bytes) {
  VxString text;
  // Bytes 0x34, 0x12 give "1234".
  for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) text += FormatText(u"%02x", *byte);
  return text;
}
