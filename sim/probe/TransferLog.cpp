#include "sim/probe/TransferLog.h"

#include <cstdio>

namespace sim {
namespace {

constexpr uint64_t kBitsPerByte = 9;  // eight data bits and the acknowledge
constexpr uint64_t kStartAndStopBits = 2;
constexpr uint8_t kReadPointerRegister = 0;

std::string Hex(uint64_t value, int digits) {
  char text[24];
  std::snprintf(text, sizeof text, "%0*llx", digits, static_cast<unsigned long long>(value));
  return text;
}

// " 3f": one byte of a trace line.
void AppendByte(std::string& text, uint8_t byte) {
  text += ' ';
  text += Hex(byte, 2);
}

bool IsPointerWrite(const Transfer& transfer) {
  return transfer.direction == Direction::Write && transfer.bytes.size() == 2 &&
         transfer.bytes[0] == kReadPointerRegister;
}

}  // namespace

uint64_t RegisterAccess::Value() const {
  uint64_t value = 0;
  for (size_t i = 0; i < data.size() && i < 8; ++i) value |= static_cast<uint64_t>(data[i]) << (8 * i);
  return value;
}

uint64_t TransferLog::BitTimesOf(const Transfer& transfer) {
  const uint64_t payload = transfer.ok ? transfer.bytes.size() : 0;
  return kStartAndStopBits + kBitsPerByte * (1 + payload);
}

void TransferLog::Record(Transfer transfer) {
  ++count_;
  ++(transfer.direction == Direction::Write ? writes_ : reads_);
  if (!transfer.ok) ++failed_;
  if (transfer.ok) bytes_ += transfer.bytes.size();
  bitTimes_ += BitTimesOf(transfer);
  if (entries_.size() < capacity_) entries_.push_back(std::move(transfer));
}

void TransferLog::Clear() {
  entries_.clear();
  count_ = writes_ = reads_ = failed_ = bytes_ = bitTimes_ = 0;
}

double TransferLog::BusMicroseconds() const {
  return clockHz_ == 0 ? 0.0 : static_cast<double>(bitTimes_) * 1e6 / clockHz_;
}

std::vector<RegisterAccess> TransferLog::Accesses() const {
  std::vector<RegisterAccess> accesses;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Transfer& transfer = entries_[i];
    const bool folded = IsPointerWrite(transfer) && transfer.ok && i + 1 < entries_.size() &&
                        entries_[i + 1].direction == Direction::Read &&
                        entries_[i + 1].module == transfer.module;
    const Transfer& carrier = folded ? entries_[++i] : transfer;
    RegisterAccess access{carrier.number, carrier.module, carrier.direction, carrier.reg, {}, carrier.ok};
    if (carrier.direction == Direction::Read)
      access.data = carrier.bytes;
    else if (!carrier.bytes.empty())
      access.data.assign(carrier.bytes.begin() + 1, carrier.bytes.end());
    accesses.push_back(std::move(access));
  }
  return accesses;
}

std::string TransferLog::Describe(const Transfer& transfer) {
  std::string text = "#";
  text += std::to_string(transfer.number) + (transfer.direction == Direction::Write ? " W" : " R") + " m" +
          std::to_string(transfer.module) + " @" + Hex(static_cast<uint32_t>(transfer.address), 2);
  if (transfer.direction == Direction::Read) text += " [reg " + std::to_string(transfer.reg) + "]";
  for (uint8_t byte : transfer.bytes) AppendByte(text, byte);
  if (!transfer.ok) text += " FAILED";
  return text;
}

std::string TransferLog::Describe(const RegisterAccess& access) {
  std::string text = std::string(access.direction == Direction::Write ? "W" : "R") + " m" +
                     std::to_string(access.module) + " reg " + std::to_string(access.reg);
  if (!access.data.empty() && access.data.size() <= 8) {
    text += " = ";
    text += Hex(access.Value(), static_cast<int>(access.data.size() * 2));
  } else if (!access.data.empty()) {
    text += " (" + std::to_string(access.data.size()) + " bytes)";
    for (uint8_t byte : access.data) AppendByte(text, byte);
  }
  if (!access.ok) text += " FAILED";
  return text;
}

}  // namespace sim
