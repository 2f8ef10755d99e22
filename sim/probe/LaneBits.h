#pragma once
// How the probe's per-half registers name physical lanes: one bit per lane of the low (0-7)
// or high (8-15) half at the position B(p mod 8).
#include <array>
#include <cstdint>

namespace sim::lane_bits {

inline constexpr std::array<uint8_t, 8> kBitPosition = {4, 0, 5, 1, 6, 2, 7, 3};

constexpr uint8_t BitOf(int lane) { return static_cast<uint8_t>(1u << kBitPosition[lane % 8]); }

// A half's register byte from a 16-bit lane mask (bit p = physical lane p).
constexpr uint8_t HalfByte(uint16_t lanes, bool high) {
  uint8_t byte = 0;
  for (int i = 0; i < 8; ++i) {
    if (lanes & (1u << (i + (high ? 8 : 0)))) byte |= BitOf(i);
  }
  return byte;
}

constexpr uint16_t LanesOf(uint8_t highByte, uint8_t lowByte) {
  uint16_t lanes = 0;
  for (int i = 0; i < 8; ++i) {
    if (lowByte & BitOf(i)) lanes |= static_cast<uint16_t>(1u << i);
    if (highByte & BitOf(i)) lanes |= static_cast<uint16_t>(1u << (i + 8));
  }
  return lanes;
}

}  // namespace sim::lane_bits
