#pragma once
// The lookup table families. Each is built on its first use, once per process even when
// several threads ask at the same time, and never changes afterwards.
#include <array>
#include <cstdint>

namespace vx::crc {

using Table16 = std::array<uint16_t, 256>;
using Table32 = std::array<uint32_t, 256>;

// Slice 0 is the byte table; slice k also carries the register across k further zero bytes,
// so sixteen bytes can be folded with sixteen lookups and one register update.
inline constexpr int kSliceCount = 16;
using SlicedTable32 = std::array<Table32, kSliceCount>;

const Table16& Crc16MsbFirstTable();   // poly 0x1021
const Table16& Crc16ReflectedTable();  // poly 0x100B
const Table32& Crc32MsbFirstTable();   // poly 0x04C11DB7
const SlicedTable32& Crc32ReflectedTables();
const Table32& WiMediaTable();

}  // namespace vx::crc
