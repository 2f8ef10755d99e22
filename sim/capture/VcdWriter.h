#pragma once
// The capture as a Value Change Dump: one wire each for SCL and SDA, every change at its tick.
#include <cstdint>
#include <cstdio>
#include <string>

#include "sim/capture/CaptureOptions.h"
#include "sim/probe/TransferLog.h"

namespace sim {

// The time base: a power of ten (the unit of a VCD time scale), at least ten ticks a bit.
uint64_t VcdTicksPerSecond(uint32_t clockHz);
// "1 us" for a million ticks a second, "100 ns" for ten million.
std::string VcdTimescale(uint64_t ticksPerSecond);

// False with the reason (from errno) when the file does not take the text.
bool WriteVcd(const TransferLog& log, const CaptureOptions& options, std::FILE* file, std::string& error);

}  // namespace sim
