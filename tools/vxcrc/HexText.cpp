#include "tools/vxcrc/HexText.h"

#include <cctype>

#include "platform/TextNumbers.h"

namespace vxcrc {
namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string Printable(char c) {
  if (std::isprint(static_cast<unsigned char>(c))) return std::string("'") + c + "'";
  static constexpr char kDigits[] = "0123456789abcdef";
  const auto byte = static_cast<unsigned char>(c);
  return std::string("byte 0x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
}

}  // namespace

std::optional<std::vector<uint8_t>> ParseHex(std::string_view text, std::string& error) {
  std::vector<uint8_t> bytes;
  int pendingHigh = -1;  // first digit of a byte, waiting for its second
  for (size_t i = 0; i < text.size(); ++i) {
    const int digit = HexDigitValue(static_cast<unsigned char>(text[i]));
    if (digit < 0 && !IsSpace(text[i])) {
      error =
          "bad hex: " + Printable(text[i]) + " at position " + std::to_string(i + 1) + " is not a hex digit";
      return std::nullopt;
    }
    if (digit < 0 && pendingHigh >= 0) {
      error =
          "bad hex: the digit at position " + std::to_string(i) + " is half a byte (two digits make a byte)";
      return std::nullopt;
    }
    if (digit < 0) continue;
    if (pendingHigh < 0) {
      pendingHigh = digit;
    } else {
      bytes.push_back(static_cast<uint8_t>(pendingHigh * 16 + digit));
      pendingHigh = -1;
    }
  }
  if (pendingHigh >= 0) {
    error = "bad hex: the last digit is half a byte (two digits make a byte)";
    return std::nullopt;
  }
  return bytes;
}

std::string FormatHexBytes(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (uint8_t byte : bytes) {
    if (!text.empty()) text += ' ';
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

std::string FormatResult(uint32_t value, int bits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const int digits = bits > 4 ? (bits + 3) / 4 : 1;
  std::string text = "0x";
  for (int d = digits - 1; d >= 0; --d) text += kDigits[(value >> (4 * d)) & 0xF];
  return text;
}

}  // namespace vxcrc
