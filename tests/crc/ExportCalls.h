#pragma once
// The library's exports as linked into the test, called on exact-size copies of a frame so
// that the sanitizer sees any access past its end.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "crc/ExportList.h"

namespace crctest {

vx::crc::ExportFunction ExportNamed(std::string_view name);

struct CallResult {
  uint32_t result;
  std::vector<uint8_t> buffer;  // the frame after the call
};

CallResult CallExport(vx::crc::ExportFunction function, std::span<const uint8_t> frame);
CallResult CallExport(std::string_view name, std::span<const uint8_t> frame);

}  // namespace crctest
