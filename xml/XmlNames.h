#pragma once
// Character classes and the name matching shared by the parser, navigation and editing.
#include <cstdint>

#include "platform/Text.h"

namespace xml {

constexpr bool IsWhitespace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
constexpr bool IsQuote(char16_t c) { return c == u'\'' || c == u'"'; }

// First character of a start tag's name (everything from 'a' upwards counts).
constexpr bool IsNameStart(char16_t c) {
  return (c >= u'A' && c <= u'Z') || c == u'_' || c == u':' || c >= u'a';
}

// Where the parser ends the name of a start tag that begins at tag[0] == '<'.
constexpr size_t ScannedNameEnd(VxStringView tag) {
  size_t end = 1;
  while (end < tag.size() && !IsWhitespace(tag[end]) && tag[end] != u'/' && tag[end] != u'>') {
    ++end;
  }
  return end;
}

// A start tag ending in "/>" is an empty-element tag when the '/' directly follows the
// name, a blank or a quote.
constexpr bool ClosesEmptyElement(VxStringView tag, size_t nameEnd) {
  if (tag.size() < 3 || tag.back() != u'>' || tag[tag.size() - 2] != u'/') {
    return false;
  }
  const size_t slash = tag.size() - 2;
  return slash == nameEnd || (slash > nameEnd && (IsWhitespace(tag[slash - 1]) || IsQuote(tag[slash - 1])));
}

// A name of n characters matches `given` when it equals given's first n characters and
// given ends there or goes on with one of " =/[]" (so a path step or "name=value" matches).
constexpr bool NameMatches(VxStringView name, VxStringView given) {
  if (name.size() > given.size() || given.compare(0, name.size(), name) != 0) {
    return false;
  }
  if (name.size() == given.size()) {
    return true;
  }
  const char16_t next = given[name.size()];
  return next == u' ' || next == u'=' || next == u'/' || next == u'[' || next == u']';
}

// The tag name of a start tag text ("<name ...>"): leading whitespace skipped, then up to
// the first separator, but at least one character.
VxStringView TagName(VxStringView startTag);

// Whether `name` can be written as an element or attribute name without changing how the
// text around it parses.
bool IsWritableName(VxStringView name);

}  // namespace xml
