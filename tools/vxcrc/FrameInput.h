#pragma once
// The frame bytes from where the command line says: hex text, a file or standard input.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/vxcrc/CommandLine.h"

namespace vxcrc {

// A file or standard input may hold at most this many bytes: frames are small, and a
// device such as /dev/zero must not fill the memory.
constexpr size_t kMaxFrameBytes = size_t{64} << 20;

// nullopt with `error` naming the problem (bad hex, an unreadable file, too many bytes).
std::optional<std::vector<uint8_t>> ReadFrame(const Options& options, std::string& error);

}  // namespace vxcrc
