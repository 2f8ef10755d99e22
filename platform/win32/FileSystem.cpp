// The file layer on Windows: the wide-character API on each path (the program's UTF-8 paths
// converted), files opened in binary so that a line end reaches the reader as it is stored.
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/Files.h"
#include "platform/win32/WideText.h"

namespace platform {
namespace {

struct ErrorNumber {
  DWORD system;
  int number;
};

// The system's codes as the C library's, so that a reason reads as on every system.
constexpr ErrorNumber kErrorNumbers[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT}, {ERROR_PATH_NOT_FOUND, ENOENT},      {ERROR_INVALID_NAME, ENOENT},
    {ERROR_BAD_NETPATH, ENOENT},    {ERROR_ACCESS_DENIED, EACCES},       {ERROR_SHARING_VIOLATION, EACCES},
    {ERROR_LOCK_VIOLATION, EACCES}, {ERROR_TOO_MANY_OPEN_FILES, EMFILE}, {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
};

int ErrorNumberOf(DWORD system) {
  for (const ErrorNumber& entry : kErrorNumbers) {
    if (entry.system == system) return entry.number;
  }
  return EIO;
}

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// Opened for reading what it is, never for writing; a folder opens too, so that it can be told
// from a file.
HANDLE OpenForStatus(const std::wstring& path, DWORD access) {
  return ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

uint64_t Combine(DWORD high, DWORD low) { return (uint64_t{high} << 32) | low; }

// 100-nanosecond ticks since 1601 as nanoseconds since 1970.
int64_t UnixNanoseconds(const FILETIME& time) {
  constexpr int64_t kTicksFrom1601To1970 = 116444736000000000;
  return (static_cast<int64_t>(Combine(time.dwHighDateTime, time.dwLowDateTime)) - kTicksFrom1601To1970) *
         100;
}

bool IsFolder(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

bool IsRegularFile(const std::wstring& path, uint64_t* size) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) || IsFolder(data.dwFileAttributes))
    return false;
  if (size) *size = Combine(data.nFileSizeHigh, data.nFileSizeLow);
  return true;
}

// A name such as "NUL" or "CON" opens a device, which is no file to read.
bool IsDiskFile(std::FILE* file) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  return ::GetFileType(handle) == FILE_TYPE_DISK;
}

}  // namespace

std::string NativePath(VxStringView path) {
  std::string native = TextToUtf8(path);
  for (char& c : native) {
    if (c == '/') c = '\\';
  }
  return native;
}

bool FileExists(VxStringView path) {
  return !path.empty() &&
         ::GetFileAttributesW(win32::Utf8ToWide(NativePath(path)).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsRegularFileOrAbsent(VxStringView path) {
  const std::wstring native = win32::Utf8ToWide(NativePath(path));
  const DWORD attributes = ::GetFileAttributesW(native.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;
  if (IsFolder(attributes)) return false;
  // A device name ("NUL", "COM1") reports attributes too: only a disk file counts.
  const FileHandle file(OpenForStatus(native, 0));
  return file.get() != INVALID_HANDLE_VALUE && ::GetFileType(file.get()) == FILE_TYPE_DISK;
}

std::FILE* OpenRegularFile(VxStringView path, uint64_t& length) {
  const std::wstring native = win32::Utf8ToWide(NativePath(path));
  uint64_t size = 0;
  if (!IsRegularFile(native, &size)) return nullptr;
  std::FILE* file = ::_wfopen(native.c_str(), L"rb");
  if (file && !IsDiskFile(file)) {
    std::fclose(file);
    return nullptr;
  }
  if (file) length = size;
  return file;
}

FileStamp StampOf(const std::string& nativePath) {
  const FileHandle file(OpenForStatus(win32::Utf8ToWide(nativePath), 0));
  BY_HANDLE_FILE_INFORMATION info;
  if (file.get() == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(file.get(), &info)) return {};
  return {true, Combine(info.nFileSizeHigh, info.nFileSizeLow), UnixNanoseconds(info.ftLastWriteTime),
          Combine(info.nFileIndexHigh, info.nFileIndexLow)};
}

std::vector<VxString> FindFiles(VxStringView pattern) {
  std::vector<VxString> names;
  const size_t sep = pattern.find_last_of(u"\\/");
  const VxString folder = sep == VxStringView::npos ? VxString(u".") : VxString(pattern.substr(0, sep));
  const VxStringView namePattern = sep == VxStringView::npos ? pattern : pattern.substr(sep + 1);
  // Every entry of the folder, matched here: the system's own matching also tries the short
  // 8.3 names, so that "*.ver" would find "a.verbose".
  const std::wstring search =
      win32::Utf8ToWide(NativePath(folder.empty() ? VxStringView(u"\\") : folder)) + L"\\*";
  WIN32_FIND_DATAW entry;
  const HANDLE find =
      ::FindFirstFileExW(search.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    const VxString name = win32::FromWide(entry.cFileName);
    if (!IsFolder(entry.dwFileAttributes) && MatchesWildcard(name, namePattern)) names.push_back(name);
  } while (::FindNextFileW(find, &entry));
  ::FindClose(find);
  return names;
}

bool ReadWholeFile(const std::string& path, size_t maxBytes, std::string& bytes, std::string& reason,
                   int* errorNumber) {
  if (errorNumber) *errorNumber = 0;
  bytes.clear();
  const FileHandle file(OpenForStatus(win32::Utf8ToWide(path), GENERIC_READ));
  if (file.get() == INVALID_HANDLE_VALUE) {
    const int number = ErrorNumberOf(::GetLastError());
    if (errorNumber) *errorNumber = number;
    reason = std::strerror(number);
    return false;
  }
  if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
    reason = "not a regular file";
    return false;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(file.get(), &info)) {
    reason = win32::SystemErrorText(::GetLastError());
    return false;
  }
  if (IsFolder(info.dwFileAttributes)) {
    reason = std::strerror(EISDIR);
    return false;
  }
  const uint64_t size = Combine(info.nFileSizeHigh, info.nFileSizeLow);
  if (size > maxBytes) {
    reason = TooLarge(maxBytes);
    return false;
  }
  char chunk[65536];
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr)) {
      reason = win32::SystemErrorText(::GetLastError());
      bytes.clear();
      return false;
    }
    if (got == 0) return true;
    bytes.append(chunk, got);
    if (bytes.size() > maxBytes) {
      bytes.clear();
      reason = TooLarge(maxBytes);
      return false;
    }
  }
}

bool TextFileReader::Open(VxStringView path) {
  Close();
  uint64_t length = 0;
  file_ = OpenRegularFile(path, length);
  length_ = file_ ? length : 0;
  return file_ != nullptr;
}

bool TextFileWriter::Open(VxStringView path, bool append) {
  Close();
  file_ = ::_wfopen(win32::Utf8ToWide(NativePath(path)).c_str(), append ? L"ab" : L"wb");
  return file_ != nullptr;
}

}  // namespace platform
