#include "sim/probe/Eeprom93C.h"

namespace sim {
namespace {

constexpr uint16_t kStartBit = 0x400;

enum Opcode : uint8_t { Extended = 0, WriteWord = 1, ReadWord = 2, EraseWord = 3 };
// The two high address bits of an extended (opcode 0) command.
enum ExtendedCommand : uint8_t { DisableWrite = 0, WriteAll = 1, EraseAll = 2, EnableWrite = 3 };

}  // namespace

void Eeprom93C::Command(uint16_t word, uint64_t now, uint32_t programMs) {
  if ((word & 0xF800) != 0 || (word & kStartBit) == 0) return;  // not a command word
  const auto opcode = static_cast<uint8_t>((word >> 8) & 3);
  const auto address = static_cast<uint8_t>(word & 0xFF);
  pending_ = Pending::None;
  switch (opcode) {
    case ReadWord:
      readAddress_ = address;
      break;
    case WriteWord:
      pending_ = Pending::Word;
      pendingAddress_ = address;
      break;
    case EraseWord:
      Program(address, kErased, now, programMs);
      break;
    default:
      switch (address >> 6) {
        case EnableWrite:
          writeEnabled_ = true;
          break;
        case DisableWrite:
          writeEnabled_ = false;
          break;
        case EraseAll:
          Fill(kErased, now, programMs);
          break;
        case WriteAll:
          pending_ = Pending::All;
          break;
      }
      break;
  }
}

void Eeprom93C::WriteData(std::span<const uint8_t> bytes, uint64_t now, uint32_t programMs) {
  const Pending pending = pending_;
  pending_ = Pending::None;
  if (bytes.size() < 2) return;
  const auto value = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
  if (pending == Pending::Word) Program(pendingAddress_, value, now, programMs);
  if (pending == Pending::All) Fill(value, now, programMs);
}

std::vector<uint8_t> Eeprom93C::ReadData(size_t count) const {
  std::vector<uint8_t> bytes(count);
  for (size_t i = 0; i < count; ++i) {
    const uint16_t word = words_[static_cast<uint8_t>(readAddress_ + i / 2)];
    bytes[i] = static_cast<uint8_t>(i % 2 ? word >> 8 : word);
  }
  return bytes;
}

bool Eeprom93C::Program(uint8_t address, uint16_t value, uint64_t now, uint32_t programMs) {
  if (!writeEnabled_) return false;
  words_[address] = value;
  busyUntil_ = now + programMs;
  return true;
}

void Eeprom93C::Fill(uint16_t value, uint64_t now, uint32_t programMs) {
  if (!writeEnabled_) return;
  words_.fill(value);
  busyUntil_ = now + programMs;
}

void Eeprom93C::PowerOn() {
  writeEnabled_ = false;
  pending_ = Pending::None;
  readAddress_ = 0;
  busyUntil_ = 0;
}

}  // namespace sim
