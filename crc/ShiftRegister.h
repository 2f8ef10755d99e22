#pragma once
// The bit-serial CRC register of the bitwise checksums: each input bit is XORed with the
// register's top bit, the register shifts left, and the polynomial is applied on a one.
#include <array>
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

// The same register fed up to eight bits with one lookup, for the carry-less-multiply path's
// few bits around its kernels: the register's top bits meet the input bits and select the
// register those bits leave in a cleared one; the rest only shifts.
template <unsigned Width, uint32_t Poly>
class TableFeed {
  static_assert(Width >= 8);

 public:
  // The first `count` bits of `byte`, most significant first.
  static constexpr uint32_t FeedMsbFirst(uint32_t reg, uint8_t byte, int count = 8) {
    const uint32_t meeting = (reg >> (Width - count)) ^ (byte >> (8 - count));
    return ((reg << count) & kMask) ^ kTable[meeting];
  }

 private:
  static constexpr uint32_t kMask = static_cast<uint32_t>((uint64_t{1} << Width) - 1);

  static constexpr std::array<uint32_t, 256> kTable = [] {
    std::array<uint32_t, 256> table{};
    for (int v = 0; v < 256; ++v) {
      ShiftRegister<Width, Poly> reg(0);
      reg.FeedMsbFirst(static_cast<uint8_t>(v));
      table[v] = reg.value();
    }
    return table;
  }();
};

}  // namespace vx::crc
