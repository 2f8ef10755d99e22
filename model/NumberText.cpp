/*
 * Formats bytes as hex from the last one down, so 34 12 becomes 1234.
 */
#include "model/NumberText.h"

#include "platform/Format.h"

VxString HexBytesLastToFirst(std::span<const uint8_t> bytes) {
  VxString text;
  for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) text += FormatText(u"%02x", *byte);
  return text;
}
