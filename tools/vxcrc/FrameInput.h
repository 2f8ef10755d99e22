#pragma once
// The frame bytes from where the command line says: hex text, a file or standard input.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/vxcrc/CommandLine.h"

namespace vxcrc {

// nullopt with `error` naming the problem (bad hex, an unreadable file, too many bytes).
std::optional<std::vector<uint8_t>> ReadFrame(const Options& options, std::string& error);

}  // namespace vxcrc
