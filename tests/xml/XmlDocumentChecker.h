#pragma once
// Read-only view of a document's records for tests and the fuzz target: the records as a
// flat tree in document order, and a check of every structural rule the records obey.
#include <cstdint>
#include <string>
#include <vector>

#include "xml/CvxXmlDocument.h"

struct InspectedElement {
  uint32_t index;
  uint32_t depth;  // 1 = top level
  ElementRecord record;
};

class XmlDocumentChecker {
 public:
  explicit XmlDocumentChecker(const CvxXmlDocument& document) : document_(document) {}

  bool HasRecords() const { return document_.records_.HasRecords(); }
  const ElementRecord& Record(uint32_t index) const { return document_.records_[index]; }
  uint64_t Capacity() const { return document_.records_.Capacity(); }
  uint32_t Main() const { return document_.mainPosition_; }
  uint32_t Child() const { return document_.childPosition_; }
  uint32_t Parent() const { return document_.parentPosition_; }

  // Every element below the document record, in document order.
  std::vector<InspectedElement> Elements() const;
  // Empty when every rule holds, else the first broken one.
  std::string Check() const;

 private:
  std::string CheckElement(uint32_t index, uint32_t low, uint32_t high) const;
  std::string CheckPositions() const;

  const CvxXmlDocument& document_;
};
