#include "setup/CvxPktPattRsc.h"

#include <algorithm>

namespace {

constexpr uint16_t kAnyValue = 0xFFFF;
constexpr int32_t kNibbleBits = 4;
constexpr int32_t kWordBits = 32;

uint32_t LowBits(int32_t width) { return width >= kWordBits ? 0xFFFFFFFFu : (1u << width) - 1u; }

// Bits of a 32-bit word shifted left by position; bits pushed beyond bit 31 are lost.
uint32_t Place(uint32_t bits, int32_t position) {
  return static_cast<uint32_t>(static_cast<uint64_t>(bits) << position);
}

uint32_t NibbleOf(uint32_t word, int32_t nibble) { return (word >> (nibble * kNibbleBits)) & 0xFu; }

}  // namespace

CvxPktPattRsc::CvxPktPattRsc(int32_t bitWidth, int32_t nibbleCount)
    : bitWidth_(bitWidth),
      nibbleCount_(std::max(nibbleCount, 0)),
      nibbleTables_(static_cast<size_t>(nibbleCount_)) {
  Reset();
}

void CvxPktPattRsc::Reset() {
  boundIndex_ = -1;
  usedMask_ = 0;
  std::fill(nibbleTables_.begin(), nibbleTables_.end(), kAnyValue);
}

uint16_t CvxPktPattRsc::Match(bool equal, uint32_t v, uint32_t m) {
  if (m == 0) return equal ? kAnyValue : 0;
  uint16_t table = 0;
  for (uint32_t x = 0; x < 16; ++x) {
    if ((x & m) == v) table = static_cast<uint16_t>(table | (1u << x));
  }
  return equal ? table : static_cast<uint16_t>(~table);
}

bool CvxPktPattRsc::AddField(int32_t index, int32_t bitPosition, int32_t width, bool equal, uint32_t value,
                             uint32_t mask) {
  if (bitPosition < 0 || bitPosition >= kWordBits || width < 0 || width > kWordBits) return false;
  if (index != -1) {
    if (boundIndex_ != -1 && boundIndex_ != index) return false;
    boundIndex_ = index;
  }
  const uint32_t fieldMask = Place(mask & LowBits(width), bitPosition);
  const uint32_t fieldValue = Place(value & LowBits(width), bitPosition) & fieldMask;
  if ((fieldMask & usedMask_) != 0) return false;
  usedMask_ |= fieldMask;

  const int32_t last = std::min((bitPosition + width) / kNibbleBits, nibbleCount_ - 1);
  for (int32_t nibble = bitPosition / kNibbleBits; nibble <= last; ++nibble) {
    const uint32_t m = NibbleOf(fieldMask, nibble);
    if (m == 0) continue;
    auto& table = nibbleTables_[static_cast<size_t>(nibble)];
    table = static_cast<uint16_t>(table & Match(equal, NibbleOf(fieldValue, nibble), m));
  }
  return true;
}

uint16_t CvxPktPattRsc::GetNibbleTable(int32_t nibble) const {
  if (nibble < 0 || nibble >= nibbleCount_) return 0;
  return nibbleTables_[static_cast<size_t>(nibble)];
}
