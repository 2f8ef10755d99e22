#include "crc/CrcTables.h"

#include "crc/BitOrder.h"

namespace vx::crc {
namespace {

// The register `index` placed in the top byte, shifted left eight times.
template <class Word>
Word MsbFirstEntry(uint8_t index, Word poly) {
  constexpr int kTopShift = sizeof(Word) * 8 - 8;
  constexpr Word kTopBit = Word{1} << (sizeof(Word) * 8 - 1);
  Word reg = static_cast<Word>(Word{index} << kTopShift);
  for (int bit = 0; bit < 8; ++bit) {
    reg = (reg & kTopBit) ? static_cast<Word>((reg << 1) ^ poly) : static_cast<Word>(reg << 1);
  }
  return reg;
}

Table16 BuildCrc16MsbFirst() {
  Table16 table{};
  for (int i = 0; i < 256; ++i) table[i] = MsbFirstEntry<uint16_t>(static_cast<uint8_t>(i), 0x1021);
  return table;
}

Table16 BuildCrc16Reflected() {
  Table16 table{};
  for (int i = 0; i < 256; ++i) {
    table[i] = Reflect16(MsbFirstEntry<uint16_t>(Reflect8(static_cast<uint8_t>(i)), 0x100B));
  }
  return table;
}

Table32 BuildCrc32MsbFirst() {
  Table32 table{};
  for (int i = 0; i < 256; ++i) table[i] = MsbFirstEntry<uint32_t>(static_cast<uint8_t>(i), 0x04C11DB7);
  return table;
}

SlicedTable32 BuildCrc32Reflected() {
  SlicedTable32 slices{};
  Table32& base = slices[0];
  for (int i = 0; i < 256; ++i) {
    base[i] = Reflect32(MsbFirstEntry<uint32_t>(Reflect8(static_cast<uint8_t>(i)), 0x04C11DB7));
  }
  for (int k = 1; k < kSliceCount; ++k) {
    for (int i = 0; i < 256; ++i) {
      const uint32_t previous = slices[k - 1][i];
      slices[k][i] = (previous >> 8) ^ base[previous & 0xFF];
    }
  }
  return slices;
}

Table32 BuildWiMedia() {
  Table32 table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t reg = i;
    for (int bit = 0; bit < 8; ++bit) reg = (reg & 1) ? (reg >> 1) ^ 0xEDB88320 : reg >> 1;
    table[i] = reg;
  }
  return table;
}

}  // namespace

// Function-local statics: the first caller builds, concurrent first callers wait for it.
const Table16& Crc16MsbFirstTable() {
  static const Table16 table = BuildCrc16MsbFirst();
  return table;
}

const Table16& Crc16ReflectedTable() {
  static const Table16 table = BuildCrc16Reflected();
  return table;
}

const Table32& Crc32MsbFirstTable() {
  static const Table32 table = BuildCrc32MsbFirst();
  return table;
}

const SlicedTable32& Crc32ReflectedTables() {
  static const SlicedTable32 tables = BuildCrc32Reflected();
  return tables;
}

const Table32& WiMediaTable() {
  static const Table32 table = BuildWiMedia();
  return table;
}

}  // namespace vx::crc
