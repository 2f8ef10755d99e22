#include "sim/probe/FlashMemory.h"

namespace sim {
namespace {

enum FlashCommand : uint8_t { StartErase = 0, FinishErase = 2, StartWrite = 4, StartVerify = 6, EndPass = 8 };
enum RecordType : uint8_t { Data = 0, EndOfFile = 1, SegmentAddress = 2, LinearAddress = 4 };

constexpr size_t kRecordOverhead = 5;  // count, two address bytes, type, checksum

bool WellFormed(std::span<const uint8_t> record) {
  if (record.size() < kRecordOverhead || record.size() != record[0] + kRecordOverhead) return false;
  uint8_t sum = 0;
  for (uint8_t byte : record) sum = static_cast<uint8_t>(sum + byte);
  return sum == 0;
}

}  // namespace

void FlashMemory::Command(uint8_t command, uint64_t now, const ProbeConfig& config, ProbeFaults& faults) {
  switch (command) {
    case StartErase:
      ++stats_.erases;
      mode_ = Mode::Erasing;
      errors_ = 0;
      holdsBits_ = false;
      busyUntil_ = kBusyUntilFinished;
      eraseFails_ = faults.eraseErrors != 0;
      if (faults.eraseErrors > 0) --faults.eraseErrors;
      // A failing erase leaves the old contents in place.
      if (!eraseFails_) bytes_.clear();
      break;
    case FinishErase:
      if (mode_ != Mode::Erasing) break;
      mode_ = Mode::Idle;
      busyUntil_ = now + config.flashEraseMs;
      if (eraseFails_) errors_ |= kEraseError;
      break;
    case StartWrite:
      ++stats_.writePasses;
      StartPass(Mode::Writing);
      break;
    case StartVerify:
      ++stats_.verifyPasses;
      StartPass(Mode::Verifying);
      break;
    case EndPass:
      if (mode_ == Mode::Writing && errors_ == 0 && sawEndOfFile_) holdsBits_ = true;
      if (mode_ != Mode::Erasing) mode_ = Mode::Idle;
      break;
    default:
      break;
  }
}

void FlashMemory::StartPass(Mode mode) {
  mode_ = mode;
  errors_ = 0;
  passRecords_ = 0;
  baseAddress_ = 0;
  sawEndOfFile_ = false;
}

void FlashMemory::Record(std::span<const uint8_t> record, uint64_t now, const ProbeConfig& config,
                         const ProbeFaults& faults) {
  if (mode_ != Mode::Writing && mode_ != Mode::Verifying) {
    ++stats_.recordsOutsidePass;
    return;
  }
  ++passRecords_;
  ++(mode_ == Mode::Writing ? stats_.recordsWritten : stats_.recordsVerified);
  const uint32_t faultAt = mode_ == Mode::Writing ? faults.writeErrorAtRecord : faults.verifyErrorAtRecord;
  if (!WellFormed(record) || Busy(now) || faultAt == passRecords_) {
    errors_ |= PassError();
    return;
  }
  const auto type = record[3];
  const auto data = record.subspan(4, record[0]);
  if (type == Data) {
    const uint32_t address = baseAddress_ + static_cast<uint32_t>(record[1] << 8 | record[2]);
    if (mode_ == Mode::Writing)
      ProgramData(address, data, config.flashSizeBytes);
    else
      VerifyData(address, data);
  } else {
    NonDataRecord(type, data, now, config.flashRecordMs);
  }
}

void FlashMemory::ProgramData(uint32_t address, std::span<const uint8_t> data, uint32_t flashSize) {
  if (static_cast<uint64_t>(address) + data.size() > flashSize) {
    errors_ |= kWriteError;
    return;
  }
  if (bytes_.size() < address + data.size()) bytes_.resize(address + data.size(), kErased);
  for (size_t i = 0; i < data.size(); ++i) {
    uint8_t& cell = bytes_[address + i];
    cell &= data[i];
    if (cell != data[i]) errors_ |= kWriteError;
  }
  stats_.dataBytesWritten += static_cast<uint32_t>(data.size());
}

void FlashMemory::VerifyData(uint32_t address, std::span<const uint8_t> data) {
  for (size_t i = 0; i < data.size(); ++i) {
    if (Byte(address + static_cast<uint32_t>(i)) != data[i]) {
      errors_ |= kVerifyError;
      return;
    }
  }
}

void FlashMemory::NonDataRecord(uint8_t type, std::span<const uint8_t> data, uint64_t now, uint32_t busyMs) {
  busyUntil_ = now + busyMs;
  const uint32_t word = data.size() >= 2 ? static_cast<uint32_t>(data[0] << 8 | data[1]) : 0;
  if (type == EndOfFile) sawEndOfFile_ = true;
  if (type == SegmentAddress) baseAddress_ = word << 4;
  if (type == LinearAddress) baseAddress_ = word << 16;
}

uint8_t FlashMemory::Status(uint64_t now) {
  stats_.status = Busy(now) ? kBusy : errors_;
  return stats_.status;
}

void FlashMemory::PowerOn() {
  mode_ = Mode::Idle;
  errors_ = 0;
  busyUntil_ = 0;
}

}  // namespace sim
