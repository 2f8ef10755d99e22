#pragma once
// The file layer. Paths keep the system's backslashes in every text; they become slashes
// only here, when a file is opened or a folder searched.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Text.h"

namespace platform {

std::string NativePath(VxStringView path);

bool FileExists(VxStringView path);

// Names (not paths) of the regular files in the pattern's folder whose names match its last
// part, with '*' for any run of characters and '?' for one character, in the order the file
// system lists them. "C:\Bits\*.ver" searches the folder "C:/Bits".
std::vector<VxString> FindFiles(VxStringView pattern);

bool MatchesWildcard(VxStringView name, VxStringView pattern);

// True for a regular file and for a path where nothing exists yet: what may be opened for
// writing without waiting (opening a FIFO or a device for writing can block for ever).
bool IsRegularFileOrAbsent(VxStringView path);

// Opens a regular file for reading in binary, refusing a folder, a device or a pipe before
// anything is read (the open itself does not wait). length receives its length at the time.
// Null when it cannot be opened or is no regular file; the caller closes it.
std::FILE* OpenRegularFile(VxStringView path, uint64_t& length);

// What tells one version of a file from the next without reading it: a file whose stamp is
// unchanged is taken as unchanged. A missing file has the stamp {} .
struct FileStamp {
  bool exists = false;
  uint64_t size = 0;
  int64_t modifiedNs = 0;
  uint64_t inode = 0;
  bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::string& nativePath);

// The reason given for a file over maxBytes: "File too large (the limit is 16 MiB)".
std::string TooLarge(size_t maxBytes);

// Reads a whole regular file of at most maxBytes, opening it once (a directory, a device or
// a FIFO is refused before anything is read). False with reason set to a short text
// ("No such file or directory", "Is a directory", "not a regular file", "File too large
// (the limit is 16 MiB)") and errorNumber, when given, to the errno of a failed open (else 0).
bool ReadWholeFile(const std::string& path, size_t maxBytes, std::string& bytes, std::string& reason,
                   int* errorNumber = nullptr);
// The same for a stream that is already open (standard input), whatever kind it is.
bool ReadWholeStream(int fd, size_t maxBytes, std::string& bytes, std::string& reason);

// A text file read one line at a time as 8-bit characters, line ends (LF, CR LF) removed.
// Only the current line is held, and never more than the reader's line bound: a longer line
// comes in pieces of the bound, each but the last marked by LineCut(), so a file of any size
// takes no more memory than the bound.
class TextFileReader {
 public:
  explicit TextFileReader(size_t maxLineBytes) : maxLineBytes_(maxLineBytes) {}
  ~TextFileReader();
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  bool Open(VxStringView path);
  bool IsOpen() const { return file_ != nullptr; }
  // False at the end of the file (or when it is not open).
  bool ReadLine(std::string& line);
  // The last line read is a piece of a longer line that goes on in the next ReadLine.
  bool LineCut() const { return lineCut_; }
  bool Rewind();
  // The file's length in bytes, taken when it was opened.
  uint64_t Length() const { return length_; }
  void Close();

 private:
  std::FILE* file_ = nullptr;
  uint64_t length_ = 0;
  int NextByte();

  size_t maxLineBytes_;
  bool lineCut_ = false;
  int pending_ = EOF;  // a byte read past a piece's end
};

// A text file written as 8-bit characters (each character's low byte) and flushed after
// every write, so nothing is lost when the program ends abruptly.
class TextFileWriter {
 public:
  TextFileWriter() = default;
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  bool Open(VxStringView path, bool append);
  bool IsOpen() const { return file_ != nullptr; }
  bool Write(VxStringView text);
  bool WriteLine(VxStringView text);  // text, then a line feed
  void Close();

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace platform
