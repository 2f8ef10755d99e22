#include "xml/XmlStartTag.h"

#include "xml/XmlNames.h"

using xml::IsQuote;
using xml::IsWhitespace;

namespace {

constexpr bool EndsNameToken(char16_t c) {
  return c == u'=' || IsWhitespace(c) || c == u'>' || c == u'/' || c == u'?';
}
constexpr bool EndsValueToken(char16_t c) { return IsWhitespace(c) || c == u'>'; }

struct Token {
  uint32_t begin;
  uint32_t end;
  bool quoted;
  VxStringView Content(VxStringView tag) const {
    return quoted
               ? tag.substr(begin + 1, end - begin - (end - begin >= 2 && tag[end - 1] == tag[begin] ? 2 : 1))
               : tag.substr(begin, end - begin);
  }
};

// A quoted string, or a run up to the next separator; never empty.
Token ReadToken(VxStringView tag, uint32_t at, uint32_t limit, bool value) {
  const char16_t first = tag[at];
  uint32_t end = at + 1;
  if (IsQuote(first)) {
    while (end < limit && tag[end] != first) {
      ++end;
    }
    return {at, end < limit ? end + 1 : limit, true};
  }
  while (end < limit && !(value ? EndsValueToken(tag[end]) : EndsNameToken(tag[end]))) {
    ++end;
  }
  return {at, end, false};
}

}  // namespace

VxStringView XmlAttributeLookup::RawValue(VxStringView startTag) const {
  if (!hasEquals) {
    return Token{nameBegin, nameEnd, IsQuote(startTag[nameBegin])}.Content(startTag);
  }
  return Token{valueBegin, valueEnd, quoted}.Content(startTag);
}

XmlAttributeLookup FindAttribute(VxStringView startTag, VxStringView wanted) {
  XmlAttributeLookup result;
  // The final '>' closes the tag; tokens stay before it.
  const auto limit = static_cast<uint32_t>(startTag.empty() ? 0 : startTag.size() - 1);
  bool tagName = true;
  bool valueExpected = false;
  uint32_t at = 1;
  result.lastTokenEnd = at;
  for (;;) {
    while (at < limit && IsWhitespace(startTag[at])) {
      ++at;
    }
    if (at >= limit) {
      break;
    }
    const char16_t c = startTag[at];
    if (c == u'>' || (!valueExpected && (c == u'/' || c == u'?'))) {
      break;
    }
    if (c == u'=' && !valueExpected) {
      valueExpected = true;
      result.hasEquals = result.found;
      result.valueBegin = result.valueEnd = ++at;
      result.lastTokenEnd = at;
      continue;
    }
    const Token token = ReadToken(startTag, at, limit, valueExpected);
    at = result.lastTokenEnd = token.end;
    if (valueExpected) {
      valueExpected = false;
      if (result.found) {
        result.valueBegin = token.begin;
        result.valueEnd = token.end;
        result.quoted = token.quoted;
        return result;
      }
      continue;
    }
    if (result.found) {
      return result;  // written without a value
    }
    if (tagName) {
      tagName = false;
    } else if (xml::NameMatches(token.Content(startTag), wanted)) {
      result.found = true;
      result.nameBegin = token.begin;
      result.nameEnd = token.end;
    }
  }
  return result;
}
