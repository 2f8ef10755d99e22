// The scanner's character searches against a plain loop: every length and every place of
// the first hit around their step widths, and characters that only look like members.
#include "xml/XmlCharSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr uint64_t kMarkup = xml::CharSet({u'<', u'>', u'=', u' ', u'/'});

const char16_t* Expected(const std::u16string& text, uint64_t set) {
  return std::find_if(text.data(), text.data() + text.size(),
                      [set](char16_t c) { return xml::InSet(set, c); });
}

// Characters outside every set: letters, and values whose low six bits name a member.
constexpr char16_t kFillers[] = {u'a', u'\u007c', u'\u0100' | u'<', u'\u8000' | u'=', u'\uffff'};

TEST(CharSearch, FindsTheFirstMemberAtEveryPlaceAndLength) {
  for (size_t length = 0; length <= 40; ++length) {
    for (size_t hit = 0; hit <= length; ++hit) {
      for (char16_t filler : kFillers) {
        std::u16string text(length, filler);
        const std::u16string& view = text;
        if (hit < length) text[hit] = u'=';
        if (hit + 1 < length) text[hit + 1] = u'<';
        const char16_t* begin = view.data();
        const char16_t* end = begin + view.size();
        EXPECT_EQ(xml::FindInSet<kMarkup>(begin, end), Expected(text, kMarkup))
            << "length " << length << " hit " << hit << " filler " << int(filler);
        EXPECT_EQ(xml::FindNear<u'='>(begin, end), std::find(begin, end, u'='))
            << "length " << length << " hit " << hit;
        EXPECT_EQ(xml::FindChar(begin, end, u'='), std::find(begin, end, u'='))
            << "length " << length << " hit " << hit;
      }
    }
  }
}

TEST(CharSearch, StopsAtTheEndItIsGiven) {
  const std::u16string text = u"abcdefghijklmnopqrstuvwxyz<";
  for (size_t end = 0; end < text.size(); ++end) {
    EXPECT_EQ(xml::FindInSet<kMarkup>(text.data(), text.data() + end), text.data() + end);
    EXPECT_EQ(xml::FindChar(text.data(), text.data() + end, u'<'), text.data() + end);
    EXPECT_EQ(xml::FindNear<u'<'>(text.data(), text.data() + end), text.data() + end);
  }
}

}  // namespace
