#pragma once
// Which lane modes the Setup page offers beside the model's own support: a lane mode read
// back from saved properties narrows the choice, and so does the cable.
#include <cstdint>

// restoredLaneMode: the setup's restored lane mode (above 7 when none was read).
bool LaneModeAllowedByRestore(uint32_t laneMode, uint32_t restoredLaneMode);
// An unknown cable code (10, OFFLINE, and above) allows none.
bool LaneModeAllowedByCable(uint32_t laneMode, uint32_t cableType);
bool LaneModeAllowed(uint32_t laneMode, uint32_t restoredLaneMode, uint32_t cableType);
