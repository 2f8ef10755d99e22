/*
 * Checks the two static conversions between plain text and its escaped form. EscapeText leaves
 * quotes alone unless it is told that the text is an attribute value, and UnescapeText decodes the
 * five named references and numeric ones in a single pass. A reference that it cannot decode stays
 * in the text as written instead of causing an error.
 */
#include <gtest/gtest.h>

#include "tests/xml/XmlTestSupport.h"
#include "xml/CvxXmlDocument.h"

namespace {

TEST(EscapeText, TextAndAttributeValues) {
  EXPECT_EQ(CvxXmlDocument::EscapeText(u"a<b>&'\"c"), u"a&lt;b&gt;&amp;'\"c");
  EXPECT_EQ(CvxXmlDocument::EscapeText(u"a<b>&'\"c", CvxXmlDocument::Escape::Attribute),
            u"a&lt;b&gt;&amp;&apos;&quot;c");
  EXPECT_EQ(CvxXmlDocument::EscapeText(u""), u"");
  const VxString many(1000, u'&');
  const VxString escaped = CvxXmlDocument::EscapeText(many);
  // Each '&' becomes the five characters of "&amp;", so 1000 of them give 5000.
  EXPECT_EQ(escaped.size(), 5000u);
  EXPECT_EQ(CvxXmlDocument::UnescapeText(escaped), many);
}

struct UnescapeCase {
  const char16_t* text;
  const char16_t* decoded;
};

// Number reading is lenient: leading zeros, a blank, a plus sign or a second "0x" are accepted.
// Names and the 'x' must be in lower case.
const UnescapeCase kUnescapeCases[] = {
    {u"&lt;&amp;&gt;&apos;&quot;", u"<&>'\""},
    {u"&#65;&#x42;&#x6a;", u"ABj"},
    {u"&#1234567;", u"&#1234567;"},  // above U+10FFFF: no character, kept
    {u"&#1114111;", u"\U0010FFFF"},
    {u"&#x1F600;", u"\U0001F600"},
    {u"&#0;&#x0;&#;&#x;", u"&#0;&#x0;&#;&#x;"},
    {u"&nbsp;&LT;&X41;", u"&nbsp;&LT;&X41;"},
    {u"&#12345678;", u"&#12345678;"},  // the ';' is out of reach
    {u"&#x1234567;", u"&#x1234567;"},  // in reach, but no character
    {u"&#x0041;", u"A"},
    {u"&#65abc;x", u"Ax"},  // read as far as it is a number, consumed to the ';'
    {u"&#x0x41;", u"A"},
    {u"&# 66;", u"B"},
    {u"&#-65;", u"&#-65;"},
    {u"&lt", u"&lt"},
    {u"&", u"&"},
    {u"a&&lt;b", u"a&<b"},
    {u"plain", u"plain"},
    // The ';' may be the eighth character after the '#' or the 'x', no later.
    {u"&#0000065;", u"A"},
    {u"&#00000065;", u"&#00000065;"},
    {u"&#x0000041;", u"A"},
    {u"&#x00000041;", u"&#x00000041;"},
    {u"&#X41;", u"&#X41;"},
    {u"&#+65;", u"A"},
    {u"&#x10FFFF;", u"\U0010FFFF"},
    {u"&#x110000;", u"&#x110000;"},
    {u"&amp;lt;", u"&lt;"},
    {u"&apos", u"&apos"},
    {u"&quot;&QUOT;", u"\"&QUOT;"},
};

class UnescapeTest : public testing::TestWithParam<UnescapeCase> {};

TEST_P(UnescapeTest, DecodesReferences) {
  // The result is not decoded again, so "&amp;lt;" ends as "&lt;" and not as "<".
  EXPECT_EQ(CvxXmlDocument::UnescapeText(GetParam().text), GetParam().decoded);
}

INSTANTIATE_TEST_SUITE_P(References, UnescapeTest, testing::ValuesIn(kUnescapeCases),
                         RowName<&UnescapeCase::text>());

TEST(UnescapeText, LengthLimitsTheInput) {
  const char16_t text[] = u"&lt;&gt;";
  EXPECT_EQ(CvxXmlDocument::UnescapeText(text, 4), u"<");
  // Three characters cut off the ';', so the reference is incomplete and stays.
  EXPECT_EQ(CvxXmlDocument::UnescapeText(text, 3), u"&lt");
  // A length of -1 reads up to the terminating null.
  EXPECT_EQ(CvxXmlDocument::UnescapeText(text, -1), u"<>");
  EXPECT_EQ(CvxXmlDocument::UnescapeText(nullptr, 5), u"");
}

}  // namespace
