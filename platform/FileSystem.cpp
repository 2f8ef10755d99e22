// The file layer on Linux: POSIX calls on the UTF-8 form of each path.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Files.h"

namespace platform {
namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string NativePath(VxStringView path) {
  std::string native = TextToUtf8(path);
  for (char& c : native) {
    if (c == '\\') c = '/';
  }
  return native;
}

bool FileExists(VxStringView path) {
  struct stat status;
  return !path.empty() && ::stat(NativePath(path).c_str(), &status) == 0;
}

bool IsRegularFileOrAbsent(VxStringView path) {
  struct stat status {};
  return ::stat(NativePath(path).c_str(), &status) != 0 || S_ISREG(status.st_mode);
}

std::FILE* OpenRegularFile(VxStringView path, uint64_t& length) {
  const int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = ::fdopen(fd, "rb");
  if (!file) {
    ::close(fd);
    return nullptr;
  }
  length = static_cast<uint64_t>(status.st_size);
  return file;
}

FileStamp StampOf(const std::string& nativePath) {
  struct stat status {};
  if (::stat(nativePath.c_str(), &status) != 0) return {};
  return {true, static_cast<uint64_t>(status.st_size),
          static_cast<int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec,
          static_cast<uint64_t>(status.st_ino)};
}

std::vector<VxString> FindFiles(VxStringView pattern) {
  std::vector<VxString> names;
  const size_t sep = pattern.find_last_of(u"\\/");
  const VxString folder = sep == VxStringView::npos ? VxString(u".") : VxString(pattern.substr(0, sep));
  const VxStringView namePattern = sep == VxStringView::npos ? pattern : pattern.substr(sep + 1);
  const std::string nativeFolder = NativePath(folder.empty() ? VxStringView(u"/") : VxStringView(folder));
  DIR* dir = ::opendir(nativeFolder.c_str());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const VxString name = Utf8ToText(entry->d_name);
    if (!MatchesWildcard(name, namePattern)) continue;
    struct stat status;
    const std::string full = nativeFolder + "/" + entry->d_name;
    if (::stat(full.c_str(), &status) == 0 && S_ISREG(status.st_mode)) names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

bool ReadWholeFile(const std::string& path, size_t maxBytes, std::string& bytes, std::string& reason,
                   int* errorNumber) {
  if (errorNumber) *errorNumber = 0;
  bytes.clear();
  // O_NONBLOCK: opening a FIFO that has no writer must not hang before the check below.
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) {
    if (errorNumber) *errorNumber = errno;
    reason = std::strerror(errno);
    return false;
  }
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  if (S_ISDIR(status.st_mode)) {
    reason = std::strerror(EISDIR);
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    reason = "not a regular file";
    return false;
  }
  if (static_cast<unsigned long long>(status.st_size) > maxBytes) {
    reason = TooLarge(maxBytes);
    return false;
  }
  ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);
  return ReadWholeStream(file.get(), maxBytes, bytes, reason);
}

bool TextFileReader::Open(VxStringView path) {
  Close();
  const std::string native = NativePath(path);
  struct stat status {};
  if (::stat(native.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  file_ = std::fopen(native.c_str(), "rb");
  length_ = file_ ? static_cast<uint64_t>(status.st_size) : 0;
  return file_ != nullptr;
}

bool TextFileWriter::Open(VxStringView path, bool append) {
  Close();
  file_ = std::fopen(NativePath(path).c_str(), append ? "ab" : "wb");
  return file_ != nullptr;
}

}  // namespace platform
