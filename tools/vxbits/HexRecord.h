#pragma once
// One Intel HEX record line: ":" and the byte count, the address, the type, the data and
// the checksum as upper-case hexadecimal pairs.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vxbits {

inline std::string HexRecord(uint8_t type, uint16_t address, std::span<const uint8_t> data) {
  std::vector<uint8_t> bytes = {static_cast<uint8_t>(data.size()), static_cast<uint8_t>(address >> 8),
                                static_cast<uint8_t>(address), type};
  bytes.insert(bytes.end(), data.begin(), data.end());
  uint8_t sum = 0;
  for (uint8_t byte : bytes) sum = static_cast<uint8_t>(sum + byte);
  bytes.push_back(static_cast<uint8_t>(-sum));
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string line = ":";
  for (uint8_t byte : bytes) {
    line += kDigits[byte >> 4];
    line += kDigits[byte & 15];
  }
  return line;
}

}  // namespace vxbits
