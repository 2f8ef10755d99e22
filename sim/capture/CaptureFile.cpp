#include "sim/capture/CaptureFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "sim/capture/SigrokSessionWriter.h"
#include "sim/capture/VcdWriter.h"

namespace sim {
namespace {

constexpr int kTemporaryNameTries = 100;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

// A new file beside `file`, made with the mode a new file gets; -1 with errno set.
int MakeTemporary(const std::filesystem::path& file, std::filesystem::path& temporary) {
  static std::atomic<unsigned> serial{0};
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    std::string name = ".";
    name += file.filename().string() + "." + std::to_string(::getpid()) + "-" + std::to_string(serial++) +
            ".part";
    temporary = folder / name;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The written file's data on the disk, so that the rename never puts an empty or partly
// written file in place of the earlier one after a crash.
bool FlushToDisk(const std::filesystem::path& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    error = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  ::close(fd);
  return true;
}

// The rename itself on the disk (best effort: some file systems refuse to sync a folder).
void FlushFolder(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool WriteFormat(CaptureFormat format, const TransferLog& log, const CaptureOptions& options, int fd,
                 const std::filesystem::path& temporary, std::string& error) {
  if (format == CaptureFormat::SigrokSession) {
    // libzip writes the archive under a name of its own and renames it to `temporary`.
    ::close(fd);
    return WriteSigrokSession(log, options, temporary.string(), error) && FlushToDisk(temporary, error);
  }
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    error = std::strerror(errno);
    ::close(fd);
    return false;
  }
  bool written = WriteVcd(log, options, file, error);
  if (written && (std::fflush(file) != 0 || ::fsync(fd) != 0)) {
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
  const int fd = MakeTemporary(file, temporary);
  if (fd < 0) {
    error = prefix + std::strerror(errno);
    return false;
  }
  std::string reason;
  const bool written = WriteFormat(*format, log, options, fd, temporary, reason);
  if (written && ::rename(temporary.c_str(), file.c_str()) == 0) {
    FlushFolder(file);
    return true;
  }
  if (written) reason = std::strerror(errno);
  ::unlink(temporary.c_str());
  error = prefix + reason;
  return false;
}

}  // namespace sim
