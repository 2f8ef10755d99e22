/*
 * Turns the cable type and PhysMode into an arrangement number, and that number into the spacing
 * of the group indexes in use. RefClockFor walks the groups with this spacing and merges each
 * group's clock choice into one set of register values. The functions keep no state: results
 * depend on the arguments and the constant tables alone.
 */
#include "model/GroupLayout.h"

#include <algorithm>

#include "setup/CvxTamberSetup.h"

namespace {

constexpr std::array<int, 4> kGroupSteps = {4, 2, 2, 1};

// Indexed by physical lane.
constexpr std::array<SerdesLane, 16> kSerdesLanes = {{
    {2, 0},
    {3, 3},
    {2, 1},
    {3, 2},
    {2, 2},
    {3, 1},
    {2, 3},
    {3, 0},
    {0, 0},
    {1, 3},
    {0, 1},
    {1, 2},
    {0, 2},
    {1, 1},
    {0, 3},
    {1, 0},
}};

// Per arrangement and group: the group's channels as bits of the quad mask, and as 4-bit
// fields of the quad source word, each holding 1 (scaled by the source number).
struct QuadShare {
  uint8_t quadMask;
  uint16_t sourceFields;
};
constexpr std::array<std::array<QuadShare, 4>, 4> kQuadShares = {{
    {{{0x0F, 0x1111}, {0, 0}, {0, 0}, {0, 0}}},
    {{{0x0C, 0x1100}, {0, 0}, {0x03, 0x0011}, {0, 0}}},
    {{{0x05, 0x0101}, {0, 0}, {0x0A, 0x1010}, {0, 0}}},
    {{{0x04, 0x0100}, {0x01, 0x0001}, {0x08, 0x1000}, {0x02, 0x0010}}},
}};

constexpr uint32_t kRefSourceCount = 4;
// Set in the enables together with bit 0 when a group uses source 0.
constexpr uint8_t kRef1Extra = 0x10;

}  // namespace

uint32_t GroupArrangement(uint32_t cableType, uint32_t physMode) {
  switch (cableType) {
    case 4:
    case 5:
      return 0;
    case 0:
    case 2:
    case 3:
      return 2;
    default:
      // Cable type 1 and codes from 6 up follow PhysMode.
      return physMode;
  }
}

int GroupStep(uint32_t arrangement) {
  return arrangement < kGroupSteps.size() ? kGroupSteps[arrangement] : 4;
}

uint32_t GroupArrangementOf(const CvxTamberSetup& setup) {
  return GroupArrangement(setup.GetCableType(), setup.GetPhysMode());
}

int GroupStepOf(const CvxTamberSetup& setup) { return GroupStep(GroupArrangementOf(setup)); }

int32_t LogicalLaneCount(const CvxTamberSetup& setup, int32_t group) {
  // The minimum is taken while the count is unsigned, so a huge value becomes 16 instead of
  // turning negative in the cast.
  return static_cast<int32_t>(std::min<uint32_t>(setup.GetLaneCount(group), CvxTamberSetup::kLaneCount));
}

// The mask keeps the index inside the table; lane 16 wraps to lane 0.
SerdesLane SerdesLaneOf(int physicalLane) { return kSerdesLanes[physicalLane & 15]; }

// Example: arrangement 2 with group 0 on mode 1 and group 2 on mode 3 gives enables 0x15,
// freeInputs 0x0A, quadMask 0x0F and quadSources 0x3131.
RefClockRegisters RefClockFor(uint32_t arrangement, const std::array<uint32_t, kGroupCount>& refClkModes) {
  RefClockRegisters result;
  const int step = GroupStep(arrangement);
  for (int group = 0; group < kGroupCount; group += step) {
    const uint32_t mode = refClkModes[group];
    if (mode == 0 || mode > kRefSourceCount) continue;
    const uint32_t source = mode - 1;
    result.enables |= static_cast<uint8_t>(1u << source);
    if (source == 0) result.enables |= kRef1Extra;
    result.freeInputs &= static_cast<uint8_t>(~(1u << source));
    if (arrangement < kQuadShares.size()) {
      const QuadShare& share = kQuadShares[arrangement][group];
      result.quadMask |= share.quadMask;
      // The mode is at most 4 here, so the product stays within each 4-bit field: 0x1010 * 3 =
      // 0x3030.
      result.quadSources |= static_cast<uint16_t>(share.sourceFields * mode);
    }
  }
  return result;
}
