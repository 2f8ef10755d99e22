#pragma once
// Builds element records from the nodes of a text under a given parent record: start tags
// open elements, end tags close them (repairing mismatches), everything else is skipped.
// Problems mark the parent record ill-formed and leave their message in `error` when it is
// still empty; building never stops early.
#include <cstdint>

#include "platform/Text.h"
#include "xml/XmlOpenTagStack.h"
#include "xml/XmlRecordTable.h"

struct XmlNode;

class XmlTreeBuilder {
 public:
  // Offsets in the records are relative to `text`.
  XmlTreeBuilder(VxStringView text, XmlRecordTable& records, VxString& error);

  // Returns the first record created (0 = no element).
  uint32_t Build(uint32_t parent);
  // The message of the first tag refused for its length (empty when none): the reason a
  // text may have no element at all.
  const VxString& OverLimitMessage() const { return overLimit_; }

 private:
  void OpenElement(const XmlNode& node);
  void EndElement(const XmlNode& node);
  void EndInnermost(const XmlNode& node);
  void CloseOpenElementsAbove(size_t depth, uint32_t container);
  void CloseWithoutEndTag(uint32_t element);
  void AppendChild(uint32_t parent, uint32_t child);
  void MarkIllFormed();
  void Report(const VxString& message);
  bool WantsMessage() const { return error_.empty(); }

  VxStringView text_;
  XmlRecordTable& records_;
  VxString& error_;
  VxString overLimit_;
  XmlOpenTagStack open_;
  uint32_t parent_ = 0;
  uint32_t current_ = 0;
  uint32_t first_ = 0;
};
