#pragma once
// Finds an element by name or path: "name", "*", a leading "/" (from the root) or "//"
// (in document order), steps separated by '/', each with at most one predicate: "[n]"
// (the n-th matching sibling), "[@attribute]", "[@attribute=value]", "[child]".
#include <cstdint>

#include "platform/Text.h"
#include "xml/XmlRecordTable.h"

class XmlPathSearch {
 public:
  XmlPathSearch(VxStringView text, const XmlRecordTable& records) : text_(text), records_(records) {}

  // Searches among the children of `level` after `after` (0: from the first child).
  // Returns the element found, or 0.
  uint32_t Find(VxStringView path, uint32_t level, uint32_t after) const;

  VxStringView TagNameOf(uint32_t element) const;

 private:
  enum class Predicate { None, Position, Attribute, AttributeValue, Child };
  struct Step {
    VxStringView rest;  // the path from the step's name on (name matching reads it)
    bool anyName = false;
    Predicate predicate = Predicate::None;
    uint32_t position = 0;
    VxStringView argument;  // from the attribute's or child's name on
    VxStringView value;
    size_t end = 0;  // just behind the step
  };

  static Step ParseStep(VxStringView path, size_t at);
  static void ParsePredicate(VxStringView path, size_t at, Step& step);
  bool NameMatches(uint32_t element, const Step& step) const;
  bool Matches(uint32_t element, const Step& step) const;
  bool HasChild(uint32_t element, VxStringView name) const;
  uint32_t NextInDocumentOrder(uint32_t element) const;

  VxStringView text_;
  const XmlRecordTable& records_;
};
