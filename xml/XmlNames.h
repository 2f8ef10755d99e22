#pragma once
// Character classes and the name matching shared by the parser, navigation and editing.
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/Text.h"
#include "xml/XmlCharSearch.h"

namespace xml {

constexpr bool IsWhitespace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
constexpr bool IsQuote(char16_t c) { return c == u'\'' || c == u'"'; }

// First character of a start tag's name (everything from 'a' upwards counts).
constexpr bool IsNameStart(char16_t c) {
  return (c >= u'A' && c <= u'Z') || c == u'_' || c == u':' || c >= u'a';
}

// The one name rule of start and end tags, for the parser and every edit alike: a name
// runs from the character after '<' (or "</") to the first blank, '/' or '>'.
constexpr uint64_t kTagNameEnds = CharSet({u' ', u'\t', u'\n', u'\r', u'/', u'>'});

// Where the name of a start tag that begins at tag[0] == '<' ends.
constexpr size_t ScannedNameEnd(VxStringView tag) {
  size_t end = 1;
  while (end < tag.size() && !InSet(kTagNameEnds, tag[end])) {
    ++end;
  }
  return end;
}

// How a start tag (or an erroneous node) reads quotes, fed one character at a time: a
// quote opens a value only where one may start, after an '=' that does not directly follow
// another '='; any other character there starts an unquoted value.
class TagQuoting {
 public:
  enum class Role {
    Blank,       // whitespace outside quotes
    Equals,      // an '=' that makes a value expected
    ValueStart,  // the first character of an unquoted value
    OpenQuote,
    Quoted,  // inside a quoted value
    CloseQuote,
    Plain,
  };

  constexpr Role Feed(char16_t c) {
    const char16_t previous = previous_;
    previous_ = c;
    if (quote_ != 0) {
      if (c == quote_) {
        quote_ = 0;
        return Role::CloseQuote;
      }
      return Role::Quoted;
    }
    if (c == u'=' && previous != u'=') {
      valueExpected_ = true;
      return Role::Equals;
    }
    if (IsWhitespace(c)) {
      return Role::Blank;
    }
    if (!valueExpected_) {
      return Role::Plain;
    }
    valueExpected_ = false;
    if (IsQuote(c)) {
      quote_ = c;
      return Role::OpenQuote;
    }
    return Role::ValueStart;
  }
  static constexpr bool IsOutside(Role role) {
    return role != Role::OpenQuote && role != Role::Quoted && role != Role::CloseQuote;
  }
  // True when c stands outside every quoted value.
  constexpr bool Outside(char16_t c) { return IsOutside(Feed(c)); }
  constexpr bool InsideQuotes() const { return quote_ != 0; }
  constexpr bool ValueExpected() const { return valueExpected_; }

 private:
  char16_t previous_ = 0;
  char16_t quote_ = 0;
  bool valueExpected_ = false;
};

// A start tag ending in "/>" is an empty-element tag when the '/' directly follows the
// name, a blank or a quote.
constexpr bool ClosesEmptyElement(VxStringView tag, size_t nameEnd) {
  if (tag.size() < 3 || tag.back() != u'>' || tag[tag.size() - 2] != u'/') {
    return false;
  }
  const size_t slash = tag.size() - 2;
  return slash == nameEnd || (slash > nameEnd && (IsWhitespace(tag[slash - 1]) || IsQuote(tag[slash - 1])));
}

// Equality only, so memcmp's wide compares serve; names are compared at every end tag.
constexpr bool SameCharacters(const char16_t* a, const char16_t* b, size_t count) {
  if (std::is_constant_evaluated()) {
    for (size_t i = 0; i < count; ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }
  return std::memcmp(a, b, count * sizeof(char16_t)) == 0;
}

// A name of n characters matches `given` when it equals given's first n characters and
// given ends there or goes on with one of " =/[]" (so a path step or "name=value" matches).
constexpr bool NameMatches(VxStringView name, VxStringView given) {
  if (name.size() > given.size() || !SameCharacters(name.data(), given.data(), name.size())) {
    return false;
  }
  if (name.size() == given.size()) {
    return true;
  }
  const char16_t next = given[name.size()];
  return next == u' ' || next == u'=' || next == u'/' || next == u'[' || next == u']';
}

// The tag name of a start tag text ("<name ...>") by the name rule above.
constexpr VxStringView TagName(VxStringView startTag) {
  return startTag.size() < 2 ? VxStringView() : startTag.substr(1, ScannedNameEnd(startTag) - 1);
}

// Whether `name` can be written as an element or attribute name without changing how the
// text around it parses.
bool IsWritableName(VxStringView name);

}  // namespace xml
