/*
 * Computes CRCs one bit at a time, as a reference that is slow but easy to follow. ModelCrc turns
 * bytes into a bit sequence in the model's input order, runs it through the shift register, then
 * reflects the result if asked and applies the final XOR last. The frame generator and byte swaps
 * beside it keep no state between calls.
 */
#include "tests/crc/ReferenceCrc.h"

namespace crctest {

// The width must be from 1 to 63, as a shift by 64 is undefined. The polynomial omits its top term
// and must fit the width, since nothing masks the register after the XOR.
uint64_t BitSerialCrc(unsigned width, uint64_t poly, uint64_t init, const Bits& bits) {
  const uint64_t mask = (uint64_t{1} << width) - 1;
  uint64_t reg = init & mask;
  for (bool bit : bits) {
    const bool top = ((reg >> (width - 1)) & 1) != 0;
    reg = (reg << 1) & mask;
    if (top != bit) reg ^= poly;
  }
  return reg;
}

void AppendBits(Bits& bits, uint8_t byte, bool lsbFirst, int count) {
  for (int i = 0; i < count; ++i) bits.push_back(((byte >> (lsbFirst ? i : 7 - i)) & 1) != 0);
}

// Bit i moves to width - 1 - i: 0b0011 at width 4 becomes 0b1100.
uint64_t ReflectBits(uint64_t value, unsigned width) {
  uint64_t result = 0;
  for (unsigned i = 0; i < width; ++i) {
    if ((value >> i) & 1) result |= uint64_t{1} << (width - 1 - i);
  }
  return result;
}

uint64_t ModelCrc(const CrcModel& model, std::span<const uint8_t> bytes) {
  Bits bits;
  for (uint8_t byte : bytes) AppendBits(bits, byte, model.reflectIn);
  uint64_t reg = BitSerialCrc(model.width, model.poly, model.init, bits);
  if (model.reflectOut) reg = ReflectBits(reg, model.width);
  return reg ^ model.xorOut;
}

std::vector<uint8_t> TestFrame(size_t size, uint32_t seed) {
  std::vector<uint8_t> frame(size);
  // A xorshift state of zero would stay zero; the added constant keeps seed 0 from starting there.
  uint32_t state = seed * 2654435761u + 12345;
  for (uint8_t& byte : frame) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    byte = static_cast<uint8_t>(state >> 11);
  }
  return frame;
}

uint32_t SwapBytes32(uint32_t value) {
  return (value >> 24) | ((value >> 8) & 0xFF00) | ((value << 8) & 0xFF0000) | (value << 24);
}

uint16_t SwapBytes16(uint16_t value) { return static_cast<uint16_t>((value >> 8) | (value << 8)); }

}  // namespace crctest
