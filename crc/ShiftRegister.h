#pragma once
// The bit-serial CRC register of the bitwise checksums: each input bit is XORed with the
// register's top bit, the register shifts left, and the polynomial is applied on a one.
#include <cstdint>

namespace vx::crc {

template <unsigned Width, uint32_t Poly>
class ShiftRegister {
 public:
  explicit constexpr ShiftRegister(uint32_t init) : value_(init & kMask) {}

  // The first `count` bits of `byte`, most significant first.
  constexpr void FeedMsbFirst(uint8_t byte, int count = 8) {
    uint32_t value = value_;
    for (int i = 0; i < count; ++i) value = Step(value, ((byte >> (7 - i)) & 1) != 0);
    value_ = value;
  }

  // The first `count` bits of `byte`, least significant first.
  constexpr void FeedLsbFirst(uint8_t byte, int count = 8) {
    uint32_t value = value_;
    for (int i = 0; i < count; ++i) value = Step(value, ((byte >> i) & 1) != 0);
    value_ = value;
  }

  constexpr void FeedWordMsbFirst(uint32_t word) {
    uint32_t value = value_;
    for (int i = 31; i >= 0; --i) value = Step(value, ((word >> i) & 1) != 0);
    value_ = value;
  }

  constexpr uint32_t value() const { return value_; }

 private:
  static constexpr uint32_t kMask = static_cast<uint32_t>((uint64_t{1} << Width) - 1);

  // The feeds step a local copy rather than the member: g++ 12 with -fsanitize=null or
  // alignment drops the feedback from the register's top bit when the member is stepped.
  static constexpr uint32_t Step(uint32_t value, bool bit) {
    const bool feedback = bit != (((value >> (Width - 1)) & 1) != 0);
    value = (value << 1) & kMask;
    return feedback ? value ^ Poly : value;
  }

  uint32_t value_;
};

}  // namespace vx::crc
