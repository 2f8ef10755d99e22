#pragma once
// Known answers of every export, from its entry in crc/ExportList.h. A change to the buffer
// is part of the answer for the exports that make one.
#include <array>
#include <cstdint>
#include <string_view>

#include "crc/ExportList.h"

namespace vx::crc {

struct CheckValue {
  std::string_view name;
  std::string_view input;
  uint32_t result;
  std::string_view bufferAfter;  // empty: the buffer must stay as it was
};

inline constexpr std::string_view kCheckDigits = "123456789";

inline constexpr std::array<CheckValue, kExports.size()> kCheckValues = [] {
  std::array<CheckValue, kExports.size()> values{};
  for (size_t i = 0; i < kExports.size(); ++i) {
    const KnownAnswer& answer = kExports[i].answer;
    values[i] = {kExports[i].name, answer.input, answer.result, answer.bufferAfter};
  }
  return values;
}();

}  // namespace vx::crc
