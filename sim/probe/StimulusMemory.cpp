/*
 * Keeps the bytes sent to each lane's memory. Select stores a mask for one half of the lanes, and
 * Append and SetLastIndex later act on that stored mask, so they change nothing before a Select.
 * Clear uses its own mask and leaves the selection alone.
 */
#include "sim/probe/StimulusMemory.h"

#include <algorithm>

#include "sim/probe/LaneBits.h"

namespace sim {

template <class Action>
void StimulusMemory::ForLanes(bool high, uint8_t mask, Action action) {
  for (int i = 0; i < 8; ++i) {
    if (mask & lane_bits::BitOf(i)) action(i + (high ? 8 : 0));
  }
}

void StimulusMemory::Select(bool high, uint8_t mask) {
  select_[high] = mask;
  ForLanes(high, mask, [this](int lane) { memory_[lane].clear(); });
}

void StimulusMemory::Clear(bool high, uint8_t mask) {
  ForLanes(high, mask, [this](int lane) {
    memory_[lane].clear();
    lastIndex_[lane] = 0;
  });
}

void StimulusMemory::Append(bool high, std::span<const uint8_t> bytes) {
  ForLanes(high, select_[high], [this, bytes](int lane) {
    auto& memory = memory_[lane];
    const size_t room = kLaneBytes - memory.size();
    // Only what fits is copied: with 4090 bytes held, a 10-byte block adds its first 6. room
    // cannot wrap below zero, because no insert passes kLaneBytes.
    memory.insert(memory.end(), bytes.begin(),
                  bytes.begin() + static_cast<std::ptrdiff_t>(std::min(room, bytes.size())));
  });
}

void StimulusMemory::SetLastIndex(bool high, uint16_t index) {
  ForLanes(high, select_[high], [this, index](int lane) { lastIndex_[lane] = index; });
}

void StimulusMemory::PowerOn() {
  select_.fill(0);
  for (auto& memory : memory_) memory.clear();
  lastIndex_.fill(0);
}

}  // namespace sim
