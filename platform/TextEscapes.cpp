#include "platform/TextEscapes.h"

const CharacterEscape* EscapeOf(char16_t c, std::span<const CharacterEscape> escapes) {
  for (const CharacterEscape& escape : escapes) {
    if (escape.character == c) return &escape;
  }
  return nullptr;
}

const CharacterEscape* EscapeAtStart(VxStringView text, std::span<const CharacterEscape> escapes) {
  for (const CharacterEscape& escape : escapes) {
    if (text.starts_with(escape.escaped)) return &escape;
  }
  return nullptr;
}

void AppendEscaped(VxString& out, VxStringView text, std::span<const CharacterEscape> escapes) {
  for (char16_t c : text) {
    if (const CharacterEscape* escape = EscapeOf(c, escapes)) {
      out += escape->escaped;
    } else {
      out += c;
    }
  }
}
