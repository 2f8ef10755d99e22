#include "ui/LaneModeRules.h"

#include <array>

#include "setup/SetupCodes.h"

namespace {

constexpr uint8_t Modes(std::initializer_list<LaneMode> modes) {
  uint8_t mask = 0;
  for (LaneMode mode : modes) mask |= static_cast<uint8_t>(1u << Code(mode));
  return mask;
}

using enum LaneMode;
constexpr uint8_t kEveryMode = 0xFF;
// The narrow and mixed modes go together; the wide ones stand alone.
constexpr uint8_t kNarrowModes = Modes({X1, X2, X4, X1AndX2, X1AndX4});

// By cable code 0..9.
constexpr std::array<uint8_t, 10> kCableModes = {
    Modes({X1}),                   // x1 interposer
    kEveryMode,                    // half midbus
    Modes({X1, X2, X4}),           // x4 interposer
    Modes({X1, X2, X4, X8}),       // x8 interposer
    Modes({X1, X2, X4, X8, X16}),  // x16 interposer PET
    Modes({X1, X2, X4, X8, X16}),  // x16 interposer PER
    kEveryMode,
    kEveryMode,
    kEveryMode,
    kEveryMode,
};

bool InMask(uint8_t mask, uint32_t laneMode) {
  return laneMode < kLaneModeCount && (mask & (1u << laneMode)) != 0;
}

}  // namespace

bool LaneModeAllowedByRestore(uint32_t laneMode, uint32_t restoredLaneMode) {
  if (restoredLaneMode >= kLaneModeCount) return true;
  if (InMask(kNarrowModes, restoredLaneMode)) return InMask(kNarrowModes, laneMode);
  return laneMode == restoredLaneMode;
}

bool LaneModeAllowedByCable(uint32_t laneMode, uint32_t cableType) {
  return cableType < kCableModes.size() && InMask(kCableModes[cableType], laneMode);
}

bool LaneModeAllowed(uint32_t laneMode, uint32_t restoredLaneMode, uint32_t cableType) {
  return LaneModeAllowedByRestore(laneMode, restoredLaneMode) && LaneModeAllowedByCable(laneMode, cableType);
}
