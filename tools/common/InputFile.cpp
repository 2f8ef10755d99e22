#include "tools/common/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vxtools {
namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd, bool owned) : fd_(fd), owned_(owned) {}
  ~FileDescriptor() {
    if (owned_ && fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
  bool owned_;
};

// Reads to the end, or one byte past the limit; false with errno set on a read error.
bool ReadAll(int fd, size_t maxBytes, std::string& bytes) {
  char chunk[65536];
  while (bytes.size() <= maxBytes) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.append(chunk, static_cast<size_t>(got));
  }
  return true;
}

}  // namespace

std::string SizeText(size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

bool ReadInputFile(const std::string& path, const InputLimits& limits, std::string& bytes, std::string& error,
                   int* errorNumber) {
  const bool fromStandardInput = limits.standardInput && path == "-";
  const std::string name = fromStandardInput ? "standard input" : "'" + path + "'";
  auto fail = [&](const std::string& reason) {
    error = "cannot read " + name + ": " + reason;
    return false;
  };
  if (errorNumber) *errorNumber = 0;
  bytes.clear();
  // O_NONBLOCK: opening a FIFO without a writer must not hang before the check below.
  const FileDescriptor file(
      fromStandardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK),
      !fromStandardInput);
  if (file.get() < 0) {
    if (errorNumber) *errorNumber = errno;
    return fail(std::strerror(errno));
  }
  if (!fromStandardInput) {
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return fail(std::strerror(errno));
    if (S_ISDIR(status.st_mode)) return fail(std::strerror(EISDIR));
    if (!S_ISREG(status.st_mode)) return fail("not a regular file");
    if (static_cast<unsigned long long>(status.st_size) > limits.maxBytes)
      return fail(std::string(std::strerror(EFBIG)) + " (the limit is " + SizeText(limits.maxBytes) + ")");
    ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);
  }
  if (!ReadAll(file.get(), limits.maxBytes, bytes)) return fail(std::strerror(errno));
  if (bytes.size() > limits.maxBytes) {
    bytes.clear();
    return fail(std::string(std::strerror(EFBIG)) + " (the limit is " + SizeText(limits.maxBytes) + ")");
  }
  return true;
}

}  // namespace vxtools
