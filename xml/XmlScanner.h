#pragma once
// Splits a text into nodes, one at a time, without copying anything.
#include <cstdint>

#include "platform/Text.h"
#include "xml/XmlCharSearch.h"

enum class XmlNodeKind : int32_t {
  EndTag = 0,
  StartTag = 1,  // also an empty-element tag
  Text = 2,
  Whitespace = 4,
  CData = 8,
  ProcessingInstruction = 16,
  Comment = 32,
  Declaration = 64,  // a document type or markup declaration
  Error = -1,
  EndOfText = -2,
};

// Fields beyond kind, offset and length hold only for the kinds that name them.
struct XmlNode {
  XmlNodeKind kind = XmlNodeKind::EndOfText;
  uint32_t offset = 0;
  uint32_t length = 0;
  bool emptyElement = false;
  // Start and end tags: the name's range in the text.
  uint32_t nameOffset = 0;
  uint32_t nameLength = 0;
  // Erroneous nodes: format ("... %s ... %d ...") and its subject; the offset is the node's.
  const char16_t* errorFormat = nullptr;
  const char16_t* errorSubject = nullptr;
  // Erroneous nodes: a tag refused only because its record could not hold its length.
  bool overLimit = false;
};

class XmlScanner {
 public:
  explicit XmlScanner(VxStringView text)
      : begin_(text.data()), end_(text.data() + text.size()), next_(begin_) {}

  // The node stays valid until the next call.
  const XmlNode& Next();
  // Moves past text and whitespace up to the next '<' (nodes that do not shape the tree).
  void SkipCharacterData() { next_ = xml::FindNear<u'<'>(next_, end_); }

 private:
  const XmlNode& ScanCharacterData(const char16_t* node);
  const XmlNode& ScanStartTag(const char16_t* node);
  const char16_t* QuotedTagEnd(const char16_t* nameBegin, const char16_t* nameEnd) const;
  const XmlNode& ScanEndTag(const char16_t* node);
  const XmlNode& ScanBang(const char16_t* node);
  const XmlNode& ScanMarkedSection(const char16_t* node, XmlNodeKind kind, const char16_t* body,
                                   VxStringView closing, const char16_t* what);
  const XmlNode& ScanDocumentType(const char16_t* node);
  const XmlNode& ScanDeclaration(const char16_t* node);
  const XmlNode& ScanIncorrect(const char16_t* node, const char16_t* from, const char16_t* what);

  const XmlNode& FinishTag(XmlNodeKind kind, const char16_t* node, const char16_t* close,
                           const char16_t* nameBegin, const char16_t* nameEnd);
  const XmlNode& Finish(XmlNodeKind kind, const char16_t* node, const char16_t* end);
  const XmlNode& Unterminated(const char16_t* node, const char16_t* what);
  const XmlNode& Refused(const char16_t* node, const char16_t* end, const char16_t* format,
                         const char16_t* what);
  uint32_t OffsetOf(const char16_t* p) const { return static_cast<uint32_t>(p - begin_); }

  const char16_t* begin_;
  const char16_t* end_;
  const char16_t* next_;
  XmlNode node_;
};
