/*
 * Feeds XML texts to CvxXmlDocument and checks what the parser leaves behind: the well-formed
 * flag, the error message and the element records. A table pairs short texts with their exact
 * messages, and the tests after it look at record shapes, deep nesting and size limits. U widens a
 * text for the parser, A narrows the message again, and ShapeOf flattens the record tree into a
 * list with depths. Check returns an empty string while the records keep their structural rules,
 * which must hold for broken input too.
 */
#include <gtest/gtest.h>

#include "tests/xml/XmlTestSupport.h"
#include "xml/CvxXmlDocument.h"

namespace {

// One text with the complete result expected of it. The message is compared as a whole, so its
// wording and offsets are fixed by these rows, and a well-formed text expects an empty message.
struct ParseCase {
  // Read up to its first zero character, so a text with an embedded zero cannot be a row; the
  // garbage test at the end has such texts.
  const char* text;
  bool wellFormed;
  const char* error;
};

// Offsets count characters from 0 and point at the '<' of a tag, except for the end tag in the
// mismatch message, which is given one further. In "<a><b></a>" the end tag begins at 6 and the
// message says 7, while start tag 'b' is given as 3.
constexpr ParseCase kParseCases[] = {
    {"", false, "Empty document"},
    {"just text", false, "No root element"},
    {"<!-- only a comment -->", false, "No root element"},
    {"<a/>", true, ""},
    {"<a></a>", true, ""},
    {"  \r\n<a>\r\n<b>x</b>\r\n</a>\r\n", true, ""},
    {"text before<a/>text after", true, ""},
    {"<a/><b/>", false, "Root element has sibling"},
    {"<a><b></a>", false, "End tag 'a' at offset 7 does not match start tag 'b' at offset 3"},
    {"</x><a/>", false, "No start tag for end tag 'x' at offset 0"},
    {"<a></ab>", false, "No start tag for end tag 'ab' at offset 3"},
    {"<a>", false, "Element 'a' at offset 0 not ended"},
    {"<a>text", false, "Element 'a' at offset 0 not ended"},
    // The whole-document messages replace earlier ones.
    {"<a><b></b>", false, "Root element has sibling"},
    {"<a b='>'/>", true, ""},
    {"<a b=\"x'>\" c='\"'/>", true, ""},
    {"<a b=c/>", false, "Element 'a' at offset 0 not ended"},
    {"<a b/>", false, "Element 'a' at offset 0 not ended"},
    {"<a b />", true, ""},
    {"<a></a >", true, ""},
    {"<a></a=x>", true, ""},
    {"<a=b></a=b>", true, ""},
    {"<?xml version='1.0'?>\r\n<!DOCTYPE a [\r\n<!ELEMENT a ANY>\r\n<!ENTITY e '>'>\r\n<!-- > "
     "-->\r\n]>\r\n<a/>\r\n"
     "<!-- after --><?pi x?>",
     true, ""},
    {"<!DOCTYPE a><a/>", true, ""},
    {"<a><![CDATA[<b></a>]]></a>", true, ""},
    {"<a><!-x></a>", false, "Incorrect comment tag at offset 3"},
    {"<a><![x></a>", false, "Incorrect tag at offset 3"},
    {"<a><!x></a>", false, "Incorrect ! tag at offset 3"},
    {"<a>< b</a>", false, "Incorrect tag name character at offset 3"},
    {"<a><1 x='>'></a>", false, "Incorrect tag name character at offset 3"},
    {"<a><!-- x", false, "Comment at offset 3 unterminated"},
    {"<a><![CDATA[x", false, "CDATA Section at offset 3 unterminated"},
    {"<a><?x", false, "Processing instruction at offset 3 unterminated"},
    {"<a><!DOCTYPE [<!-- ]> ", false, "Doctype at offset 3 unterminated"},
    {"<a><!ENTITY x '>", false, "Doctype at offset 3 unterminated"},
    {"<a></a", false, "Element end tag at offset 3 unterminated"},
    {"<a><b x='>", false, "Element tag at offset 3 unterminated"},
    {"<a><", false, "tag at offset 3 unterminated"},
    {"<a><!", false, "tag at offset 3 unterminated"},
    {"<a><!-", false, "tag at offset 3 unterminated"},
    {"<a><![", false, "tag at offset 3 unterminated"},
    // Only the first of several problems is kept.
    {"<a><!x></b></a>", false, "Incorrect ! tag at offset 3"},
    {"<!x>", false, "No root element"},
    {"<a/><!x><b/>", false, "Root element has sibling"},
    // A stray end tag is ignored; the elements around it still close.
    {"<a></b></a>", false, "No start tag for end tag 'b' at offset 3"},
    {"<a><b/></a></a>", false, "No start tag for end tag 'a' at offset 11"},
    {"</a>", false, "No root element"},
    {"<a><b></a></b>", false, "End tag 'a' at offset 7 does not match start tag 'b' at offset 3"},
    {"<r><a></r>", false, "End tag 'r' at offset 7 does not match start tag 'a' at offset 3"},
    {"<a>  ", false, "Element 'a' at offset 0 not ended"},
    // A start tag opens with a letter, '_', ':' or any character from 'a' upwards.
    {"<_a/>", true, ""},
    {"<:a/>", true, ""},
    {"<{/>", true, ""},
    {"<a><[/></a>", false, "Incorrect tag name character at offset 3"},
    {"<a><`x></a>", false, "Incorrect tag name character at offset 3"},
    {"<a><-x></a>", false, "Incorrect tag name character at offset 3"},
    {"<a><!d></a>", false, "Incorrect ! tag at offset 3"},
    {"<a><![D></a>", false, "Incorrect tag at offset 3"},
    {"<a><![Cx]]></a>", true, ""},
    {"<a><!ELEMENT x><!ATTLIST x y CDATA '>'><!NOTATION n SYSTEM \"a>\"></a>", true, ""},
    {"<!DOCTYPE a SYSTEM 'x>y' [<!ENTITY e \"it's\"><!-- ]> --><?p >?>]><a/>", true, ""},
    // In an internal subset a processing instruction ends at its own "?>", quotes or not,
    // and "<!-" without its second dash is a markup declaration.
    {"<!DOCTYPE a [<?p '?>]><a/>", true, ""},
    {"<!DOCTYPE a [<?p \"x>\" ?>]><a/>", true, ""},
    {"<!DOCTYPE a [<?p ]> ?>]><a/>", true, ""},
    {"<!DOCTYPE a [<!-x>]><a/>", true, ""},
    {"<!DOCTYPE a [<?p '>]><a/>", false, "No root element"},  // the instruction never ends
    // End markers must stand complete right before the '>'.
    {"<a><!-- x --  ></a>", false, "Comment at offset 3 unterminated"},
    {"<a><![CDATA[ ]] ></a>", false, "CDATA Section at offset 3 unterminated"},
    {"<a><? x ? ></a>", false, "Processing instruction at offset 3 unterminated"},
    // End tags know no quotes; names match up to a blank, '=', '/', '[' or ']'.
    {"<a></a '>'>", true, ""},
    {"<a></a[x]>", true, ""},
    {"<a\\b></a\\b>", true, ""},
    {"<a></a\r\n>", true, ""},
};

class ParseTest : public testing::TestWithParam<ParseCase> {};

// Every row also checks that the text comes back unchanged and that the records pass Check, so a
// rejected text must still leave a usable tree.
TEST_P(ParseTest, WellFormednessAndFirstError) {
  const ParseCase& c = GetParam();
  const CvxXmlDocument document(U(c.text));
  EXPECT_EQ(document.IsWellFormed(), c.wellFormed);
  EXPECT_EQ(A(document.GetError()), c.error);
  EXPECT_EQ(document.GetText(), U(c.text));
  EXPECT_EQ(XmlDocumentChecker(document).Check(), "");
}

// Each row runs as a test of its own, so one failing text does not hide the rows behind it.
INSTANTIATE_TEST_SUITE_P(Texts, ParseTest, testing::ValuesIn(kParseCases), RowName<&ParseCase::text>());

// These texts are UTF-16 literals because U only widens single bytes and would not decode
// characters beyond ASCII.
TEST(ParseRecords, NamesBeyondAsciiOpenStartTags) {
  CvxXmlDocument document(u"<\u00e9t\u00e9 \u4e00='\u4e8c'></\u00e9t\u00e9>");
  EXPECT_TRUE(document.IsWellFormed());
  ASSERT_TRUE(document.FindElement(u"\u00e9t\u00e9"));
  EXPECT_EQ(document.GetAttribute(u"\u4e00"), u"\u4e8c");
}

// The numbers follow from the text: a's start tag takes 9 characters, b sits at 9 to 12, the
// letter t at 13, c at 14 to 20, and a's end tag fills 21 to 24, which makes 25 in all.
TEST(ParseRecords, FieldsOfEachKindOfElement) {
  const CvxXmlDocument document(U("<a x='1'><b/>t<c></c></a>"));
  ASSERT_TRUE(document.IsWellFormed());
  const std::vector<ElementShape> expected{
      {1, 0, 25, 9, 4, 0},  // a
      {2, 9, 4, 4, 0, 0},   // b, an empty-element tag
      {2, 14, 7, 3, 4, 0},  // c
  };
  EXPECT_EQ(ShapeOf(document), expected);
  const XmlDocumentChecker inspector(document);
  // Record 0 stands for the document: it spans the whole text, has no tags of its own, and its
  // first child is the root element.
  EXPECT_EQ(inspector.Record(0).length, 25u);
  EXPECT_EQ(inspector.Record(0).tagLengths, 0u);
  const uint32_t root = inspector.Record(0).firstChild;
  const uint32_t first = inspector.Record(root).firstChild;
  // The first child's previous-sibling field reaches the last child.
  EXPECT_EQ(inspector.Record(inspector.Record(first).previousSibling).start, 14u);
}

// When "</a>" arrives, b is still open. It shrinks to its start tag, length 3, and c becomes its
// next sibling at depth 2 instead of its child.
TEST(ParseRecords, OpenElementInsideClosedOneStaysItsChildWithoutEndTag) {
  const CvxXmlDocument document(U("<a><b><c/></a>"));
  EXPECT_FALSE(document.IsWellFormed());
  const std::vector<ElementShape> expected{
      {1, 0, 14, 3, 4, 0},
      {2, 3, 3, 3, 0, ElementRecord::kNoEndTag},  // b: its child c moved out behind it
      {2, 6, 4, 4, 0, 0},
  };
  EXPECT_EQ(ShapeOf(document), expected);
  // The ill-formed mark is kept on the document's record 0, which ShapeOf does not list, so it is
  // read separately.
  EXPECT_NE(XmlDocumentChecker(document).Record(0).flags & ElementRecord::kIllFormed, 0u);
}

// At the end of the text the open elements a and b also shrink to their start tags, so all three
// end up at depth 1. That is why the message speaks of a sibling and not of an element that is not
// ended.
TEST(ParseRecords, ElementsLeftOpenAtTheEndBecomeSiblings) {
  const CvxXmlDocument document(U("<a><b><c/>"));
  const std::vector<ElementShape> expected{
      {1, 0, 3, 3, 0, ElementRecord::kNoEndTag},
      {1, 3, 3, 3, 0, ElementRecord::kNoEndTag},
      {1, 6, 4, 4, 0, 0},
  };
  EXPECT_EQ(ShapeOf(document), expected);
  EXPECT_EQ(A(document.GetError()), "Root element has sibling");
}

// The message names only the innermost open element, c, but a, b and c are all closed by "</r>".
// Each gives up its content, so d, nested five deep in the text, ends at depth 2 beside them.
TEST(ParseRecords, MismatchClosesEveryInnerElement) {
  const CvxXmlDocument document(U("<r><a><b><c><d/></r>"));
  EXPECT_EQ(A(document.GetError()), "End tag 'r' at offset 17 does not match start tag 'c' at offset 9");
  std::vector<uint32_t> depths;
  for (const ElementShape& shape : ShapeOf(document)) {
    depths.push_back(std::get<0>(shape));
  }
  EXPECT_EQ(depths, (std::vector<uint32_t>{1, 2, 2, 2, 2}));
  EXPECT_EQ(XmlDocumentChecker(document).Check(), "");
}

// Deeply nested input with end tags that match nothing, or something far down the stack.
TEST(ParseRecords, DeepNestingWithStrayEndTags) {
  std::string text = "<r>";
  for (int i = 0; i < 20000; ++i) {
    text += "<n" + std::to_string(i % 100) + ">";
  }
  // None of these end tags has a partner. Comparing each one with all 20,001 open elements would
  // take about 400 million name comparisons, so this part also shows whether the search stays
  // quick on a deep stack.
  for (int i = 0; i < 20000; ++i) {
    text += "</x>";
  }
  text += "</n5[q]></r>";
  const CvxXmlDocument document(U(text));
  // Only the first stray end tag is reported, although 19,999 more follow.
  EXPECT_EQ(A(document.GetError()),
            "No start tag for end tag 'x' at offset " + std::to_string(text.find("</x>")));
  EXPECT_EQ(XmlDocumentChecker(document).Check(), "");
  // "</n5[q]>" closed the innermost n5 (number 19905) and everything inside it.
  const std::vector<ElementShape> shape = ShapeOf(document);
  ASSERT_EQ(shape.size(), 20001u);
  // Entry 0 is r, so element number i of the loop is entry i + 1. The last i below 20,000 with i %
  // 100 == 5 is 19,905.
  const size_t n5 = 1 + 19905;
  EXPECT_EQ(std::get<4>(shape[n5]), 8u);
  // The element ends right where the 4 characters of "</r>" begin.
  EXPECT_EQ(std::get<1>(shape[n5]) + std::get<2>(shape[n5]), text.size() - 4);
  EXPECT_EQ(std::get<0>(shape[n5 + 1]), std::get<0>(shape[n5]) + 1);
  // The 94 elements inside n5 had no end tags, so they became its direct children; the last one is
  // as deep as the first.
  EXPECT_EQ(std::get<0>(shape.back()), std::get<0>(shape[n5]) + 1);
}

// The value alone is as long as the limit, so the markup around it pushes the tag over. The
// refused b gets no record, and only a remains in the shape.
TEST(ParseLimits, OverlongStartTagIsRefused) {
  const std::string value(ElementRecord::kMaxStartTagLength, 'v');
  const CvxXmlDocument refused(U("<a><b x='" + value + "'/></a>"));
  EXPECT_FALSE(refused.IsWellFormed());
  EXPECT_EQ(A(refused.GetError()), "Element tag at offset 3 too long");
  EXPECT_EQ(ShapeOf(refused).size(), 1u);

  // Without any element left, the tag's own message stands, not "No root element".
  const CvxXmlDocument noRoot(U("<?xml version='1.0'?><a x='" + value + "'/>"));
  EXPECT_FALSE(noRoot.IsWellFormed());
  EXPECT_EQ(A(noRoot.GetError()), "Element tag at offset 21 too long");
  EXPECT_EQ(ShapeOf(noRoot).size(), 0u);
  // The message about the length also wins over the earlier error at offset 0, although otherwise
  // the first problem is the one kept.
  const CvxXmlDocument afterAnotherError(U("<!x><a x='" + value + "'/>"));
  EXPECT_EQ(A(afterAnotherError.GetError()), "Element tag at offset 4 too long");

  // The markup around the value takes 9 characters, 6 before it and 3 behind it, so this tag has
  // exactly the greatest length allowed.
  const std::string fits(ElementRecord::kMaxStartTagLength - 9, 'v');
  const CvxXmlDocument accepted(U("<a><b x='" + fits + "'/></a>"));
  EXPECT_TRUE(accepted.IsWellFormed());
  EXPECT_EQ(std::get<3>(ShapeOf(accepted)[1]), ElementRecord::kMaxStartTagLength);
}

// An end tag adds 3 characters to its name: 1,020 gives 1,023, which still fits, and 1,021 gives
// 1,024, which does not. The start tag of the longer name is accepted, so the error points to the
// end tag at offset 1,023.
TEST(ParseLimits, NamesLongerThanTheEndTagFieldAreNotSupported) {
  const std::string longest(1020, 'n');
  EXPECT_TRUE(CvxXmlDocument(U("<" + longest + "></" + longest + ">")).IsWellFormed());
  const std::string tooLong(1021, 'n');
  const CvxXmlDocument refused(U("<" + tooLong + "></" + tooLong + ">"));
  EXPECT_FALSE(refused.IsWellFormed());
  EXPECT_EQ(A(refused.GetError()), "Element end tag at offset 1023 too long");
}

// The division rounds down and 8 records are added: 639 / 64 gives 9 and 640 / 64 gives 10. Blanks
// hold no elements, so the capacity seen is still the initial one.
TEST(ParseLimits, RecordsForOneElementPer64CharactersAreAllocatedAtOnce) {
  EXPECT_EQ(XmlDocumentChecker(CvxXmlDocument(U(std::string(639, ' ')))).Capacity(), 9u + 8u);
  EXPECT_EQ(XmlDocumentChecker(CvxXmlDocument(U(std::string(640, ' ')))).Capacity(), 10u + 8u);
  EXPECT_EQ(XmlDocumentChecker(CvxXmlDocument()).Capacity(), 8u);
}

// The text has 600,007 characters, which by the rule above reserves 9,383 records at first. The
// 150,001 elements therefore make the table grow during the parse, past two full segments of
// 65,536.
TEST(ParseLimits, ManyElementsSpanSeveralSegments) {
  std::string text = "<r>";
  for (int i = 0; i < 150000; ++i) {
    text += "<e/>";
  }
  text += "</r>";
  const CvxXmlDocument document(U(text));
  ASSERT_TRUE(document.IsWellFormed());
  EXPECT_EQ(XmlDocumentChecker(document).Check(), "");
  EXPECT_EQ(ShapeOf(document).size(), 150001u);
}

// The fixed seed gives the same text on every run, so a failure can be repeated. The characters
// include a zero, half of a surrogate pair and 0xFFFF.
TEST(ParseLimits, BinaryGarbageParsesSafely) {
  VxString garbage;
  uint32_t state = 12345;
  for (int i = 0; i < 200000; ++i) {
    state = state * 1103515245 + 12345;
    const char16_t pick[] = {u'<',  u'>', u'/', u'!', u'-', u'?',   u'[',  u'=',
                             u'\'', u'"', u'a', u' ', 0,    0xD800, 0xFFFF};
    // The upper bits choose the character because the low bits of such a generator repeat after a
    // short period.
    garbage.push_back(pick[(state >> 16) % std::size(pick)]);
  }
  const CvxXmlDocument document(garbage);
  EXPECT_FALSE(document.IsWellFormed());
  EXPECT_EQ(XmlDocumentChecker(document).Check(), "");
}

}  // namespace
