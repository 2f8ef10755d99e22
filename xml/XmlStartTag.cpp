#include "xml/XmlStartTag.h"

#include <algorithm>

#include "xml/XmlNames.h"

using Role = xml::TagQuoting::Role;

namespace {

constexpr bool EndsWord(char16_t c) { return c == u'/' || c == u'?'; }

struct Token {
  enum class Kind { Word, Equals, Value };
  Kind kind;
  uint32_t begin;
  uint32_t end;
  bool quoted;   // a value that opens with a quote
  bool settled;  // behind it nothing is quoted and no value is expected

  VxStringView Content(VxStringView tag) const {
    if (!quoted) {
      return tag.substr(begin, end - begin);
    }
    const bool closed = end - begin >= 2 && tag[end - 1] == tag[begin];
    return tag.substr(begin + 1, end - begin - (closed ? 2 : 1));
  }
};

// The tokens behind the tag name up to the tag's closing, with the roles the parser gives
// each character: words (attribute names), '=' signs and values. A value runs from an
// opening quote to its closing one, or from its first character to the next blank, so
// nothing inside a value the parser reads as quoted is ever taken for a token boundary.
class TagTokens {
 public:
  TagTokens(VxStringView tag, uint32_t nameEnd, uint32_t limit) : tag_(tag), at_(nameEnd), limit_(limit) {
    for (uint32_t i = 1; i < nameEnd; ++i) {
      quoting_.Feed(tag[i]);
    }
    settled_ = Settled();
    nameSettled_ = settled_;
    if (at_ < limit_) {
      role_ = quoting_.Feed(tag_[at_]);
    }
  }

  // Whether the tag name leaves nothing quoted and no value expected.
  bool NameSettled() const { return nameSettled_; }

  bool Next(Token& token) {
    while (at_ < limit_ && role_ == Role::Blank) {
      Advance();
    }
    if (at_ >= limit_) {
      return false;
    }
    const uint32_t begin = at_;
    Token::Kind kind = Token::Kind::Value;
    bool quoted = false;
    switch (role_) {
      case Role::Equals:
        kind = Token::Kind::Equals;
        Advance();
        break;
      case Role::Plain:
        // A name stops before '/' or '?'; either of them alone is a one-character word.
        kind = Token::Kind::Word;
        if (EndsWord(tag_[at_])) {
          Advance();
          break;
        }
        while (at_ < limit_ && role_ == Role::Plain && !EndsWord(tag_[at_])) {
          Advance();
        }
        break;
      case Role::ValueStart:
        while (at_ < limit_ && role_ != Role::Blank) {
          Advance();
        }
        break;
      default:  // a quoted value, or the rest of one that the tag name opened
        quoted = role_ == Role::OpenQuote;
        if (quoted) {
          Advance();
        }
        while (at_ < limit_ && role_ != Role::CloseQuote) {
          Advance();
        }
        if (at_ < limit_) {
          Advance();
        }
        break;
    }
    token = {kind, begin, at_, quoted, settled_};
    return true;
  }

 private:
  bool Settled() const { return !quoting_.InsideQuotes() && !quoting_.ValueExpected(); }
  void Advance() {
    ++at_;
    settled_ = Settled();
    if (at_ < limit_) {
      role_ = quoting_.Feed(tag_[at_]);
    }
  }

  VxStringView tag_;
  uint32_t at_;
  uint32_t limit_;
  xml::TagQuoting quoting_;
  Role role_ = Role::Blank;  // of the character at at_
  bool settled_ = true;      // behind the character before at_
  bool nameSettled_ = true;
};

}  // namespace

VxStringView XmlAttributeLookup::RawValue(VxStringView startTag) const {
  if (!hasEquals) {
    return startTag.substr(nameBegin, nameEnd - nameBegin);
  }
  return Token{Token::Kind::Value, valueBegin, valueEnd, quoted, true}.Content(startTag);
}

XmlAttributeLookup FindAttribute(VxStringView startTag, VxStringView wanted) {
  XmlAttributeLookup result;
  if (startTag.size() < 2) {
    return result;
  }
  // Tokens stay before the closing "/>" of an empty-element tag or the final '>'.
  const auto nameEnd = static_cast<uint32_t>(std::min(xml::ScannedNameEnd(startTag), startTag.size() - 1));
  const bool emptyElement = xml::ClosesEmptyElement(startTag, nameEnd);
  const auto limit = static_cast<uint32_t>(startTag.size() - (emptyElement ? 2 : 1));
  // In a tag that ends in "/>" without being an empty-element tag, nothing may be written
  // right before that '/', or it would become one.
  const bool slashBeforeEnd = !emptyElement && startTag.size() >= 3 && startTag[limit - 1] == u'/';
  const uint32_t keepApart = slashBeforeEnd ? limit - 1 : 0;

  enum class Stage { Looking, Named, Assigned, Done };
  Stage stage = Stage::Looking;
  TagTokens tokens(startTag, nameEnd, limit);
  // A point where a new attribute may go stands once the next token is known not to be the
  // '=' of the token before it.
  bool pending = tokens.NameSettled();
  uint32_t pendingAt = nameEnd;
  Token token{};
  while (tokens.Next(token)) {
    if (token.kind == Token::Kind::Equals) {
      pending = false;
      if (stage == Stage::Named) {
        stage = Stage::Assigned;
        result.hasEquals = true;
      }
      continue;
    }
    if (pending) {
      result.canAppend = true;
      result.appendAt = pendingAt;
    }
    pending = token.settled && token.end != keepApart;
    pendingAt = token.end;
    if (stage == Stage::Named) {
      stage = Stage::Done;  // written without '=' and a value
    } else if (stage == Stage::Assigned) {
      stage = Stage::Done;
      result.valueBegin = token.begin;
      result.valueEnd = token.end;
      result.quoted = token.quoted;
      result.replaceable = token.settled;
    } else if (stage == Stage::Looking && token.kind == Token::Kind::Word &&
               xml::NameMatches(token.Content(startTag), wanted)) {
      stage = Stage::Named;
      result.found = true;
      result.nameBegin = token.begin;
      result.nameEnd = token.end;
      result.replaceable = token.end != keepApart;
    }
  }
  if (pending) {
    result.canAppend = true;
    result.appendAt = pendingAt;
  }
  if (stage == Stage::Assigned) {
    // The value is missing: a new one goes in right before the tag's closing.
    result.valueBegin = result.valueEnd = limit;
    result.replaceable = true;
  }
  return result;
}
