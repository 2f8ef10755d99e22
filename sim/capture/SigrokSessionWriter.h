#pragma once
// The capture as a sigrok session (.sr): a zip archive of "version", "metadata" and the logic
// samples in files "logic-1-1", "logic-1-2", ... of at most 4 MiB, one byte a sample with SCL
// in bit 0 and SDA in bit 1. The samples are made while the archive is written, a buffer at
// a time, never all at once.
#include <cstdint>
#include <string>

#include "sim/capture/CaptureOptions.h"
#include "sim/probe/TransferLog.h"

namespace sim {

// Ten samples a bit time.
uint64_t SigrokSamplerate(uint32_t clockHz);
// "1 MHz", "400 kHz", "33330 Hz", as the metadata names a sample rate.
std::string SigrokSamplerateText(uint64_t hertz);

// Writes the archive at path (replacing what is there); false with libzip's reason.
bool WriteSigrokSession(const TransferLog& log, const CaptureOptions& options, const std::string& path,
                        std::string& error);

}  // namespace sim
