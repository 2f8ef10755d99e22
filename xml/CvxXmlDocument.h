#pragma once
// The program's own XML reader and writer: one text plus a tree of element records that
// point into it. Parsing copies no content; every edit is one splice of the text that also
// shifts the records behind it. Offsets and lengths count char16_t.
#include <cstdint>

#include "platform/Text.h"
#include "xml/XmlRecordTable.h"

class CvxXmlDocument {
 public:
  // An empty document: parsed at once, which leaves "Empty document" and no root.
  CvxXmlDocument();
  // Copies (or takes) the text and parses it at once.
  explicit CvxXmlDocument(VxString text);
  ~CvxXmlDocument();
  CvxXmlDocument(const CvxXmlDocument&) = delete;
  CvxXmlDocument& operator=(const CvxXmlDocument&) = delete;

  const VxString& GetText() const { return text_; }
  // The first error met while parsing; empty when there was none.
  const VxString& GetError() const { return error_; }
  bool IsWellFormed() const;

  // Positions: parent, main (the current element) and child (the current child of main).
  void ResetPosition();
  // name may be a path ("/a/b", "//b", "*", "a[2]", "a[@k='v']", "a[b]"); empty matches any.
  bool FindElement(VxStringView name = {});
  bool FindChildElement(VxStringView name = {});
  bool EnterElement();
  bool LeaveElement();
  VxString GetElementName() const;
  VxString GetChildElementName() const;
  // The unescaped value of the main position's attribute; empty when absent.
  VxString GetAttribute(VxStringView name) const;
  bool GetAttribute(VxStringView name, VxString& value) const;
  // The main position's element text, with the line end that follows it.
  VxString GetElementMarkup() const;

  // Editing; each writes one element per line ending in CR LF, values in apostrophes.
  bool AddElement(VxStringView name, VxStringView value = {});
  bool AddChildElement(VxStringView name, VxStringView value = {});
  bool SetChildAttribute(VxStringView name, VxStringView value);
  // True when text was exactly one well-formed element; it is inserted in any case.
  bool AddChildMarkup(VxStringView text);

  enum class Escape { Text, Attribute };
  static VxString EscapeText(VxStringView text, Escape mode = Escape::Text);
  // length -1 reads up to the terminator.
  static VxString UnescapeText(const char16_t* text, int32_t length = -1);
  static VxString UnescapeText(VxStringView text);

 private:
  friend class XmlDocumentChecker;  // read-only access for consistency checks in tests

  // Longest text a document holds: offsets must fit the records and the messages' %d.
  static constexpr size_t kMaxTextLength = 0x7FFFFFFF;

  void Parse();
  VxStringView TagNameOf(uint32_t element) const;
  VxStringView StartTagOf(uint32_t element) const;

  // Editing (CvxXmlDocumentEditing.cpp).
  uint32_t InsertElement(uint32_t parent, uint32_t after, VxStringView name, VxStringView value);
  bool InsertMarkup(uint32_t parent, uint32_t& after, VxStringView markup, bool asIs, uint32_t& markupStart,
                    uint32_t& delta);
  uint32_t SkipBlanksBeforeTag(uint32_t offset) const;
  bool Splice(uint32_t offset, uint32_t removed, VxStringView inserted);
  void LinkChildren(uint32_t parent, uint32_t after, uint32_t first, uint32_t last);
  void ShiftSubtree(uint32_t element, uint32_t delta);
  void ShiftFollowing(uint32_t element, uint32_t delta);
  void GrowAncestors(uint32_t element, uint32_t delta);
  void ReleaseElements(uint32_t first);

  VxString text_;
  VxString error_;
  uint32_t parentPosition_ = 0;
  uint32_t mainPosition_ = 0;
  uint32_t childPosition_ = 0;
  XmlRecordTable records_;
};
