#include <gtest/gtest.h>

#include <vector>

#include "tests/xml/XmlTestSupport.h"
#include "xml/XmlNames.h"
#include "xml/XmlScanner.h"

namespace {

struct ScannedNode {
  int kind;
  uint32_t offset;
  uint32_t length;
  bool operator==(const ScannedNode&) const = default;
};

std::vector<ScannedNode> Scan(const VxString& text) {
  std::vector<ScannedNode> nodes;
  XmlScanner scanner(text);
  for (XmlNode node = scanner.Next(); node.kind != XmlNodeKind::EndOfText; node = scanner.Next()) {
    nodes.push_back({static_cast<int>(node.kind), node.offset, node.length});
  }
  return nodes;
}

struct ScanCase {
  const char* text;
  std::vector<ScannedNode> nodes;
};

const ScanCase kScanCases[] = {
    {"<?x?> <!--c--><a b='1'>t<![CDATA[x]]></a>\r\n",
     {{16, 0, 5}, {4, 5, 1}, {32, 6, 8}, {1, 14, 9}, {2, 23, 1}, {8, 24, 13}, {0, 37, 4}, {4, 41, 2}}},
    {"<!DOCTYPE d [<!ENTITY e 'x>'><!-- > -->]><d/>", {{64, 0, 41}, {1, 41, 4}}},
    {"<!ELEMENT d \"a>b\">", {{64, 0, 18}}},
    {"<!ATTLIST d x CDATA '>'><!NOTATION n SYSTEM 's'>", {{64, 0, 24}, {64, 24, 24}}},
    // The opener's own characters do not end the node.
    {"<!---->", {{32, 0, 7}}},
    {"<!-->-->", {{32, 0, 8}}},
    {"<?\?>", {{16, 0, 4}}},
    {"<?>?>", {{16, 0, 5}}},
    {"<![C]]>", {{8, 0, 7}}},
    // A quote counts only where a value may start.
    {"<a b c='>' d>", {{1, 0, 13}}},
    {"<a b\"c>\">", {{1, 0, 7}, {2, 7, 2}}},
    {"<a b==\">\">", {{1, 0, 8}, {2, 8, 2}}},
    {"<a b= \"x>\">", {{1, 0, 11}}},
    // Erroneous nodes run to a '>' outside quotes or stop before the next '<'.
    {"<<a/>", {{-1, 0, 1}, {1, 1, 4}}},
    {"<!-x='>'>y", {{-1, 0, 9}, {2, 9, 1}}},
    {"< x", {{-1, 0, 3}}},
    {"<1 a='>'>x", {{-1, 0, 9}, {2, 9, 1}}},
    {"<1 a='<b/>'>", {{-1, 0, 6}, {1, 6, 4}, {2, 10, 2}}},
    {"  text  <a/>", {{2, 0, 8}, {1, 8, 4}}},
    {" \t\r\n", {{4, 0, 4}}},
    {"</a  >", {{0, 0, 6}}},
    {"</a '>'>", {{0, 0, 6}, {2, 6, 2}}},
    // In declarations every quote opens a quoted section; the other quote is plain inside.
    {"<!DOCTYPE a SYSTEM 'x>y'>", {{64, 0, 25}}},
    {"<!ENTITY e \"it's\">", {{64, 0, 18}}},
    // The text ends inside a node.
    {"<a", {{-1, 0, 2}}},
    {"<!--x", {{-1, 0, 5}}},
    {"t<", {{2, 0, 1}, {-1, 1, 1}}},
};

class ScanTest : public testing::TestWithParam<ScanCase> {};

TEST_P(ScanTest, NodeKindsAndExtents) { EXPECT_EQ(Scan(U(GetParam().text)), GetParam().nodes); }

INSTANTIATE_TEST_SUITE_P(Texts, ScanTest, testing::ValuesIn(kScanCases), RowName<&ScanCase::text>());

struct EmptyTagCase {
  const char* text;
  bool empty;
};

constexpr EmptyTagCase kEmptyTagCases[] = {
    {"<a/>", true},
    {"<a />", true},
    {"<a b='1'/>", true},
    {"<a b=\"1\"/>", true},
    {"<a\t/>", true},
    {"<a b=1/>", false},
    {"<a b/>", false},
    {"<a / >", false},
    {"<a>", false},
    {"<a b='/'>", false},
    {"<a b=''/>", true},
    {"<a b='1'\r\n/>", true},
    {"<a\r\n/>", true},
    {"<a//>", false},
    {"<a b= '1'/>", true},
    {"<a b='1'\"/>", true},
    // The '/' starts an unquoted value, yet a blank stands before it.
    {"<a b= />", true},
};

TEST(ScanStartTag, EmptyElementDetection) {
  for (const EmptyTagCase& c : kEmptyTagCases) {
    const VxString text = U(c.text);
    XmlScanner own(text);
    const XmlNode node = own.Next();
    EXPECT_EQ(node.kind, XmlNodeKind::StartTag) << c.text;
    EXPECT_EQ(node.emptyElement, c.empty) << c.text;
  }
}

TEST(ScanStartTag, NameRanges) {
  const VxString text = u"<abc x='1'></abc >";
  XmlScanner scanner(text);
  const XmlNode start = scanner.Next();
  EXPECT_EQ(text.substr(start.nameOffset, start.nameLength), u"abc");
  const XmlNode end = scanner.Next();
  EXPECT_EQ(end.kind, XmlNodeKind::EndTag);
  EXPECT_EQ(text.substr(end.nameOffset, end.nameLength), u"abc");
  EXPECT_EQ(scanner.Next().kind, XmlNodeKind::EndOfText);
  EXPECT_EQ(scanner.Next().kind, XmlNodeKind::EndOfText);
}

}  // namespace

namespace {

// The scanner's quick search for a start tag's end reads quotes exactly as xml::TagQuoting
// does, character by character, on every tag of a small alphabet up to a length.
TEST(ScanStartTag, TagEndAgreesWithTheQuotingRule) {
  const char16_t alphabet[] = {u'a', u'=', u'\'', u'"', u' ', u'>', u'/'};
  const size_t letters = std::size(alphabet);
  size_t tags = 0;
  for (size_t length = 0; length <= 7; ++length) {
    size_t combinations = 1;
    for (size_t i = 0; i < length; ++i) combinations *= letters;
    for (size_t n = 0; n < combinations; ++n, ++tags) {
      VxString text = u"<b";
      for (size_t i = 0, rest = n; i < length; ++i, rest /= letters) text.push_back(alphabet[rest % letters]);
      text += u"'\">";
      // By the rule: the first '>' outside quotes behind the name.
      xml::TagQuoting quoting;
      size_t close = 1;
      const size_t nameEnd = xml::ScannedNameEnd(text);
      while (close < nameEnd) quoting.Feed(text[close++]);
      while (close < text.size() && !(quoting.Outside(text[close]) && text[close] == u'>')) ++close;
      XmlScanner scanner(text);
      const XmlNode& node = scanner.Next();
      if (close == text.size()) {
        EXPECT_EQ(node.kind, XmlNodeKind::Error) << A(text);
      } else {
        ASSERT_EQ(node.kind, XmlNodeKind::StartTag) << A(text);
        EXPECT_EQ(node.length, close + 1) << A(text);
      }
    }
  }
  EXPECT_GT(tags, 900000u);
}

}  // namespace
