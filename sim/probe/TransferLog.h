#pragma once
// The record of every I2C transfer the simulated probe saw, with counts and an estimate of
// the time the transfers occupy the bus.
//
// Bus time: a transfer is a start condition, the address byte, its payload bytes and a stop
// condition; every byte takes nine bit times (eight bits and the acknowledge), start and stop
// one each: bits = 2 + 9 * (1 + payload). A transfer that is not acknowledged ends after
// its address byte (11 bit times). Time = bits / clock.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

enum class Direction : uint8_t { Write, Read };

struct Transfer {
  uint64_t number = 0;  // from 1 since the probe was made; Clear does not restart it
  int32_t module = 0;
  Direction direction = Direction::Write;
  int32_t address = 0;         // I2C device address
  uint8_t reg = 0;             // write: the register byte; read: the read pointer of the module
  std::vector<uint8_t> bytes;  // write: register byte, then data; read: the bytes returned
  bool ok = false;             // acknowledged
  uint64_t microseconds = 0;   // its start on the probe's clock
};

// A register access: a write, or a read folded together with the pointer write before it.
struct RegisterAccess {
  uint64_t number = 0;  // number of the transfer that carried the data
  int32_t module = 0;
  Direction direction = Direction::Write;
  uint8_t reg = 0;
  std::vector<uint8_t> data;  // least significant byte first, as on the bus
  bool ok = false;

  uint64_t Value() const;  // data as a little-endian number (first eight bytes)
};

class TransferLog {
 public:
  static constexpr size_t kDefaultCapacity = 1000000;

  void Record(Transfer transfer);
  void Clear();  // entries and counts; transfer numbers go on

  const std::vector<Transfer>& Entries() const { return entries_; }
  uint64_t Count() const { return count_; }  // including those beyond the capacity
  uint64_t WriteCount() const { return writes_; }
  uint64_t ReadCount() const { return reads_; }
  uint64_t FailedCount() const { return failed_; }
  uint64_t ByteCount() const { return bytes_; }  // payload bytes of acknowledged transfers
  uint64_t BitTimes() const { return bitTimes_; }

  void SetClockHz(uint32_t hertz) { clockHz_ = hertz; }
  uint32_t ClockHz() const { return clockHz_; }
  double BusMicroseconds() const;

  // Entries beyond the capacity are counted but not kept.
  void SetCapacity(size_t entries) { capacity_ = entries; }

  static uint64_t BitTimesOf(const Transfer& transfer);

  std::vector<RegisterAccess> Accesses() const;

  // "W m1 r18 3412" / "R m1 r18 = 3412 FAILED": bytes in bus order, hexadecimal.
  static std::string Describe(const Transfer& transfer);
  static std::string Describe(const RegisterAccess& access);

 private:
  std::vector<Transfer> entries_;
  size_t capacity_ = kDefaultCapacity;
  uint64_t count_ = 0;
  uint64_t writes_ = 0;
  uint64_t reads_ = 0;
  uint64_t failed_ = 0;
  uint64_t bytes_ = 0;
  uint64_t bitTimes_ = 0;
  uint32_t clockHz_ = 100000;
};

}  // namespace sim
