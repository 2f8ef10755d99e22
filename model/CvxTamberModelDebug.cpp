// The Debug page's free peek and poke of one register.
#include <vector>

#include "model/CvxTamberModel.h"
#include "model/NumberText.h"
#include "model/ProbeBus.h"
#include "platform/TextNumbers.h"

namespace {

// A debug access of more bytes than this is refused rather than allocated.
constexpr int32_t kMaxDebugLength = 65536;

bool IsShownLength(int32_t length) { return length == 1 || length == 2 || length == 4 || length == 8; }

// Pairs of hexadecimal digits from the start of the text; the first pair is the most
// significant byte, so it lands at the end of the buffer. A short text leaves the rest 0.
std::vector<uint8_t> BytesFromHexPairs(const VxString& text, size_t length) {
  std::vector<uint8_t> bytes(length, 0);
  for (size_t i = 0; i < length && 2 * i < text.size(); ++i) {
    uint64_t pair = 0;
    if (!ReadHexField(VxStringView(text).substr(2 * i, 2), pair)) break;
    bytes[length - 1 - i] = static_cast<uint8_t>(pair);
  }
  return bytes;
}

}  // namespace

int32_t CvxTamberModel::DebugModule() const {
  return Online_ ? connections_.GroupModule(DebugGroup_) : connections_.Connection(DebugGroup_);
}

bool CvxTamberModel::DebugRegister(uint8_t& reg) const {
  uint64_t address = 0;
  if (!ReadHexField(DebugAddress_, address)) return false;
  reg = static_cast<uint8_t>(address);
  return true;
}

void CvxTamberModel::DebugPeek() {
  DebugData_.clear();
  const int32_t module = DebugModule();
  if (module == 0) return;
  ProbeBus::VerifyOffScope verifyOff(*bus_);
  uint8_t reg = 0;
  if (DebugLength_ <= 0 || DebugLength_ > kMaxDebugLength || !DebugRegister(reg)) return;
  std::vector<uint8_t> bytes(DebugLength_);
  if (!bus_->RawRead(module, reg, bytes) || !IsShownLength(DebugLength_)) return;
  DebugData_ = HexBytesLastToFirst(bytes);
}

void CvxTamberModel::DebugPoke() {
  const int32_t module = DebugModule();
  if (module == 0) return;
  ProbeBus::VerifyOffScope verifyOff(*bus_);
  uint8_t reg = 0;
  if (DebugLength_ < 0 || DebugLength_ > kMaxDebugLength || !DebugRegister(reg)) return;
  if (!IsShownLength(DebugLength_)) {
    bus_->RawWrite(module, reg, BytesFromHexPairs(DebugData_, DebugLength_));
    return;
  }
  uint64_t value = 0;
  if (!ReadHexField(DebugData_, value)) return;
  switch (DebugLength_) {
    case 1:
      bus_->Write8(module, reg, static_cast<uint8_t>(value));
      break;
    case 2:
      bus_->Write16(module, reg, static_cast<uint16_t>(value));
      break;
    case 4:
      bus_->Write32(module, reg, static_cast<uint32_t>(value));
      break;
    default:
      bus_->Write64(module, reg, value);
      break;
  }
}
