#include "crc/CrcEngines.h"

#include "crc/BitOrder.h"
#include "crc/CrcTables.h"

namespace vx::crc {
namespace {

uint32_t Crc32ReflectedByte(uint32_t reg, uint8_t byte, const Table32& table) {
  return (reg >> 8) ^ table[(reg ^ byte) & 0xFF];
}

// Sixteen bytes at once: the register is folded into the first four, and every byte is
// looked up in the slice that carries it across the bytes still to come after it.
uint32_t Crc32ReflectedBlock(uint32_t reg, const uint8_t* p, const SlicedTable32& t) {
  const uint32_t a = LoadLittleEndian32(p) ^ reg;
  const uint32_t b = LoadLittleEndian32(p + 4);
  const uint32_t c = LoadLittleEndian32(p + 8);
  const uint32_t d = LoadLittleEndian32(p + 12);
  return t[15][a & 0xFF] ^ t[14][(a >> 8) & 0xFF] ^ t[13][(a >> 16) & 0xFF] ^ t[12][a >> 24] ^
         t[11][b & 0xFF] ^ t[10][(b >> 8) & 0xFF] ^ t[9][(b >> 16) & 0xFF] ^ t[8][b >> 24] ^
         t[7][c & 0xFF] ^ t[6][(c >> 8) & 0xFF] ^ t[5][(c >> 16) & 0xFF] ^ t[4][c >> 24] ^
         t[3][d & 0xFF] ^ t[2][(d >> 8) & 0xFF] ^ t[1][(d >> 16) & 0xFF] ^ t[0][d >> 24];
}

}  // namespace

uint16_t Crc16Reflected(uint16_t init, std::span<const uint8_t> bytes) {
  const Table16& table = Crc16ReflectedTable();
  uint16_t reg = init;
  for (uint8_t byte : bytes) reg = static_cast<uint16_t>((reg >> 8) ^ table[(reg ^ byte) & 0xFF]);
  return reg;
}

uint16_t Crc16MsbFirst(uint16_t init, std::span<const uint8_t> bytes) {
  const Table16& table = Crc16MsbFirstTable();
  uint16_t reg = init;
  for (uint8_t byte : bytes) reg = static_cast<uint16_t>((reg << 8) ^ table[((reg >> 8) ^ byte) & 0xFF]);
  return reg;
}

uint32_t Crc32Reflected(uint32_t init, std::span<const uint8_t> bytes) {
  const SlicedTable32& slices = Crc32ReflectedTables();
  const uint8_t* p = bytes.data();
  size_t left = bytes.size();
  uint32_t reg = init;
  for (; left >= kSliceCount; left -= kSliceCount, p += kSliceCount) reg = Crc32ReflectedBlock(reg, p, slices);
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
