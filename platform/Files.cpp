#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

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

bool MatchesWildcard(VxStringView name, VxStringView pattern) {
  // Iterative match with one backtrack point for the last '*': linear in practice, and never
  // exponential however many stars the pattern holds.
  size_t n = 0, p = 0, starP = VxStringView::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      starP = p++;
      starN = n;
    } else if (starP != VxStringView::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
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

std::string SizeText(size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

std::string TooLarge(size_t maxBytes) {
  return std::string(std::strerror(EFBIG)) + " (the limit is " + SizeText(maxBytes) + ")";
}

}  // namespace

bool ReadWholeStream(int fd, size_t maxBytes, std::string& bytes, std::string& reason) {
  bytes.clear();
  char chunk[65536];
  while (bytes.size() <= maxBytes) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got == 0) return true;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      reason = std::strerror(errno);
      bytes.clear();
      return false;
    }
    bytes.append(chunk, static_cast<size_t>(got));
  }
  bytes.clear();
  reason = TooLarge(maxBytes);
  return false;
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

TextFileReader::~TextFileReader() { Close(); }

bool TextFileReader::Open(VxStringView path) {
  Close();
  const std::string native = NativePath(path);
  struct stat status {};
  if (::stat(native.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  file_ = std::fopen(native.c_str(), "rb");
  length_ = file_ ? static_cast<uint64_t>(status.st_size) : 0;
  return file_ != nullptr;
}

int TextFileReader::NextByte() {
  const int c = pending_ != EOF ? pending_ : std::getc(file_);
  pending_ = EOF;
  return c;
}

bool TextFileReader::ReadLine(std::string& line) {
  line.clear();
  lineCut_ = false;
  if (!file_) return false;
  int c = NextByte();
  if (c == EOF) return false;
  while (c != EOF && c != '\n') {
    if (line.size() == maxLineBytes_) {
      // A CR LF right at the bound ends the line; anything else goes on in the next piece.
      const int next = c == '\r' ? NextByte() : EOF;
      if (c == '\r' && (next == '\n' || next == EOF)) return true;
      if (next != EOF) std::ungetc(next, file_);
      pending_ = c;
      lineCut_ = true;
      return true;
    }
    line.push_back(static_cast<char>(c));
    c = NextByte();
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool TextFileReader::Rewind() {
  lineCut_ = false;
  pending_ = EOF;
  return file_ && std::fseek(file_, 0, SEEK_SET) == 0;
}

void TextFileReader::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  length_ = 0;
  lineCut_ = false;
  pending_ = EOF;
}

TextFileWriter::~TextFileWriter() { Close(); }

bool TextFileWriter::Open(VxStringView path, bool append) {
  Close();
  file_ = std::fopen(NativePath(path).c_str(), append ? "ab" : "wb");
  return file_ != nullptr;
}

bool TextFileWriter::Write(VxStringView text) {
  if (!file_) return false;
  const std::string bytes = NarrowLowBytes(text);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
  return std::fflush(file_) == 0 && written;
}

bool TextFileWriter::WriteLine(VxStringView text) { return Write(VxString(text) + u'\n'); }

void TextFileWriter::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

}  // namespace platform
