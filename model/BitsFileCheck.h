#pragma once
// The check of a whole bits file before an FPGA update touches the flash: only a file that is
// an Intel HEX image the probe can take is let through to the erase.
//
// Lines that do not begin with ":" are comments or blank and are skipped. Every record line
// is pairs of hexadecimal digits after the colon (blanks may follow): the byte count, two
// address bytes, the type, as many data bytes as the count says and a checksum that brings
// the sum of all bytes to 0 modulo 256. The file holds at least one data record with data,
// and its last record is the end-of-file record (type 01).
#include <cstddef>
#include <cstdint>

namespace platform {
class TextFileReader;
}

// The longest line of a bits file that is read: a record of 255 data bytes is 521 characters,
// comment lines get the rest.
constexpr size_t kMaxBitsLineBytes = 4096;

struct BitsFileFault {
  uint64_t line = 0;  // the first bad line, from 1; 0 for the file as a whole
  // What is wrong, as a sentence without its full stop.
  const char16_t* reason = u"the file cannot be read";
};

// Reads the file from its start to its end; false with the first fault found.
bool CheckBitsFile(platform::TextFileReader& file, BitsFileFault& fault);
