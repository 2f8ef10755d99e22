#pragma once
// How the probe's 16 physical lanes split into output groups and SerDes channels, and the
// reference clock registers that follow from it.
#include <array>
#include <cstdint>

#include "setup/SetupCodes.h"

class CvxTamberSetup;

// Arrangement 0: one group of 16; 1: two groups of 8 (low / high lanes); 2: two groups of 8
// (even / odd lanes); 3: four groups of 4. Cables with a fixed layout decide it; the
// others leave it to the user's PhysMode.
uint32_t GroupArrangement(uint32_t cableType, uint32_t physMode);
// Distance between the group indexes in use: 4, 2, 2, 1. An arrangement outside 0..3 uses
// group 0 alone.
int GroupStep(uint32_t arrangement);
// The arrangement and group step of a setup's cable and PhysMode.
uint32_t GroupArrangementOf(const CvxTamberSetup& setup);
int GroupStepOf(const CvxTamberSetup& setup);
// The group's lane count, never more than the 16 physical lanes.
int32_t LogicalLaneCount(const CvxTamberSetup& setup, int32_t group);

struct SerdesLane {
  int channel;  // 0..3
  int lane;     // 0..3 within the channel
};
// Where a physical lane (0..15) enters the SerDes.
SerdesLane SerdesLaneOf(int physicalLane);

// The reference clock registers for the groups' clock choices (RefClkMode: 0 internal,
// 1..4 Ref 1..Ref 4).
struct RefClockRegisters {
  uint8_t enables = 0;        // register 7
  uint8_t freeInputs = 0x0F;  // register 3
  uint8_t quadMask = 0;       // register 8
  uint16_t quadSources = 0;   // register 23
};
RefClockRegisters RefClockFor(uint32_t arrangement, const std::array<uint32_t, kGroupCount>& refClkModes);
