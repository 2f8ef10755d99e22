#pragma once
// A slow bit-by-bit CRC written from the textbook register model, independent of the
// library's tables and engines; the tests check it against published check values first.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace crctest {

using Bits = std::vector<bool>;

// Width, polynomial and start value of an MSB-first register fed one bit at a time.
uint64_t BitSerialCrc(unsigned width, uint64_t poly, uint64_t init, const Bits& bits);

// The first `count` bits of `byte` in the given order.
void AppendBits(Bits& bits, uint8_t byte, bool lsbFirst, int count = 8);

uint64_t ReflectBits(uint64_t value, unsigned width);

// The usual parameter model of a CRC catalogue entry.
struct CrcModel {
  unsigned width;
  uint64_t poly;
  uint64_t init;
  bool reflectIn;
  bool reflectOut;
  uint64_t xorOut;
};

uint64_t ModelCrc(const CrcModel& model, std::span<const uint8_t> bytes);

inline std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A reproducible pseudo-random frame.
std::vector<uint8_t> TestFrame(size_t size, uint32_t seed = 1);

uint32_t SwapBytes32(uint32_t value);
uint16_t SwapBytes16(uint16_t value);

}  // namespace crctest
