#pragma once
// Whole input files for the tools: opened once, a regular file (or standard input where a
// tool offers it), at most a stated size, and any failure one line naming the file and the
// reason.
#include <cstddef>
#include <string>

namespace vxtools {

struct InputLimits {
  size_t maxBytes;
  bool standardInput = false;  // "-" reads standard input (any kind of stream, same limit)
};

// False with error "cannot read 'PATH': REASON". errorNumber, when given, receives the
// errno of a failed open (ENOENT for a missing file), else 0.
bool ReadInputFile(const std::string& path, const InputLimits& limits, std::string& bytes, std::string& error,
                   int* errorNumber = nullptr);

}  // namespace vxtools
