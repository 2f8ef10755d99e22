#pragma once
// Names for the rows of parameterized case tables, so that a failing row reads as its case.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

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

// Names the rows after a field that already is a test name (letters, digits, '_'), for
// INSTANTIATE_TEST_SUITE_P: NamedRow<&Case::name>().
template <auto Field>
struct NamedRow {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return std::string(info.param.*Field);
  }
};
