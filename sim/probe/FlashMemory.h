#pragma once
// The flash that keeps the FPGA bits, driven through register 5 (commands 0 start erase,
// 2 finish erase, 4 start a write pass, 6 start a verify pass, 8 end the pass; status bit 0
// busy, 1 erase error, 2 write error, 3 verify error) and fed Intel HEX records through
// register 18, each record's bytes as they stand in the file line.
//
// Behaviour of this probe: the flash is busy from the erase start command until the configured
// erase time after the finish command (the caller waits the long erase in between); error bits are reported
// once the busy time is over and cleared by the next start command. A write pass programs data records (bits
// can only be cleared, so writing over bits that were not erased is a write error); a verify pass compares
// them. A malformed record (length or checksum), an address beyond the flash, or a record that arrives while
// the flash is busy after a non-data record, sets the pass's error bit. A write pass that ends without errors
// after an end-of-file record leaves the flash holding bits; starting an erase takes them away.
#include <cstdint>
#include <span>
#include <vector>

#include "sim/probe/ProbeConfig.h"
#include "sim/probe/ProbeFaults.h"
#include "sim/probe/SimProbe.h"

namespace sim {

class FlashMemory {
 public:
  explicit FlashMemory(bool holdsBits) : holdsBits_(holdsBits) {}

  void Command(uint8_t command, uint64_t now, const ProbeConfig& config, ProbeFaults& faults);
  void Record(std::span<const uint8_t> bytes, uint64_t now, const ProbeConfig& config,
              const ProbeFaults& faults);
  uint8_t Status(uint64_t now);

  bool HoldsBits() const { return holdsBits_; }
  uint8_t Byte(uint32_t address) const { return address < bytes_.size() ? bytes_[address] : kErased; }
  const FlashStats& Stats() const { return stats_; }
  void PowerOn();

 private:
  enum class Mode { Idle, Erasing, Writing, Verifying };
  static constexpr uint8_t kErased = 0xFF;
  static constexpr uint64_t kBusyUntilFinished = UINT64_MAX;
  static constexpr uint8_t kBusy = 0x01, kEraseError = 0x02, kWriteError = 0x04, kVerifyError = 0x08;

  bool Busy(uint64_t now) const { return now < busyUntil_; }
  uint8_t PassError() const { return mode_ == Mode::Writing ? kWriteError : kVerifyError; }
  void StartPass(Mode mode);
  void ProgramData(uint32_t address, std::span<const uint8_t> data, uint32_t flashSize);
  void VerifyData(uint32_t address, std::span<const uint8_t> data);
  void NonDataRecord(uint8_t type, std::span<const uint8_t> data, uint64_t now, uint32_t busyMs);

  std::vector<uint8_t> bytes_;  // grows as records arrive; bytes beyond read erased
  bool holdsBits_;
  Mode mode_ = Mode::Idle;
  bool eraseFails_ = false;
  uint64_t busyUntil_ = 0;
  uint8_t errors_ = 0;
  uint32_t passRecords_ = 0;
  uint32_t baseAddress_ = 0;
  bool sawEndOfFile_ = false;
  FlashStats stats_;
};

}  // namespace sim
