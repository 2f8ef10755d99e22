#pragma once
// Recognizer patterns from the packet events' texts, and the trigger routing word.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Text.h"
#include "setup/SetupCodes.h"

// Bytes of an event's data or mask text, at most maxBytes: blanks are skipped; a byte is one
// character, or two when the next one is not a blank ("ABC" gives 0xAB, 0x0C), read as
// hexadecimal up to its first character that is not a hexadecimal digit ("G1" gives 0).
std::vector<uint8_t> ReadPatternBytes(VxStringView text, size_t maxBytes);

struct PatternByte {
  uint8_t data;
  uint8_t mask;
};
// Data byte j paired with mask byte j, until either text ends or maxBytes were taken.
std::vector<PatternByte> PairPatternBytes(VxStringView data, VxStringView mask, size_t maxBytes);

// Register 65: the trigger flags of the recognizers of each group in use, as bits 0..3 of
// the group's field, repeated into the fields of the groups that its lanes leave empty.
uint16_t TriggerOutWord(int groupStep, const std::array<std::array<bool, 4>, kGroupCount>& triggers);
