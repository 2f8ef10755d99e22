#pragma once
// The stimulus memories, one per physical lane, written per half of the lanes: the lane
// select register (114 high, 115 low) names lanes by their bit positions and restarts their
// memories; data blocks (148, 149) append to every selected lane of the half, up to 4096
// bytes, anything beyond is dropped; the last index word (150, 151) is stored for the
// selected lanes. Writing a mask into 118 (high) or 119 (low) clears those lanes.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "sim/probe/ProbeConfig.h"

namespace sim {

class StimulusMemory {
 public:
  static constexpr size_t kLaneBytes = 4096;

  void Select(bool high, uint8_t mask);
  void Clear(bool high, uint8_t mask);
  void Append(bool high, std::span<const uint8_t> bytes);
  void SetLastIndex(bool high, uint16_t index);

  const std::vector<uint8_t>& Memory(int lane) const { return memory_[lane & 15]; }
  uint16_t LastIndex(int lane) const { return lastIndex_[lane & 15]; }
  void PowerOn();

 private:
  template <class Action>
  void ForLanes(bool high, uint8_t mask, Action action);

  std::array<uint8_t, 2> select_{};  // [0] low half, [1] high half
  std::array<std::vector<uint8_t>, kPhysicalLanes> memory_;
  std::array<uint16_t, kPhysicalLanes> lastIndex_{};
};

}  // namespace sim
