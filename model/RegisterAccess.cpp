// Register reads and writes over the host's I2C services, with their trace lines.
#include <algorithm>
#include <limits>
#include <vector>

#include "model/CvxTamberModel.h"
#include "model/NumberText.h"
#include "model/ProbeRegisters.h"
#include "platform/Format.h"
#include "services/CvxProbeAddInBase.h"
#include "setup/CvxTamberLog.h"

namespace {

template <class Value>
std::array<uint8_t, sizeof(Value)> LittleEndianBytes(Value value) {
  std::array<uint8_t, sizeof(Value)> bytes{};
  for (size_t i = 0; i < sizeof(Value); ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
  return bytes;
}

template <class Value>
Value FromLittleEndian(std::span<const uint8_t, sizeof(Value)> bytes) {
  Value value = 0;
  for (size_t i = 0; i < sizeof(Value); ++i) value |= static_cast<Value>(bytes[i]) << (8 * i);
  return value;
}

// The host counts bytes in 32 bits; a write also carries the register address.
constexpr size_t kMaxTransfer = std::numeric_limits<int32_t>::max() - 1;

}  // namespace

bool CvxTamberModel::ChipSelect(int32_t module) {
  if (module == 0) return false;
  if (!addIn_.SelectChip(module, I2cChip_)) return false;
  return addIn_.ConfigureI2c(module, 24, 1);
}

bool CvxTamberModel::RawWrite(int32_t module, uint8_t reg, std::span<const uint8_t> data) {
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

bool CvxTamberModel::RawRead(int32_t module, uint8_t reg, std::span<uint8_t> buffer) {
  if (module == 0 || buffer.size() > kMaxTransfer) return false;
  if (!addIn_.SelectChip(module, I2cChip_)) return false;
  // The read pointer write is never traced.
  const bool logEnabled = LogEnabled_;
  LogEnabled_ = false;
  const bool pointerWritten = Write8(module, probe_reg::ReadPointer, reg);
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

bool CvxTamberModel::Write8(int32_t module, uint8_t reg, uint8_t value) {
  return RawWrite(module, reg, LittleEndianBytes(value));
}

bool CvxTamberModel::Write16(int32_t module, uint8_t reg, uint16_t value) {
  return RawWrite(module, reg, LittleEndianBytes(value));
}

bool CvxTamberModel::Write32(int32_t module, uint8_t reg, uint32_t value) {
  return RawWrite(module, reg, LittleEndianBytes(value));
}

bool CvxTamberModel::Write64(int32_t module, uint8_t reg, uint64_t value) {
  return RawWrite(module, reg, LittleEndianBytes(value));
}

bool CvxTamberModel::Read8(int32_t module, uint8_t reg, uint8_t& value) {
  std::array<uint8_t, 1> bytes{};
  if (!RawRead(module, reg, bytes)) return false;
  value = bytes[0];
  return true;
}

bool CvxTamberModel::Read16(int32_t module, uint8_t reg, uint16_t& value) {
  std::array<uint8_t, 2> bytes{};
  if (!RawRead(module, reg, bytes)) return false;
  value = FromLittleEndian<uint16_t>(bytes);
  return true;
}

bool CvxTamberModel::Read32(int32_t module, uint8_t reg, uint32_t& value) {
  std::array<uint8_t, 4> bytes{};
  if (!RawRead(module, reg, bytes)) return false;
  value = FromLittleEndian<uint32_t>(bytes);
  return true;
}

bool CvxTamberModel::VerifiedWrite(int32_t module, uint8_t reg, std::span<const uint8_t> data) {
  if (module == 0) return false;
  if (!RawWrite(module, reg, data)) return false;
  if (VerifyOff_) return true;
  std::vector<uint8_t> readBack(data.size());
  if (!RawRead(module, reg, readBack)) return false;
  return std::equal(data.begin(), data.end(), readBack.begin());
}

bool CvxTamberModel::VerifiedWrite8(int32_t module, uint8_t reg, uint8_t value) {
  return VerifiedWrite(module, reg, LittleEndianBytes(value));
}

bool CvxTamberModel::VerifiedWrite16(int32_t module, uint8_t reg, uint16_t value) {
  return VerifiedWrite(module, reg, LittleEndianBytes(value));
}

bool CvxTamberModel::VerifiedWrite64(int32_t module, uint8_t reg, uint64_t value) {
  return VerifiedWrite(module, reg, LittleEndianBytes(value));
}

// Each piece is one log line; "Group" and "Length" lines appear only when they change.
void CvxTamberModel::WriteLog(const VxString& text, int32_t module, int32_t length) {
  if (log_ == nullptr) return;
  if (module != 0 && module != lastLoggedModule_) {
    const int32_t group = GroupOfModule(module);
    if (group < kGroupCount) log_->AppendLine(FormatText(u"\r\nGroup %d", group));
    lastLoggedModule_ = module;
  }
  if (length != 0 && length != lastLoggedLength_) {
    log_->AppendLine(FormatText(u"\r\nLength %d", length));
    lastLoggedLength_ = length;
  }
  log_->AppendLine(text);
}
