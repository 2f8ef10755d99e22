#pragma once
// Helpers shared by the XML tests: UTF-16 from ASCII literals and the record shape of a
// document, which an edited document must share with a fresh parse of its text.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/Text.h"
#include "tests/support/RowNames.h"
#include "tests/xml/XmlDocumentChecker.h"

inline VxString U(const std::string& ascii) { return VxString(ascii.begin(), ascii.end()); }
inline std::string A(VxStringView text) { return std::string(text.begin(), text.end()); }

// depth, start, length, start tag length, end tag length, flags
using ElementShape = std::tuple<uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t>;

inline std::vector<ElementShape> ShapeOf(const CvxXmlDocument& document) {
  std::vector<ElementShape> shape;
  for (const InspectedElement& element : XmlDocumentChecker(document).Elements()) {
    const ElementRecord& r = element.record;
    shape.emplace_back(element.depth, r.start, r.length, r.StartTagLength(), r.EndTagLength(), r.flags);
  }
  return shape;
}

// The records must obey every structural rule and describe the text as a fresh parse does.
inline void ExpectRecordsMatchText(const CvxXmlDocument& document) {
  EXPECT_EQ(XmlDocumentChecker(document).Check(), "");
  const CvxXmlDocument reparsed(document.GetText());
  EXPECT_EQ(ShapeOf(document), ShapeOf(reparsed)) << A(document.GetText());
}
