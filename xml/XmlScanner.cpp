#include "xml/XmlScanner.h"

#include <algorithm>

#include "xml/ElementRecord.h"
#include "xml/XmlCharSearch.h"
#include "xml/XmlNames.h"

using xml::IsQuote;
using xml::IsWhitespace;

namespace {

constexpr const char16_t* kIncorrect = u"Incorrect %s at offset %d";
constexpr const char16_t* kUnterminated = u"%s at offset %d unterminated";
constexpr const char16_t* kTooLong = u"%s at offset %d too long";

// "<!-" and "<![" need a fourth character to tell a comment or CDATA section from an error.
struct MarkedOpener {
  char16_t third;
  char16_t fourth;
  XmlNodeKind kind;
  VxStringView closing;  // what must precede the final '>'
  const char16_t* what;
  const char16_t* incorrect;
};
constexpr MarkedOpener kMarkedOpeners[] = {
    {u'-', u'-', XmlNodeKind::Comment, u"--", u"Comment", u"comment tag"},
    {u'[', u'C', XmlNodeKind::CData, u"]]", u"CDATA Section", u"tag"},
};

constexpr uint64_t kNameEnds = xml::kTagNameEnds;
constexpr uint64_t kNameEndsOrEquals = kNameEnds | xml::CharSet({u'='});
constexpr uint64_t kTagStops = xml::CharSet({u'>', u'='});

const char16_t* Find(const char16_t* from, const char16_t* end, char16_t wanted) {
  return xml::FindChar(from, end, wanted);
}

// The '>' that closes a start tag whose name, ending at `from`, holds no '=' (or end).
// Only '=' can open a quoted value, so the search leaps from one '=' or '>' to the next; it
// reads quotes as xml::TagQuoting does, which the tests check character by character.
const char16_t* StartTagEnd(const char16_t* from, const char16_t* end) {
  const char16_t* p = from;
  for (;;) {
    p = xml::FindInSet<kTagStops>(p, end);
    if (p == end || *p == u'>') {
      return p;
    }
    const bool valueMayStart = p[-1] != u'=';
    ++p;
    if (!valueMayStart) {
      continue;
    }
    while (p < end && IsWhitespace(*p)) {
      ++p;
    }
    if (p < end && IsQuote(*p)) {
      // Values are short: the scan by characters beats a vector search here.
      p = *p++ == u'\'' ? xml::FindInSet<xml::CharSet({u'\''})>(p, end)
                        : xml::FindInSet<xml::CharSet({u'"'})>(p, end);
      if (p == end) {
        return end;
      }
      ++p;
    }
  }
}

// The '>' that ends a markup declaration (every quote opens a quoted section), or end.
const char16_t* DeclarationEnd(const char16_t* from, const char16_t* end) {
  char16_t quote = 0;
  for (const char16_t* p = from; p < end; ++p) {
    if (quote != 0) {
      if (*p == quote) {
        quote = 0;
      }
    } else if (*p == u'>') {
      return p;
    } else if (IsQuote(*p)) {
      quote = *p;
    }
  }
  return end;
}

// The '>' preceded by `closing` ("?", "--", "]]") within the body, or end.
const char16_t* MarkedEnd(const char16_t* body, const char16_t* end, VxStringView closing) {
  for (const char16_t* p = Find(body, end, u'>'); p != end; p = Find(p + 1, end, u'>')) {
    if (static_cast<size_t>(p - body) >= closing.size() &&
        std::equal(closing.begin(), closing.end(), p - closing.size())) {
      return p;
    }
  }
  return end;
}

// The '>' that ends a node nested in a document type's internal subset at `open` ('<'): a
// comment at its "-->", a processing instruction at its "?>" (quotes mean nothing in
// either), anything else as a markup declaration; end when there is none.
const char16_t* NestedNodeEnd(const char16_t* open, const char16_t* end) {
  if (end - open >= 4 && open[1] == u'!' && open[2] == u'-' && open[3] == u'-') {
    return MarkedEnd(open + 4, end, u"--");
  }
  if (end - open >= 2 && open[1] == u'?') {
    return MarkedEnd(open + 2, end, u"?");
  }
  return DeclarationEnd(open + 1, end);
}

}  // namespace

[[gnu::always_inline]] inline const XmlNode& XmlScanner::ScanStartTag(const char16_t* node) {
  const char16_t* nameBegin = node + 1;
  const char16_t* nameEnd = xml::FindInSet<kNameEndsOrEquals>(nameBegin, end_);
  const bool nameHasEquals = nameEnd < end_ && *nameEnd == u'=';
  if (nameHasEquals) {
    nameEnd = xml::FindInSet<kNameEnds>(nameEnd, end_);
  }
  const char16_t* close = nameHasEquals ? QuotedTagEnd(nameBegin, nameEnd) : StartTagEnd(nameEnd, end_);
  FinishTag(XmlNodeKind::StartTag, node, close, nameBegin, nameEnd);
  if (node_.kind == XmlNodeKind::StartTag) {
    node_.emptyElement =
        xml::ClosesEmptyElement(VxStringView(node, node_.length), static_cast<size_t>(nameEnd - node));
  }
  return node_;
}

const XmlNode& XmlScanner::Next() {
  if (next_ == end_) {
    node_.kind = XmlNodeKind::EndOfText;
    node_.offset = OffsetOf(end_);
    node_.length = 0;
    return node_;
  }
  const char16_t* node = next_;
  if (*node != u'<') {
    return ScanCharacterData(node);
  }
  if (end_ - node < 2) {
    return Unterminated(node, u"tag");
  }
  const char16_t opener = node[1];
  if (xml::IsNameStart(opener)) {
    return ScanStartTag(node);
  }
  switch (opener) {
    case u'/':
      return ScanEndTag(node);
    case u'?':
      return ScanMarkedSection(node, XmlNodeKind::ProcessingInstruction, node + 2, u"?",
                               u"Processing instruction");
    case u'!':
      return ScanBang(node);
    default:
      return ScanIncorrect(node, node + 1, u"tag name character");
  }
}

const XmlNode& XmlScanner::ScanCharacterData(const char16_t* node) {
  const char16_t* p = node;
  while (p < end_ && IsWhitespace(*p)) {
    ++p;
  }
  if (p == end_ || *p == u'<') {
    return Finish(XmlNodeKind::Whitespace, node, p);
  }
  return Finish(XmlNodeKind::Text, node, Find(p, end_, u'<'));
}

// A name holding '=' may already open a quoted value; this rare case goes character by character.
const char16_t* XmlScanner::QuotedTagEnd(const char16_t* nameBegin, const char16_t* nameEnd) const {
  xml::TagQuoting quoting;
  std::for_each(nameBegin, nameEnd, [&quoting](char16_t c) { quoting.Feed(c); });
  const char16_t* close = nameEnd;
  while (close < end_ && !(quoting.Outside(*close) && *close == u'>')) {
    ++close;
  }
  return close;
}

const XmlNode& XmlScanner::ScanEndTag(const char16_t* node) {
  const char16_t* nameBegin = node + 2;
  const char16_t* nameEnd = xml::FindInSet<kNameEnds>(nameBegin, end_);
  return FinishTag(XmlNodeKind::EndTag, node, xml::FindInSet<xml::CharSet({u'>'})>(nameEnd, end_), nameBegin,
                   nameEnd);
}

// A tag closed by the '>' at `close` (end: unterminated); refused when it is longer than
// its field in the element record can hold.
const XmlNode& XmlScanner::FinishTag(XmlNodeKind kind, const char16_t* node, const char16_t* close,
                                     const char16_t* nameBegin, const char16_t* nameEnd) {
  const bool start = kind == XmlNodeKind::StartTag;
  const char16_t* what = start ? u"Element tag" : u"Element end tag";
  if (close == end_) {
    return Unterminated(node, what);
  }
  const uint32_t limit = start ? ElementRecord::kMaxStartTagLength : ElementRecord::kMaxEndTagLength;
  if (static_cast<size_t>(close + 1 - node) > limit) {
    Refused(node, close + 1, kTooLong, what);
    node_.overLimit = true;
    return node_;
  }
  Finish(kind, node, close + 1);
  node_.nameOffset = OffsetOf(nameBegin);
  node_.nameLength = static_cast<uint32_t>(nameEnd - nameBegin);
  return node_;
}

const XmlNode& XmlScanner::ScanBang(const char16_t* node) {
  if (end_ - node < 3) {
    return Unterminated(node, u"tag");
  }
  for (const MarkedOpener& opener : kMarkedOpeners) {
    if (node[2] != opener.third) {
      continue;
    }
    if (end_ - node < 4) {
      return Unterminated(node, u"tag");
    }
    if (node[3] != opener.fourth) {
      return ScanIncorrect(node, node + 3, opener.incorrect);
    }
    return ScanMarkedSection(node, opener.kind, node + 4, opener.closing, opener.what);
  }
  switch (node[2]) {
    case u'D':
      return ScanDocumentType(node);
    case u'E':
    case u'A':
    case u'N':
      return ScanDeclaration(node);
    default:
      return ScanIncorrect(node, node + 2, u"! tag");
  }
}

const XmlNode& XmlScanner::ScanMarkedSection(const char16_t* node, XmlNodeKind kind, const char16_t* body,
                                             VxStringView closing, const char16_t* what) {
  const char16_t* close = MarkedEnd(body, end_, closing);
  if (close == end_) {
    return Unterminated(node, what);
  }
  return Finish(kind, node, close + 1);
}

// Runs to the first '>' outside quotes and outside the nested comments, processing
// instructions and declarations of an internal subset.
const XmlNode& XmlScanner::ScanDocumentType(const char16_t* node) {
  char16_t quote = 0;
  for (const char16_t* p = node + 3; p < end_; ++p) {
    const char16_t c = *p;
    if (quote != 0) {
      if (c == quote) {
        quote = 0;
      }
    } else if (IsQuote(c)) {
      quote = c;
    } else if (c == u'>') {
      return Finish(XmlNodeKind::Declaration, node, p + 1);
    } else if (c == u'<') {
      p = NestedNodeEnd(p, end_);
      if (p == end_) {
        break;
      }
    }
  }
  return Unterminated(node, u"Doctype");
}

const XmlNode& XmlScanner::ScanDeclaration(const char16_t* node) {
  const char16_t* close = DeclarationEnd(node + 3, end_);
  if (close == end_) {
    return Unterminated(node, u"Doctype");
  }
  return Finish(XmlNodeKind::Declaration, node, close + 1);
}

// An erroneous node runs to its next '>' outside quotes, or to just before the next '<'.
const XmlNode& XmlScanner::ScanIncorrect(const char16_t* node, const char16_t* from, const char16_t* what) {
  xml::TagQuoting quoting;
  for (const char16_t* p = from; p < end_; ++p) {
    if (*p == u'<') {
      return Refused(node, p, kIncorrect, what);
    }
    if (quoting.Outside(*p) && *p == u'>') {
      return Refused(node, p + 1, kIncorrect, what);
    }
  }
  return Refused(node, end_, kIncorrect, what);
}

const XmlNode& XmlScanner::Finish(XmlNodeKind kind, const char16_t* node, const char16_t* end) {
  node_.kind = kind;
  node_.offset = OffsetOf(node);
  node_.length = static_cast<uint32_t>(end - node);
  node_.emptyElement = false;
  node_.overLimit = false;
  next_ = end;
  return node_;
}

const XmlNode& XmlScanner::Unterminated(const char16_t* node, const char16_t* what) {
  return Refused(node, end_, kUnterminated, what);
}

const XmlNode& XmlScanner::Refused(const char16_t* node, const char16_t* end, const char16_t* format,
                                   const char16_t* what) {
  Finish(XmlNodeKind::Error, node, end);
  node_.errorFormat = format;
  node_.errorSubject = what;
  return node_;
}
