#pragma once
// The bit-serial CRC register of the bitwise checksums: each input bit is XORed with the
// register's top bit, the register shifts left, and the polynomial is applied on a one.
#include <cstdint>

namespace vx::crc {

template <unsigned Width, uint32_t Poly>
class ShiftRegister {
 public:
  explicit constexpr ShiftRegister(uint32_t init) : value_(init & kMask) {}

  constexpr void Feed(bool bit) {
    const bool feedback = bit != (((value_ >> (Width - 1)) & 1) != 0);
    value_ = (value_ << 1) & kMask;
    if (feedback) value_ ^= Poly;
  }

  // The first `count` bits of `byte`, most significant first.
  constexpr void FeedMsbFirst(uint8_t byte, int count = 8) {
    for (int i = 0; i < count; ++i) Feed(((byte >> (7 - i)) & 1) != 0);
  }

  // The first `count` bits of `byte`, least significant first.
  constexpr void FeedLsbFirst(uint8_t byte, int count = 8) {
    for (int i = 0; i < count; ++i) Feed(((byte >> i) & 1) != 0);
  }

  constexpr void FeedWordMsbFirst(uint32_t word) {
    for (int i = 31; i >= 0; --i) Feed(((word >> i) & 1) != 0);
  }

  constexpr uint32_t value() const { return value_; }

 private:
  static constexpr uint32_t kMask = static_cast<uint32_t>((uint64_t{1} << Width) - 1);
  uint32_t value_;
};

}  // namespace vx::crc
