/*
 * Looks an export up by name among the linked ones and runs it on a fresh heap copy of the frame,
 * returning the 32-bit result together with the bytes as the call left them.
 */
#include "tests/crc/ExportCalls.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "crc/LinkedExports.h"

namespace crctest {

vx::crc::ExportFunction ExportNamed(std::string_view name) {
  for (const vx::crc::LinkedExport& linked : vx::crc::kLinkedExports) {
    if (linked.name == name) return linked.function;
  }
  throw std::invalid_argument("no export " + std::string(name));
}

CallResult CallExport(vx::crc::ExportFunction function, std::span<const uint8_t> frame) {
  // For an empty frame this is a zero-length array: the export gets a non-null pointer that it
  // must not read through.
  const auto copy = std::make_unique<uint8_t[]>(frame.size());
  std::copy(frame.begin(), frame.end(), copy.get());
  const uint32_t result = static_cast<uint32_t>(function(copy.get(), static_cast<uint32_t>(frame.size())));
  return {result, std::vector<uint8_t>(copy.get(), copy.get() + frame.size())};
}

CallResult CallExport(std::string_view name, std::span<const uint8_t> frame) {
  return CallExport(ExportNamed(name), frame);
}

}  // namespace crctest
