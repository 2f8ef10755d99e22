#pragma once
// Decimal numbers in host texts ("SetProbeDelay" arguments, the configuration file).
#include <charconv>
#include <cstdint>
#include <string>

#include "platform/Text.h"

namespace sim {

// The whole text as a 32-bit decimal number, optionally negative; false for anything else.
inline bool ParseDecimal(VxStringView text, int32_t& value) {
  const std::string digits = TextToUtf8(text);
  const char* end = digits.data() + digits.size();
  const auto [last, status] = std::from_chars(digits.data(), end, value);
  return !digits.empty() && status == std::errc() && last == end;
}

}  // namespace sim
