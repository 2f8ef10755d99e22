/*
 * Checks that one table of characters and escapes serves both directions: writing text escaped,
 * and finding an entry by its character or by the escape that starts a text.
 */
#include <gtest/gtest.h>

#include "platform/TextEscapes.h"

namespace {

constexpr CharacterEscape kBackslashEscapes[] = {
    {u'\\', u"\\\\"},
    {u'\n', u"\\n"},
};

struct EscapeCase {
  VxStringView text;
  VxStringView escaped;
};

// A character outside the table, such as the carriage return, passes through as it is.
constexpr EscapeCase kCases[] = {
    {u"", u""}, {u"plain", u"plain"}, {u"a\nb", u"a\\nb"}, {u"\\\n\\", u"\\\\\\n\\\\"}, {u"\r", u"\r"},
};

TEST(TextEscapes, EachCharacterOfTheTableBecomesItsEscape) {
  for (const EscapeCase& c : kCases) {
    // The leading mark shows that the text is appended and not assigned.
    VxString out = u">";
    AppendEscaped(out, c.text, kBackslashEscapes);
    EXPECT_EQ(out, VxString(u">") + VxString(c.escaped)) << TextToUtf8(c.text);
  }
}

TEST(TextEscapes, AnEscapeIsFoundByItsCharacterAndByTheTextItStarts) {
  ASSERT_NE(EscapeOf(u'\n', kBackslashEscapes), nullptr);
  EXPECT_EQ(EscapeOf(u'\n', kBackslashEscapes)->escaped, u"\\n");
  EXPECT_EQ(EscapeOf(u'n', kBackslashEscapes), nullptr);
  ASSERT_NE(EscapeAtStart(u"\\nrest", kBackslashEscapes), nullptr);
  EXPECT_EQ(EscapeAtStart(u"\\nrest", kBackslashEscapes)->character, u'\n');
  // A lone backslash begins both escapes but completes neither.
  EXPECT_EQ(EscapeAtStart(u"\\", kBackslashEscapes), nullptr);
  EXPECT_EQ(EscapeAtStart(u"\\t", kBackslashEscapes), nullptr);
  EXPECT_EQ(EscapeAtStart(u"", kBackslashEscapes), nullptr);
}

}  // namespace
