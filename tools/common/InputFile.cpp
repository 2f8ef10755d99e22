#include "tools/common/InputFile.h"

#include <unistd.h>

#include "platform/Files.h"

namespace vxtools {

bool ReadInputFile(const std::string& path, const InputLimits& limits, std::string& bytes, std::string& error,
                   int* errorNumber) {
  std::string reason;
  if (limits.standardInput && path == "-") {
    if (errorNumber) *errorNumber = 0;
    if (platform::ReadWholeStream(STDIN_FILENO, limits.maxBytes, bytes, reason)) return true;
    error = "cannot read standard input: " + reason;
    return false;
  }
  if (platform::ReadWholeFile(path, limits.maxBytes, bytes, reason, errorNumber)) return true;
  error = "cannot read '" + path + "': " + reason;
  return false;
}

}  // namespace vxtools
