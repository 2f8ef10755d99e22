#pragma once
// The reading of a whole bits file before an FPGA update touches the flash: only a file that
// is an Intel HEX image the probe can take is let through to the erase, and the passes send
// the records of that one reading, so a file changed after its check changes nothing.
//
// A line that begins with ":" is a record: pairs of hexadecimal digits after the colon (blanks
// may follow): the byte count, two address bytes, the type, as many data bytes as the count
// says and a checksum that brings the sum of all bytes to 0 modulo 256. Types 00 to 05 only,
// each with its length: data any, end of file none, extended address (02, 04) two bytes,
// start address (03, 05) four. Other lines are comments, but a record must begin its line: a
// line whose colon has only blanks before it, or whose colon is followed by nothing but the
// hexadecimal digits of a record, is refused. Data records that cover the same address (the
// offset with the base of the last 02 or 04 record) must agree. The file holds at least one
// data record with data, and its last record is the end-of-file record (type 01).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {
class TextFileReader;
}

// The longest line of a bits file that is read: a record of 255 data bytes is 521 characters,
// comment lines get the rest.
constexpr size_t kMaxBitsLineBytes = 4096;
// The largest bits file read (also while it is read, should it grow): its records are held
// for the passes.
constexpr uint64_t kMaxBitsFileBytes = uint64_t{64} << 20;

struct BitsFileFault {
  enum class Where { Line, End, File };
  Where where = Where::File;
  uint64_t line = 0;  // the first bad line, from 1, for Where::Line
  // What is wrong, as a sentence without its full stop.
  const char16_t* reason = u"the file cannot be read";
};

// The records of a bits file as they were checked, in file order, with what the passes need
// of the other lines: how many there are and the progress position after every 20th.
class CheckedBits {
 public:
  static constexpr uint64_t kLinesPerStatusCheck = 20;

  size_t RecordCount() const { return records_.size(); }
  std::span<const uint8_t> Record(size_t index) const;
  uint64_t RecordLine(size_t index) const { return records_[index].line; }
  bool IsDataRecord(size_t index) const { return Record(index)[3] == 0; }
  uint64_t LineCount() const { return lines_; }
  // The progress position (every line's length + 2) after line `kLinesPerStatusCheck` × (k + 1).
  uint64_t StatusPosition(size_t k) const { return statusPositions_[k]; }
  // The file's length in bytes when it was opened: the range of a pass's progress.
  uint64_t Length() const { return length_; }

 private:
  friend bool ReadBitsFile(platform::TextFileReader&, CheckedBits&, BitsFileFault&);
  struct RecordRef {
    uint32_t line;
    uint32_t offset;
  };
  std::vector<uint8_t> bytes_;  // every record, one after the other
  std::vector<RecordRef> records_;
  std::vector<uint64_t> statusPositions_;
  uint64_t lines_ = 0;
  uint64_t length_ = 0;
};

// Reads the open file from its start to its end; false with the first fault found (the
// first bad line in file order). Nothing of a refused file is kept.
bool ReadBitsFile(platform::TextFileReader& file, CheckedBits& bits, BitsFileFault& fault);
