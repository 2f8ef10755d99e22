#include <gtest/gtest.h>

#include "platform/Text.h"

namespace {

struct Utf8Case {
  const char* name;
  std::string utf8;
  VxString text;
};

const Utf8Case kDecodeCases[] = {
    {"ascii", "abc", u"abc"},
    {"two bytes", "\xC3\xA9", u"\u00e9"},
    {"three bytes", "\xE2\x82\xAC", u"\u20ac"},
    {"four bytes become a surrogate pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
    {"lone continuation",
     "a\x80"
     "b",
     u"a\uFFFDb"},
    {"bad lead byte", "\xFF", u"\uFFFD"},
    {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
    {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD"},
    {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
    {"truncated at end", "ab\xE2\x82", u"ab\uFFFD"},
    {"truncated before ascii",
     "\xE2"
     "x",
     u"\uFFFDx"},
    {"embedded zero", std::string("a\0b", 3), VxString(u"a\0b", 3)},
};

TEST(Utf8ToText, DecodesAndReplacesInvalidSequences) {
  for (const auto& c : kDecodeCases) {
    EXPECT_EQ(Utf8ToText(c.utf8), c.text) << c.name;
  }
}

TEST(TextToUtf8, RoundTripsValidTextAndReplacesLoneSurrogates) {
  for (const auto& c : kDecodeCases) {
    if (c.text.find(u'\uFFFD') != VxString::npos) continue;
    EXPECT_EQ(TextToUtf8(c.text), c.utf8) << c.name;
  }
  EXPECT_EQ(TextToUtf8(VxString(1, char16_t(0xD800))), "\xEF\xBF\xBD");
  EXPECT_EQ(TextToUtf8(VxString{char16_t(0xDC00), u'a'}),
            "\xEF\xBF\xBD"
            "a");
}

TEST(Utf8ToText, SurvivesEveryByteValue) {
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  const VxString text = Utf8ToText(all);
  EXPECT_EQ(text.substr(0, 128).size(), 128u);
  EXPECT_EQ(Utf8ToText(TextToUtf8(text)), text);
}

TEST(EightBitText, WidensAndKeepsLowBytes) {
  EXPECT_EQ(WidenLatin1("A\xE9"), VxString(u"A\u00e9"));
  EXPECT_EQ(NarrowLowBytes(u"A\u00e9\u0141"), std::string("A\xE9\x41"));
}

}  // namespace
