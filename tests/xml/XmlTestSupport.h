#pragma once
// Helpers shared by the XML tests: UTF-16 from ASCII literals and the record shape of a
// document, which an edited document must share with a fresh parse of its text.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/Text.h"
#include "tests/xml/XmlDocumentChecker.h"

inline VxString U(const std::string& ascii) { return VxString(ascii.begin(), ascii.end()); }
inline std::string A(VxStringView text) { return std::string(text.begin(), text.end()); }

// A test name for row `index` of a case table: the row number, then the letters and digits
// of its text with a '_' for each run of other characters. (A name of digits alone would
// make CTest list the parameter's bytes instead.)
template <typename Char>
std::string CaseName(size_t index, std::basic_string_view<Char> text) {
  char number[16];
  std::snprintf(number, sizeof number, "%02zu_", index);
  std::string name = number;
  for (Char c : text) {
    if (name.size() >= 40) {
      break;
    }
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (plain) {
      name += static_cast<char>(c);
    } else if (name.back() != '_') {
      name += '_';
    }
  }
  return name;
}

// Names the rows of a case table after one of their text fields, for
// INSTANTIATE_TEST_SUITE_P: RowName<&Case::text>().
template <auto Field>
struct RowName {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return CaseName(info.index, std::basic_string_view(info.param.*Field));
  }
};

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
