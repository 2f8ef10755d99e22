#pragma once
// Register sequences written out by hand, compared with what the simulated probe saw. Every
// access becomes one line: "W m11 r24 0c00" (data bytes in bus order, least significant
// first) or "R m11 r4 x1" (a read of one byte; the values read are the probe's business).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/probe/TransferLog.h"

namespace bench {

inline std::string Hex(const std::vector<uint8_t>& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (uint8_t b : bytes) {
    text += digits[b >> 4];
    text += digits[b & 15];
  }
  return text;
}

inline std::string WriteLine(int32_t module, uint8_t reg, const std::vector<uint8_t>& data) {
  return "W m" + std::to_string(module) + " r" + std::to_string(reg) + " " + Hex(data);
}

inline std::string ReadLine(int32_t module, uint8_t reg, size_t length) {
  return "R m" + std::to_string(module) + " r" + std::to_string(reg) + " x" + std::to_string(length);
}

inline std::vector<std::string> Lines(const std::vector<sim::RegisterAccess>& accesses) {
  std::vector<std::string> lines;
  for (const sim::RegisterAccess& a : accesses) {
    lines.push_back(a.direction == sim::Direction::Write ? WriteLine(a.module, a.reg, a.data)
                                                         : ReadLine(a.module, a.reg, a.data.size()));
    if (!a.ok) lines.back() += " FAILED";
  }
  return lines;
}

inline std::vector<uint8_t> LittleEndian(uint64_t value, int bytes) {
  std::vector<uint8_t> data;
  for (int i = 0; i < bytes; ++i) data.push_back(static_cast<uint8_t>(value >> (8 * i)));
  return data;
}

// The expected accesses on one module (another module can be named per access).
class Sequence {
 public:
  explicit Sequence(int32_t module) : module_(module) {}

  Sequence& W8(uint8_t reg, uint64_t value) { return Write(reg, value, 1); }
  Sequence& W16(uint8_t reg, uint64_t value) { return Write(reg, value, 2); }
  Sequence& W64(uint8_t reg, uint64_t value) { return Write(reg, value, 8); }
  Sequence& Block(int32_t module, uint8_t reg, const std::vector<uint8_t>& data) {
    lines_.push_back(WriteLine(module, reg, data));
    return *this;
  }
  Sequence& R(uint8_t reg, size_t length) {
    lines_.push_back(ReadLine(module_, reg, length));
    return *this;
  }
  // A verified write: the value, then the same number of bytes read back.
  Sequence& VW8(uint8_t reg, uint64_t value) { return Write(reg, value, 1).R(reg, 1); }
  Sequence& VW16(uint8_t reg, uint64_t value) { return Write(reg, value, 2).R(reg, 2); }
  Sequence& VW64(uint8_t reg, uint64_t value) { return Write(reg, value, 8).R(reg, 8); }
  // One SerDes register: the index word into register 24, the data word into 25.
  Sequence& Serdes(uint16_t index, uint16_t data) { return W16(24, index).W16(25, data); }

  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  Sequence& Write(uint8_t reg, uint64_t value, int bytes) {
    lines_.push_back(WriteLine(module_, reg, LittleEndian(value, bytes)));
    return *this;
  }

  int32_t module_;
  std::vector<std::string> lines_;
};

// The first access that differs, with the accesses before it, so that a failure reads
// like the point where the model left the expected sequence.
inline testing::AssertionResult SameAccesses(const std::vector<std::string>& actual,
                                             const std::vector<std::string>& expected) {
  const size_t common = std::min(actual.size(), expected.size());
  size_t i = 0;
  while (i < common && actual[i] == expected[i]) ++i;
  if (i == common && actual.size() == expected.size()) return testing::AssertionSuccess();
  testing::AssertionResult failure = testing::AssertionFailure();
  failure << "access " << i << " of " << actual.size() << " (expected " << expected.size() << ")\n";
  for (size_t k = i > 3 ? i - 3 : 0; k < i; ++k) failure << "    " << actual[k] << "\n";
  failure << "  expected: " << (i < expected.size() ? expected[i] : "(end)") << "\n";
  failure << "  actual:   " << (i < actual.size() ? actual[i] : "(end)");
  return failure;
}

}  // namespace bench
