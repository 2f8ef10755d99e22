#pragma once
// What vxcrc checks of a frame against its export: the export's length limits, and the
// checksum field that a captured frame already carries where the export fixes its place.
#include <cstdint>
#include <span>
#include <string>

#include "crc/ExportList.h"

namespace vxcrc {

// Empty when the export computes on `count` bytes, else the line that says why not.
std::string OutsideLimits(const vx::crc::ExportInfo& info, uint32_t count);

// Whether the export's checksum field has a fixed place in the frame (--verify works for it).
constexpr bool HasFixedField(const vx::crc::ExportInfo& info) { return info.field.lastBytes > 0; }

// "InfinibandGlobalICRC32, ..." : the exports --verify works for.
std::string ExportsWithFixedField();

// The checksum the frame carries in its field, as the export returns it: the field's bytes
// most significant first, of the last byte the masked bits. The frame holds the field
// (OutsideLimits is empty).
uint32_t CarriedChecksum(const vx::crc::ChecksumField& field, std::span<const uint8_t> frame);

}  // namespace vxcrc
