#pragma once
// The probe's serial EEPROM: 256 words of 16 bits behind the Microwire command words of the
// 93C series (start bit 0x400, two opcode bits, eight address bits), written into register 20;
// the data goes through register 14. Reads return consecutive words from the address of the
// last read command, so every block read after one command starts at that address again.
// A word being programmed keeps the ready bit clear for the program time; commands that
// arrive meanwhile are carried out all the same.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace sim {

class Eeprom93C {
 public:
  static constexpr uint16_t kErased = 0xFFFF;

  Eeprom93C() { words_.fill(kErased); }

  void Command(uint16_t word, uint64_t now, uint32_t programMs);
  void WriteData(std::span<const uint8_t> bytes, uint64_t now, uint32_t programMs);
  std::vector<uint8_t> ReadData(size_t count) const;
  bool Ready(uint64_t now) const { return now >= busyUntil_; }

  // Programs one word when writing is enabled (the identifier register stores through here).
  bool Program(uint8_t address, uint16_t value, uint64_t now, uint32_t programMs);

  uint16_t Word(uint8_t address) const { return words_[address]; }
  void SetWord(uint8_t address, uint16_t value) { words_[address] = value; }
  bool WriteEnabled() const { return writeEnabled_; }
  void PowerOn();

 private:
  enum class Pending { None, Word, All };

  void Fill(uint16_t value, uint64_t now, uint32_t programMs);

  std::array<uint16_t, 256> words_;
  bool writeEnabled_ = false;
  Pending pending_ = Pending::None;
  uint8_t pendingAddress_ = 0;
  uint8_t readAddress_ = 0;
  uint64_t busyUntil_ = 0;
};

}  // namespace sim
