#pragma once
// Splits a text into nodes, one at a time, without copying anything.
#include <cstdint>

#include "platform/Text.h"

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
};

class XmlScanner {
 public:
  explicit XmlScanner(VxStringView text) : begin_(text.data()), end_(text.data() + text.size()), next_(begin_) {}

  XmlNode Next();

 private:
  XmlNode ScanCharacterData(const char16_t* node);
  XmlNode ScanStartTag(const char16_t* node);
  XmlNode ScanEndTag(const char16_t* node);
  XmlNode ScanBang(const char16_t* node);
  XmlNode ScanMarkedSection(const char16_t* node, XmlNodeKind kind, const char16_t* body, VxStringView closing,
                            const char16_t* what);
  XmlNode ScanDocumentType(const char16_t* node);
  XmlNode ScanDeclaration(const char16_t* node);
  XmlNode ScanIncorrect(const char16_t* node, const char16_t* from, const char16_t* what);

  XmlNode Finish(XmlNodeKind kind, const char16_t* node, const char16_t* end);
  XmlNode Unterminated(const char16_t* node, const char16_t* what);
  XmlNode Refused(const char16_t* node, const char16_t* end, const char16_t* format, const char16_t* what);
  uint32_t OffsetOf(const char16_t* p) const { return static_cast<uint32_t>(p - begin_); }

  const char16_t* begin_;
  const char16_t* end_;
  const char16_t* next_;
};
