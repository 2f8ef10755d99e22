#pragma once
// The probe's transfer log saved as a logic capture of the bus: SCL and SDA at the bus clock
// the log's bus time assumes (I2cWaveform.h draws it), as a Value Change Dump (.vcd) or a
// sigrok session (.sr), the format chosen by the file's extension.
#include <filesystem>
#include <optional>
#include <string>

#include "sim/capture/CaptureOptions.h"
#include "sim/probe/TransferLog.h"

namespace sim {

enum class CaptureFormat { Vcd, SigrokSession };

// From the extension, in any case; nullopt for any other.
std::optional<CaptureFormat> CaptureFormatOf(const std::filesystem::path& file);

// Writes the capture under a temporary name beside the file, flushes it to the disk and
// renames it when complete, so the file is either the whole capture or as it was (also after
// a crash); the temporary is removed when writing fails. False with one line that names the file
// and the reason (an unknown extension, a folder, a file that cannot be made or written).
bool SaveCapture(const TransferLog& log, const std::filesystem::path& file, const CaptureOptions& options,
                 std::string& error);

}  // namespace sim
