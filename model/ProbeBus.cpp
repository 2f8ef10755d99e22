/*
 * Carries register traffic to the probe over the host's I2C services and reports success as a
 * bool. The typed and verified accesses end in RawWrite and RawRead, which select the chip anew
 * for each transfer and feed the trace. Reading takes two transfers: the register number goes into
 * the read pointer, then the data is fetched. The EEPROM and polling routines sit on top and use
 * the primary module, so they fail until one is connected. Verify, trace and chip settings belong
 * to the bus, so a change lasts for later calls.
 */
#include "model/ProbeBus.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "model/NumberText.h"
#include "model/ProbeRegisters.h"
#include "platform/Format.h"
#include "platform/Sleep.h"
#include "services/CvxProbeAddInBase.h"
#include "setup/CvxTamberLog.h"

namespace {

template <class Value>
std::array<uint8_t, sizeof(Value)> LittleEndianBytes(Value value) {
  std::array<uint8_t, sizeof(Value)> bytes{};
  for (size_t i = 0; i < sizeof(Value); ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
  return bytes;
}

// The cast comes before the shift so that the top byte of a 32-bit value is shifted unsigned; 34
// 12 gives 0x1234.
template <class Value>
Value FromLittleEndian(std::span<const uint8_t, sizeof(Value)> bytes) {
  Value value = 0;
  for (size_t i = 0; i < sizeof(Value); ++i) value |= static_cast<Value>(bytes[i]) << (8 * i);
  return value;
}

// The host counts bytes in 32 bits; a write also carries the register address.
constexpr size_t kMaxTransfer = std::numeric_limits<int32_t>::max() - 1;

constexpr uint32_t kPollInterval = 20;

}  // namespace

ProbeBus::ProbeBus(CvxProbeAddInBase& addIn, const ProbeConnections& connections,
                   std::function<void()> goOffline)
    : addIn_(addIn), connections_(connections), goOffline_(std::move(goOffline)) {}

// RawWrite and RawRead repeat the chip selection but not the I2C configuration, which they leave
// to this call.
bool ProbeBus::ChipSelect(int32_t module) {
  if (module == 0) return false;
  if (!addIn_.SelectChip(module, I2cChip_)) return false;
  return addIn_.ConfigureI2c(module, 24, 1);
}

// Register number and data travel as one transfer, hence the joined buffer: a 4-byte value sends 5
// bytes, while the trace reports length 4.
bool ProbeBus::RawWrite(int32_t module, uint8_t reg, std::span<const uint8_t> data) {
  if (module == 0 || data.size() > kMaxTransfer) return false;
  if (!addIn_.SelectChip(module, I2cChip_)) return false;
  std::vector<uint8_t> buffer;
  buffer.reserve(data.size() + 1);
  buffer.push_back(reg);
  buffer.insert(buffer.end(), data.begin(), data.end());
  int32_t count = static_cast<int32_t>(buffer.size());
  const bool written = addIn_.I2cWrite(module, probe_reg::DeviceAddress, count, buffer.data());
  if (LogEnabled_) {
    const auto length = static_cast<int32_t>(data.size());
    WriteLog(FormatText(u"Poke %02x ", reg) + HexBytesLastToFirst(data), module, length);
    if (!written) WriteLog(u"@>> I2C Write FAILED! <<", 0, 0);
  }
  return written;
}

// On an early failure the buffer keeps its old content; once the pointer is written it is zeroed,
// so a failed read cannot pass stale bytes to the trace.
bool ProbeBus::RawRead(int32_t module, uint8_t reg, std::span<uint8_t> buffer) {
  if (module == 0 || buffer.size() > kMaxTransfer) return false;
  if (!addIn_.SelectChip(module, I2cChip_)) return false;
  // The read pointer write is never traced.
  const bool logEnabled = LogEnabled_;
  LogEnabled_ = false;
  const bool pointerWritten = Write8(module, probe_reg::ReadPointer, reg);
  // Restored before the failure check, or a failed pointer write would leave the trace off.
  LogEnabled_ = logEnabled;
  if (!pointerWritten) return false;
  std::fill(buffer.begin(), buffer.end(), 0);
  int32_t count = static_cast<int32_t>(buffer.size());
  const bool read = addIn_.I2cRead(module, probe_reg::DeviceAddress, count, buffer.data());
  if (LogEnabled_) {
    const auto length = static_cast<int32_t>(buffer.size());
    WriteLog(FormatText(u"Peek %02x\r\n@  = ", reg) + HexBytesLastToFirst(buffer), module, length);
    if (!read) WriteLog(u"@>> I2C Read FAILED! <<", 0, 0);
  }
  return read;
}

bool ProbeBus::Write8(int32_t module, uint8_t reg, uint8_t value) {
  return RawWrite(module, reg, LittleEndianBytes(value));
}

bool ProbeBus::Write16(int32_t module, uint8_t reg, uint16_t value) {
  return RawWrite(module, reg, LittleEndianBytes(value));
}

bool ProbeBus::Write32(int32_t module, uint8_t reg, uint32_t value) {
  return RawWrite(module, reg, LittleEndianBytes(value));
}

bool ProbeBus::Write64(int32_t module, uint8_t reg, uint64_t value) {
  return RawWrite(module, reg, LittleEndianBytes(value));
}

// The value changes only on success; the wider reads behave likewise.
bool ProbeBus::Read8(int32_t module, uint8_t reg, uint8_t& value) {
  std::array<uint8_t, 1> bytes{};
  if (!RawRead(module, reg, bytes)) return false;
  value = bytes[0];
  return true;
}

bool ProbeBus::Read16(int32_t module, uint8_t reg, uint16_t& value) {
  std::array<uint8_t, 2> bytes{};
  if (!RawRead(module, reg, bytes)) return false;
  value = FromLittleEndian<uint16_t>(bytes);
  return true;
}

bool ProbeBus::Read32(int32_t module, uint8_t reg, uint32_t& value) {
  std::array<uint8_t, 4> bytes{};
  if (!RawRead(module, reg, bytes)) return false;
  value = FromLittleEndian<uint32_t>(bytes);
  return true;
}

// A false result covers a failed write, a failed read-back and a mismatch alike; with verification
// off only the write counts.
bool ProbeBus::VerifiedWrite(int32_t module, uint8_t reg, std::span<const uint8_t> data) {
  if (module == 0) return false;
  if (!RawWrite(module, reg, data)) return false;
  if (VerifyOff_) return true;
  std::vector<uint8_t> readBack(data.size());
  if (!RawRead(module, reg, readBack)) return false;
  return std::equal(data.begin(), data.end(), readBack.begin());
}

bool ProbeBus::VerifiedWrite8(int32_t module, uint8_t reg, uint8_t value) {
  return VerifiedWrite(module, reg, LittleEndianBytes(value));
}

bool ProbeBus::VerifiedWrite16(int32_t module, uint8_t reg, uint16_t value) {
  return VerifiedWrite(module, reg, LittleEndianBytes(value));
}

bool ProbeBus::VerifiedWrite64(int32_t module, uint8_t reg, uint64_t value) {
  return VerifiedWrite(module, reg, LittleEndianBytes(value));
}

// Each piece is one log line; "Group" and "Length" lines appear only when they change.
void ProbeBus::WriteLog(const VxString& text, int32_t module, int32_t length) {
  if (log_ == nullptr) return;
  // The module is remembered even when it is on no group and gets no heading, so a group assigned
  // to it later is not announced until another module has been logged in between.
  if (module != 0 && module != lastLoggedModule_) {
    const int32_t group = connections_.GroupOfModule(module);
    if (group != kOfflineGroup) log_->AppendLine(FormatText(u"\r\nGroup %d", group));
    lastLoggedModule_ = module;
  }
  if (length != 0 && length != lastLoggedLength_) {
    log_->AppendLine(FormatText(u"\r\nLength %d", length));
    lastLoggedLength_ = length;
  }
  log_->AppendLine(text);
}

// Sleeps before each look, so 50 ms allows up to three reads at 20 ms spacing, and a timeout of 0
// fails without reading. Bit 0 set means ready.
bool ProbeBus::WaitEepromReady(int32_t timeoutMs) {
  for (int32_t remaining = timeoutMs; remaining >= 1; remaining -= kPollInterval) {
    platform::VxSleep(kPollInterval);
    uint8_t status = 0;
    if (!Read8(PrimaryModule(), probe_reg::EepromCommand, status)) return false;
    if (status & 0x01) return true;
  }
  return false;
}

// Bit 0 is a busy flag here, the reverse of the EEPROM status. A timeout merely returns false;
// only a failed read goes offline.
bool ProbeBus::WaitFlashIdle(int32_t timeoutMs) {
  for (int32_t remaining = timeoutMs; remaining >= 1; remaining -= kPollInterval) {
    platform::VxSleep(kPollInterval);
    uint8_t status = 0;
    if (!Read8(PrimaryModule(), probe_reg::Flash, status)) {
      goOffline_();
      return false;
    }
    if ((status & 0x01) == 0) return true;
  }
  return false;
}

// The address is added to the command code, so both travel in one 16-bit write; the data register
// is read right after it, without polling.
bool ProbeBus::ReadEepromWord(uint8_t address, uint16_t& value) {
  return Write16(PrimaryModule(), probe_reg::EepromCommand, eeprom_cmd::Read + address) &&
         Read16(PrimaryModule(), probe_reg::EepromData, value);
}

// One read command, then all words as one block, each least significant byte first.
bool ProbeBus::ReadEepromWords(uint8_t first, std::span<uint16_t> words) {
  if (!Write16(PrimaryModule(), probe_reg::EepromCommand, eeprom_cmd::Read + first)) return false;
  std::vector<uint8_t> bytes(words.size() * 2);
  if (!RawRead(PrimaryModule(), probe_reg::EepromData, bytes)) return false;
  for (size_t i = 0; i < words.size(); ++i) {
    words[i] = static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  }
  return true;
}

// The order matters: writing is enabled first, the address goes before the data, and disabling
// waits until the poll has reported ready.
bool ProbeBus::WriteEepromWord(uint8_t address, uint16_t value) {
  const int32_t module = PrimaryModule();
  return Write16(module, probe_reg::EepromCommand, eeprom_cmd::WriteEnable) &&
         Write16(module, probe_reg::EepromCommand, eeprom_cmd::Write + address) &&
         Write16(module, probe_reg::EepromData, value) && WaitEepromReady(eeprom_cmd::ReadyTimeoutMs) &&
         Write16(module, probe_reg::EepromCommand, eeprom_cmd::WriteDisable);
}
