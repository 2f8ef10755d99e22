#include "sim/capture/CaptureFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/Environment.h"
#include "platform/FileReplace.h"
#include "sim/capture/SigrokSessionWriter.h"
#include "sim/capture/VcdWriter.h"

namespace sim {
namespace {

constexpr int kTemporaryNameTries = 100;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

// A new file beside `file`; null with errno set.
std::FILE* MakeTemporary(const std::filesystem::path& file, std::filesystem::path& temporary) {
  static std::atomic<unsigned> serial{0};
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    std::filesystem::path name = ".";
    name += file.filename();
    name += "." + std::to_string(platform::ProcessId()) + "-" + std::to_string(serial++) + ".part";
    temporary = folder / name;
    std::FILE* made = platform::CreateNewFile(temporary);
    if (made || errno != EEXIST) return made;
  }
  return nullptr;
}

// Writes the capture into the open temporary file, its data through to the disk, and closes it.
bool WriteFormat(CaptureFormat format, const TransferLog& log, const CaptureOptions& options, std::FILE* file,
                 const std::filesystem::path& temporary, std::string& error) {
  if (format == CaptureFormat::SigrokSession) {
    // libzip writes the archive under a name of its own and renames it to `temporary`.
    std::fclose(file);
    if (!WriteSigrokSession(log, options, temporary.string(), error)) return false;
    if (platform::FlushToDisk(temporary)) return true;
    error = std::strerror(errno);
    return false;
  }
  bool written = WriteVcd(log, options, file, error);
  if (written && !platform::FlushToDisk(file)) {
    error = std::strerror(errno);
    written = false;
  }
  if (std::fclose(file) != 0 && written) {
    error = std::strerror(errno);
    return false;
  }
  return written;
}

}  // namespace

std::optional<CaptureFormat> CaptureFormatOf(const std::filesystem::path& file) {
  const std::string extension = Lower(file.extension().string());
  if (extension == ".vcd") return CaptureFormat::Vcd;
  if (extension == ".sr") return CaptureFormat::SigrokSession;
  return std::nullopt;
}

bool SaveCapture(const TransferLog& log, const std::filesystem::path& file, const CaptureOptions& options,
                 std::string& error) {
  const std::string prefix = "cannot save the capture to '" + file.string() + "': ";
  std::error_code ec;
  if (!file.has_filename() || std::filesystem::is_directory(file, ec)) {
    error = prefix + "it is a folder";
    return false;
  }
  const std::optional<CaptureFormat> format = CaptureFormatOf(file);
  if (!format) {
    const std::string extension = file.extension().string();
    error = prefix + (extension.empty() ? "no extension" : "unknown extension '" + extension + "'") +
            " (.vcd for a Value Change Dump, .sr for a sigrok session)";
    return false;
  }
  if (log.ClockHz() == 0) {
    error = prefix + "the transfer log has no bus clock";
    return false;
  }
  std::filesystem::path temporary;
  std::FILE* made = MakeTemporary(file, temporary);
  if (!made) {
    error = prefix + std::strerror(errno);
    return false;
  }
  std::string reason;
  const bool written = WriteFormat(*format, log, options, made, temporary, reason);
  if (written && platform::MoveIntoPlace(temporary, file)) {
    platform::FlushFolderOf(file);
    return true;
  }
  if (written) reason = std::strerror(errno);
  std::filesystem::remove(temporary, ec);
  error = prefix + reason;
  return false;
}

}  // namespace sim
