#include "tools/vxcrc/FrameInput.h"

#include <unistd.h>

#include "tools/common/InputFile.h"
#include "tools/vxcrc/HexText.h"

namespace vxcrc {

std::optional<std::vector<uint8_t>> ReadFrame(const Options& options, std::string& error) {
  if (options.source == InputSource::Hex) return ParseHex(options.hexText, error);
  if (options.source == InputSource::StandardInput && isatty(STDIN_FILENO)) {
    error = "no bytes given: use --hex or --file, or pipe the raw bytes in";
    return std::nullopt;
  }
  const bool fromStandardInput = options.source == InputSource::StandardInput;
  std::string bytes;
  if (!vxtools::ReadInputFile(fromStandardInput ? "-" : options.filePath, {kMaxFrameBytes, fromStandardInput},
                              bytes, error))
    return std::nullopt;
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace vxcrc
