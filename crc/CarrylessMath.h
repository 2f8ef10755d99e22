#pragma once
// Polynomial arithmetic over GF(2) for the carry-less-multiply CRC path, all at compile
// time: every fold and reduction constant of a kernel is derived here from its polynomial.
//
// A polynomial is a bit mask, bit i the coefficient of x^i. A CRC polynomial P of degree 32
// is kept without its x^32 term, as a CRC catalogue writes it; a narrower CRC of width w
// with polynomial G runs as the 32-bit CRC with P = G * x^(32 - w).
//
// The kernels see a 128-bit block in one of two bit orders. MSB-first: bit i of the register
// is the coefficient of x^i. Reflected: bit i is the coefficient of x^(127 - i), so a 64-bit
// half holds its polynomial bit-reversed ("rev64"). The carry-less product of two rev64
// operands is the reversed product times x, so reflected constants carry one power of x less.
#include <cstdint>

namespace vx::crc::carryless {

// x^exponent mod (x^32 + poly).
constexpr uint32_t XPowerMod(unsigned exponent, uint32_t poly) {
  uint32_t remainder = 1;
  for (unsigned i = 0; i < exponent; ++i) {
    remainder = (remainder & 0x80000000u) != 0 ? (remainder << 1) ^ poly : remainder << 1;
  }
  return remainder;
}

// floor(x^64 / (x^32 + poly)), of degree 32: the Barrett reduction's quotient estimate.
constexpr uint64_t BarrettQuotient(uint32_t poly) {
  const uint64_t divisor = (uint64_t{1} << 32) | poly;
  // The 33 coefficients of the running remainder from x^degree down; the dividend's lower
  // coefficients are all zero.
  uint64_t window = uint64_t{1} << 32;
  uint64_t quotient = 0;
  for (int degree = 64; degree >= 32; --degree) {
    if (((window >> 32) & 1) != 0) {
      quotient |= uint64_t{1} << (degree - 32);
      window ^= divisor;
    }
    window <<= 1;
  }
  return quotient;
}

constexpr uint64_t Reverse64(uint64_t value) {
  uint64_t result = 0;
  for (int bit = 0; bit < 64; ++bit) result |= ((value >> bit) & 1) << (63 - bit);
  return result;
}

// A polynomial of degree at most 32 with x^i at bit 32 - i.
constexpr uint64_t Reverse33(uint64_t value) { return Reverse64(value) >> 31; }

// The two 64-bit multipliers that carry a 128-bit block `distance` bits further on, i.e.
// multiply it by x^distance modulo P: `low` multiplies the register's low half, `high`
// its high half.
struct FoldPair {
  uint64_t low;
  uint64_t high;
};

constexpr FoldPair MsbFirstFold(uint32_t poly, unsigned distance) {
  return {XPowerMod(distance, poly), XPowerMod(distance + 64, poly)};
}

// The low half holds the polynomial's high coefficients here, hence the swapped exponents.
constexpr FoldPair ReflectedFold(uint32_t poly, unsigned distance) {
  return {Reverse64(XPowerMod(distance + 63, poly)), Reverse64(XPowerMod(distance - 1, poly))};
}

// What turns the last 128-bit block into the CRC register: the 32-bit quarters of
// block * x^32 are carried down by x^128, x^96 and x^64 (the lowest one shifts), and the
// resulting 64-bit value is reduced with the Barrett quotient and the polynomial.
struct FinalReduction {
  uint64_t byX128;
  uint64_t byX96;
  uint64_t byX64;
  uint64_t quotient;
  uint64_t poly;  // with its x^32 term
};

constexpr FinalReduction MsbFirstFinal(uint32_t poly) {
  return {XPowerMod(128, poly), XPowerMod(96, poly), XPowerMod(64, poly), BarrettQuotient(poly),
          (uint64_t{1} << 32) | poly};
}

// Reflected quarters arrive as 32-bit reversed values (x^i at bit 31 - i); multipliers with
// x^i at bit 32 - i make their products land as 64-bit reversed values.
constexpr FinalReduction ReflectedFinal(uint32_t poly) {
  return {Reverse33(XPowerMod(128, poly)), Reverse33(XPowerMod(96, poly)), Reverse33(XPowerMod(64, poly)),
          Reverse33(BarrettQuotient(poly)), Reverse33((uint64_t{1} << 32) | poly)};
}

}  // namespace vx::crc::carryless
