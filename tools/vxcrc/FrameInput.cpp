#include "tools/vxcrc/FrameInput.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include "tools/vxcrc/HexText.h"

namespace vxcrc {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Raw bytes to the end of `file`; false with errno set on a read error.
bool ReadAll(std::FILE* file, std::vector<uint8_t>& bytes) {
  uint8_t chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  return std::ferror(file) == 0;
}

std::optional<std::vector<uint8_t>> ReadRaw(std::FILE* file, const std::string& what, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!ReadAll(file, bytes)) {
    error = "cannot read " + what + ": " + std::strerror(errno);
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadFrame(const Options& options, std::string& error) {
  std::optional<std::vector<uint8_t>> frame;
  switch (options.source) {
    case InputSource::Hex:
      frame = ParseHex(options.hexText, error);
      break;
    case InputSource::File: {
      const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(options.filePath.c_str(), "rb"));
      if (!file) {
        error = "cannot read '" + options.filePath + "': " + std::strerror(errno);
        return std::nullopt;
      }
      frame = ReadRaw(file.get(), "'" + options.filePath + "'", error);
      break;
    }
    case InputSource::StandardInput:
      if (isatty(STDIN_FILENO)) {
        error = "no bytes given: use --hex or --file, or pipe the raw bytes in";
        return std::nullopt;
      }
      frame = ReadRaw(stdin, "standard input", error);
      break;
  }
  if (frame && frame->size() > std::numeric_limits<uint32_t>::max()) {
    error = "the frame has more bytes than a 32-bit count can hold";
    return std::nullopt;
  }
  return frame;
}

}  // namespace vxcrc
