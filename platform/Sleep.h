#pragma once
// Every wait on the hardware goes through VxSleep, which multiplies it by the time scale:
// VX_TIME_SCALE from the environment (default 1; 0 means no waiting), or an override that
// tests and the simulator set. The requested time is counted as virtual time either way,
// so a simulated device can tell how long the caller believes it waited.
#include <cstdint>
#include <optional>

namespace platform {

void VxSleep(uint32_t milliseconds);

double TimeScale();
void SetTimeScaleOverride(std::optional<double> scale);

// Adds one requested wait to the virtual time (the system's sleep calls it).
void CountVirtualMilliseconds(uint32_t milliseconds);

// Sum of every wait requested since the program started, unscaled.
uint64_t VirtualMilliseconds();

}  // namespace platform
