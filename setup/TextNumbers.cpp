/*
 * Turns document text into 32-bit integers without ever failing: text with no digits gives 0 and
 * values too large are clamped. Both public functions go through Scan, which yields sign,
 * magnitude and an overflow flag, and then apply their own rule for signs and limits.
 */
#include "setup/TextNumbers.h"

#include <limits>

namespace {

struct ScannedNumber {
  bool negative = false;
  bool overflow = false;  // beyond 32 bits
  uint64_t magnitude = 0;
};

bool IsSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

int DigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'z') return c - u'a' + 10;
  if (c >= u'A' && c <= u'Z') return c - u'A' + 10;
  // Larger than any base in use, so a character that is no digit ends the loop in Scan.
  return 99;
}

ScannedNumber Scan(VxStringView text, int base) {
  ScannedNumber number;
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    number.negative = text[i] == u'-';
    ++i;
  }
  // "0x" counts as a prefix only when a hexadecimal digit follows; otherwise it reads as 0.
  if (base == 16 && i + 2 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X') &&
      DigitValue(text[i + 2]) < 16) {
    i += 2;
  }
  for (; i < text.size() && DigitValue(text[i]) < base; ++i) {
    number.magnitude =
        number.magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(DigitValue(text[i]));
    if (number.magnitude > std::numeric_limits<uint32_t>::max()) {
      number.overflow = true;
      // Holding the magnitude at 2^32 keeps further digits from wrapping the 64-bit product, while
      // the value still tests as too large for either result type.
      number.magnitude = uint64_t{std::numeric_limits<uint32_t>::max()} + 1;
    }
  }
  return number;
}

}  // namespace

uint32_t TextToUnsigned(VxStringView text, int base) {
  const ScannedNumber number = Scan(text, base);
  // Overflow is tested before the sign, so "-5000000000" also gives 0xFFFFFFFF, whereas "-1" gets
  // there by wrapping.
  if (number.overflow) return std::numeric_limits<uint32_t>::max();
  const auto magnitude = static_cast<uint32_t>(number.magnitude);
  return number.negative ? 0u - magnitude : magnitude;
}

int32_t TextToSigned(VxStringView text) {
  const ScannedNumber number = Scan(text, 10);
  if (number.negative) {
    constexpr uint64_t kMinMagnitude = uint64_t{1} << 31;
    // The limit is answered directly because 2^31 doesn't fit an int32_t and couldn't be cast and
    // then negated. Overflowed magnitudes, held at 2^32, take the same branch.
    return number.magnitude >= kMinMagnitude ? std::numeric_limits<int32_t>::min()
                                             : -static_cast<int32_t>(number.magnitude);
  }
  return number.magnitude > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
             ? std::numeric_limits<int32_t>::max()
             : static_cast<int32_t>(number.magnitude);
}
