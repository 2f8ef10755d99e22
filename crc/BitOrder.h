#pragma once
// Bit and byte order helpers shared by the checksum families.
#include <array>
#include <cstdint>

namespace vx::crc {

// Bit reversal of a nibble; byte reversal uses it on both nibbles and swaps them.
inline constexpr std::array<uint8_t, 16> kNibbleReversal{0, 8, 4, 12, 2, 10, 6, 14,
                                                         1, 9, 5, 13, 3, 11, 7, 15};

constexpr uint8_t Reflect8(uint8_t value) {
  return static_cast<uint8_t>((kNibbleReversal[value & 0x0F] << 4) | kNibbleReversal[value >> 4]);
}

constexpr uint16_t Reflect16(uint16_t value) {
  return static_cast<uint16_t>((Reflect8(static_cast<uint8_t>(value)) << 8) |
                               Reflect8(static_cast<uint8_t>(value >> 8)));
}

constexpr uint32_t Reflect32(uint32_t value) {
  return (uint32_t{Reflect16(static_cast<uint16_t>(value))} << 16) |
         Reflect16(static_cast<uint16_t>(value >> 16));
}

// Reverses the bits inside each byte of the word but keeps the bytes where they are.
constexpr uint32_t ReflectEachByte(uint32_t value) {
  uint32_t result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    result |= uint32_t{Reflect8(static_cast<uint8_t>(value >> shift))} << shift;
  }
  return result;
}

constexpr uint16_t SwapBytes16(uint16_t value) { return static_cast<uint16_t>((value << 8) | (value >> 8)); }

constexpr uint32_t SwapBytes32(uint32_t value) {
  return (value << 24) | ((value << 8) & 0x00FF0000) | ((value >> 8) & 0x0000FF00) | (value >> 24);
}

constexpr uint8_t SwapNibbles(uint8_t value) { return static_cast<uint8_t>((value << 4) | (value >> 4)); }

inline uint16_t LoadLittleEndian16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

inline uint32_t LoadLittleEndian32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

}  // namespace vx::crc
