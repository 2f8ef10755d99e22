#include "crc/CrcEngines.h"

#include "crc/BitOrder.h"
#include "crc/CrcPath.h"
#include "crc/CrcTables.h"

namespace vx::crc {
namespace {

uint32_t Crc32ReflectedByte(uint32_t reg, uint8_t byte, const Table32& table) {
  return (reg >> 8) ^ table[(reg ^ byte) & 0xFF];
}

// Four bytes of a sixteen-byte block, looked up in slices `top` down to `top` - 3.
uint32_t FoldWord(const SlicedTable32& t, int top, uint32_t word) {
  return (t[top][word & 0xFF] ^ t[top - 1][(word >> 8) & 0xFF]) ^
         (t[top - 2][(word >> 16) & 0xFF] ^ t[top - 3][word >> 24]);
}

// Sixteen bytes at once: the register is folded into the first four, and every byte is
// looked up in the slice that carries it across the bytes still to come after it. Only the
// first word depends on the register, so the other twelve lookups stay off its chain.
uint32_t Crc32ReflectedBlock(uint32_t reg, const uint8_t* p, const SlicedTable32& t) {
  const uint32_t rest = FoldWord(t, 11, LoadLittleEndian32(p + 4)) ^
                        FoldWord(t, 7, LoadLittleEndian32(p + 8)) ^
                        FoldWord(t, 3, LoadLittleEndian32(p + 12));
  return FoldWord(t, 15, LoadLittleEndian32(p) ^ reg) ^ rest;
}

}  // namespace

uint16_t Crc16Reflected(uint16_t init, std::span<const uint8_t> bytes) {
  if (FoldKernel fold = FastKernel(&FoldKernelSet::crc16Reflected, bytes.size())) {
    return static_cast<uint16_t>(fold(init, bytes.data(), bytes.size(), nullptr));
  }
  const Table16& table = Crc16ReflectedTable();
  uint16_t reg = init;
  for (uint8_t byte : bytes) reg = static_cast<uint16_t>((reg >> 8) ^ table[(reg ^ byte) & 0xFF]);
  return reg;
}

uint16_t Crc16MsbFirst(uint16_t init, std::span<const uint8_t> bytes) {
  if (FoldKernel fold = FastKernel(&FoldKernelSet::crc16MsbFirst, bytes.size())) {
    return static_cast<uint16_t>(fold(init, bytes.data(), bytes.size(), nullptr));
  }
  const Table16& table = Crc16MsbFirstTable();
  uint16_t reg = init;
  for (uint8_t byte : bytes) reg = static_cast<uint16_t>((reg << 8) ^ table[((reg >> 8) ^ byte) & 0xFF]);
  return reg;
}

uint32_t Crc32Reflected(uint32_t init, std::span<const uint8_t> bytes) {
  if (FoldKernel fold = FastKernel(&FoldKernelSet::crc32Reflected, bytes.size())) {
    return SwapBytes32(fold(init, bytes.data(), bytes.size(), nullptr));
  }
  const SlicedTable32& slices = Crc32ReflectedTables();
  const uint8_t* p = bytes.data();
  size_t left = bytes.size();
  uint32_t reg = init;
  for (; left >= kSliceCount; left -= kSliceCount, p += kSliceCount)
    reg = Crc32ReflectedBlock(reg, p, slices);
  for (; left > 0; --left, ++p) reg = Crc32ReflectedByte(reg, *p, slices[0]);
  return SwapBytes32(reg);
}

uint32_t Crc32MsbFirst(uint32_t init, std::span<const uint8_t> bytes) {
  const Table32& table = Crc32MsbFirstTable();
  uint32_t reg = init;
  for (uint8_t byte : bytes) reg = (reg << 8) ^ table[(reg >> 24) ^ byte];
  return reg;
}

}  // namespace vx::crc
