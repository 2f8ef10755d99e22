#pragma once
// Characters written as escapes: a table of them per format, and the writing and reading of
// text through such a table.
#include <span>

#include "platform/Text.h"

struct CharacterEscape {
  char16_t character;
  VxStringView escaped;
};

// The table's entry for `c`; null when the character stands for itself.
const CharacterEscape* EscapeOf(char16_t c, std::span<const CharacterEscape> escapes);

// The entry whose escape `text` begins with; null when there is none.
const CharacterEscape* EscapeAtStart(VxStringView text, std::span<const CharacterEscape> escapes);

// Appends `text` with each character of the table written as its escape.
void AppendEscaped(VxString& out, VxStringView text, std::span<const CharacterEscape> escapes);
