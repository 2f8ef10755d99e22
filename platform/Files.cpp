#include "platform/Files.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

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

namespace {

std::string SizeText(size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

std::string TooLarge(size_t maxBytes) {
  return std::string(std::strerror(EFBIG)) + " (the limit is " + SizeText(maxBytes) + ")";
}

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

TextFileReader::~TextFileReader() { Close(); }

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
