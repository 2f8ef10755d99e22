#pragma once
// The fixed lane tables of the probe: physical lane names, the multiplexer's lane codes,
// per-lane bit positions, the board revision 0 rewiring, the lane orders that the MUX
// pages offer, and the width texts of the Setup page.
#include <cstdint>
#include <span>

#include "platform/Text.h"

inline constexpr uint8_t kUnassignedLane = 255;
inline constexpr int kPhysicalLaneCount = 16;

// Index 0 is "n/c" (unassigned), 1..16 are "A".."Q" without "O". An index of 17 or more
// gives an empty text and kUnassignedLane.
VxStringView LaneName(int index);
uint8_t LaneValue(int index);

// 4-bit code of a physical lane (0..15) in the multiplexer and the stimulus memory.
uint8_t LaneCode(int lane);
// Bit of a physical lane in the registers that hold one bit per lane of a half (low 0..7,
// high 8..15).
uint8_t LaneBitPosition(int lane);
// The lane whose multiplexer input a physical lane uses on a board of revision 0.
uint8_t BoardRev0Exchange(int lane);

// Cable class of a cable code, the grouping under which lane orders and width texts differ.
int CableClass(uint32_t cableType);
// The cable's name as the Setup page shows it: codes 0..9, and 10 "OFFLINE" for a probe
// that cannot be asked; empty for 11 or more.
VxStringView CableName(uint32_t cableType);

// The lane orders offered for a group: the i-th letter of an order is the physical lane of
// logical lane i. Empty when the combination offers none.
std::span<const VxStringView> LaneOrderList(uint32_t laneMode, uint32_t physMode, uint32_t cableType,
                                            int group);

// Lane mode 0..7 as the Setup page names it, in its general or its InfiniBand form.
VxStringView LaneModeName(uint32_t laneMode, bool infiniBandForm);

// What a physical group button of the Setup page carries; empty for an index out of range.
VxStringView NegotiatedWidthName(int button, uint32_t laneMode, uint32_t cableType);

// "No Analyzer or Probe for Group W" .. "Z"; empty for a group of 4 or more.
VxStringView GroupText(int group);
