/*
 * Answers questions about a frame from its export's table entry: whether the length is accepted,
 * which exports have a fixed checksum field, and what value that field carries.
 */
#include "tools/vxcrc/FrameCheck.h"

#include <bit>

namespace vxcrc {

std::string OutsideLimits(const vx::crc::ExportInfo& info, uint32_t count) {
  if (info.lengths.Accepts(count)) return {};
  return "a frame of " + std::to_string(count) + (count == 1 ? " byte" : " bytes") +
         " is outside the limits of " + std::string(info.name) + " (" + std::string(info.limits) + ")";
}

std::string ExportsWithFixedField() {
  std::string names;
  for (const vx::crc::ExportInfo& info : vx::crc::kExports) {
    if (!HasFixedField(info)) continue;
    if (!names.empty()) names += ", ";
    names += info.name;
  }
  return names;
}

uint32_t CarriedChecksum(const vx::crc::ChecksumField& field, std::span<const uint8_t> frame) {
  const std::span<const uint8_t> bytes = frame.last(field.lastBytes);
  uint32_t value = 0;
  // The last byte is left out here because the field may own only some of its bits. Bytes 12 34
  // with mask 0xF0 give 0x12 here, then 0x12 << 4 | 3 = 0x123.
  for (size_t i = 0; i + 1 < bytes.size(); ++i) value = value << 8 | bytes[i];
  const auto mask = static_cast<unsigned>(field.lastByteMask);
  const int shift = std::countr_zero(mask);
  return value << std::popcount(mask) | (bytes.back() & mask) >> shift;
}

}  // namespace vxcrc
