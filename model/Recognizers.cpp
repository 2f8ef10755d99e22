#include "model/Recognizers.h"

#include <algorithm>

#include "platform/TextNumbers.h"

namespace {

constexpr char16_t kBlank = u' ';

// The value of a one- or two-character token, as far as it reads as hexadecimal.
uint8_t TokenValue(VxStringView token) {
  unsigned value = 0;
  for (char16_t c : token) {
    const int digit = HexDigitValue(c);
    if (digit < 0) break;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  return static_cast<uint8_t>(value);
}

}  // namespace

std::vector<uint8_t> ReadPatternBytes(VxStringView text, size_t maxBytes) {
  std::vector<uint8_t> bytes;
  size_t i = 0;
  while (bytes.size() < maxBytes) {
    while (i < text.size() && text[i] == kBlank) ++i;
    if (i >= text.size()) break;
    const size_t length = i + 1 < text.size() && text[i + 1] != kBlank ? 2 : 1;
    bytes.push_back(TokenValue(text.substr(i, length)));
    i += length;
  }
  return bytes;
}

std::vector<PatternByte> PairPatternBytes(VxStringView data, VxStringView mask, size_t maxBytes) {
  const std::vector<uint8_t> dataBytes = ReadPatternBytes(data, maxBytes);
  const std::vector<uint8_t> maskBytes = ReadPatternBytes(mask, maxBytes);
  const size_t count = std::min(dataBytes.size(), maskBytes.size());
  std::vector<PatternByte> pairs(count);
  for (size_t j = 0; j < count; ++j) pairs[j] = {dataBytes[j], maskBytes[j]};
  return pairs;
}

uint16_t TriggerOutWord(int groupStep, const std::array<std::array<bool, 4>, kGroupCount>& triggers) {
  const int step = std::clamp(groupStep, 1, kGroupCount);
  uint16_t word = 0;
  for (int group = 0; group < kGroupCount; group += step) {
    unsigned flags = 0;
    for (int r = 0; r < 4; ++r)
      if (triggers[group][r]) flags |= 1u << r;
    // A group that spans the lanes of the unused groups after it repeats its flags there.
    for (int field = group; field < group + step && field < kGroupCount; ++field)
      word |= static_cast<uint16_t>(flags << (4 * field));
  }
  return word;
}
