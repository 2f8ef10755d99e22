/*
 * Edits documents through CvxXmlDocument and compares the resulting text character by character. A
 * typical test parses or builds a document, moves the main or child position to an element, edits
 * there, and then checks that the records still describe the new text. The order matters, because
 * the child edits return false until a main position exists, and setting a child attribute also
 * needs a child position. A new element becomes the position itself, so consecutive edits build on
 * each other. Tables of cases cover the places where an insertion or attribute can land.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/xml/XmlTestSupport.h"
#include "xml/CvxXmlDocument.h"

namespace {

TEST(Building, PropertiesDocumentLineByLine) {
  CvxXmlDocument document;
  ASSERT_TRUE(document.AddElement(u"Properties"));
  EXPECT_EQ(A(document.GetText()), "<Properties/>\r\n");
  EXPECT_TRUE(document.IsWellFormed());
  // Entering Properties while it has no child position makes the next AddElement work inside it.
  // Its first child then forces <Properties/> apart into a start and an end tag.
  ASSERT_TRUE(document.EnterElement());
  ASSERT_TRUE(document.AddElement(u"A"));
  EXPECT_EQ(A(document.GetText()), "<Properties>\r\n<A/>\r\n</Properties>\r\n");
  ExpectRecordsMatchText(document);

  // A is the main position, so M goes into it; N follows M because M is the child position by
  // then. AddElement works one level higher, which puts B behind A as a whole.
  ASSERT_TRUE(document.AddChildElement(u"M"));
  ASSERT_TRUE(document.SetChildAttribute(u"Mode", u"3"));
  ASSERT_TRUE(document.SetChildAttribute(u"Group", u"1"));
  ASSERT_TRUE(document.AddChildElement(u"N", u"1 < 2"));
  ASSERT_TRUE(document.AddElement(u"B"));
  EXPECT_EQ(A(document.GetText()),
            "<Properties>\r\n<A>\r\n<M Mode='3' Group='1'/>\r\n<N>1 &lt; "
            "2</N>\r\n</A>\r\n<B/>\r\n</Properties>\r\n");
  ExpectRecordsMatchText(document);
  // The markup of the main position includes the line end behind the element.
  EXPECT_EQ(document.GetElementMarkup(), u"<B/>\r\n");
  ASSERT_TRUE(document.LeaveElement());
  EXPECT_EQ(document.GetElementName(), u"Properties");
  EXPECT_TRUE(document.IsWellFormed());
}

TEST(Building, ElementWithValueHasBothTags) {
  CvxXmlDocument document;
  ASSERT_TRUE(document.AddElement(u"Name", u"a&b"));
  EXPECT_EQ(A(document.GetText()), "<Name>a&amp;b</Name>\r\n");
  // "<Name>" has 6 characters, the escaped value 7 and "</Name>" 7, which makes 20. The line end
  // written behind the element is not part of its length.
  const std::vector<ElementShape> expected{{1, 0, 20, 6, 7, 0}};
  EXPECT_EQ(ShapeOf(document), expected);
  EXPECT_EQ(document.GetElementMarkup(), u"<Name>a&amp;b</Name>\r\n");
}

TEST(Attributes, EscapedInApostrophesAndReadBackUnchanged) {
  CvxXmlDocument document(U("<r><c k=\"1\" x=2 flag/></r>"));
  ASSERT_TRUE(document.FindChildElement(u"c"));
  ASSERT_TRUE(document.SetChildAttribute(u"v", u"<it's \"q\">"));
  ASSERT_TRUE(document.SetChildAttribute(u"k", u"22"));
  // An empty value keeps the attribute and writes x=''; it does not remove it.
  ASSERT_TRUE(document.SetChildAttribute(u"x", u""));
  // An attribute without '=' gains one along with its value.
  ASSERT_TRUE(document.SetChildAttribute(u"flag", u"on"));
  // c's tag is no empty-element tag (its '/' follows a name), and no edit makes it one.
  EXPECT_EQ(A(document.GetText()), "<r><c k='22' x='' flag='on'/ v='&lt;it&apos;s &quot;q&quot;&gt;'></r>");
  ExpectRecordsMatchText(document);
  // GetAttribute reads at the main position, so c has to be entered before its values can be read
  // back.
  ASSERT_TRUE(document.EnterElement());
  EXPECT_EQ(document.GetAttribute(u"v"), u"<it's \"q\">");
  EXPECT_EQ(document.GetAttribute(u"k"), u"22");
}

TEST(Attributes, ShrinkingAValueShiftsLaterRecordsBack) {
  CvxXmlDocument document(U("<r><a k='long value'><b/></a><c/></r>"));
  ASSERT_TRUE(document.FindChildElement(u"a"));
  // The value shrinks from 10 characters to 1, so b moves from offset 21 to 12 and c from 29 to
  // 20. The elements around the change, a and r, become 9 shorter but keep their starts.
  ASSERT_TRUE(document.SetChildAttribute(u"k", u"s"));
  EXPECT_EQ(A(document.GetText()), "<r><a k='s'><b/></a><c/></r>");
  ExpectRecordsMatchText(document);
}

TEST(Editing, PreconditionsLeaveTheDocumentUnchanged) {
  CvxXmlDocument document(U("<r><a/></r>"));
  const VxString before = document.GetText();
  // Nothing has been found yet, so there is no main position that could take a child.
  EXPECT_FALSE(document.AddChildElement(u"x"));
  EXPECT_FALSE(document.AddChildMarkup(u"<x/>"));
  EXPECT_FALSE(document.SetChildAttribute(u"k", u"v"));
  ASSERT_TRUE(document.FindElement());
  // A main position alone is not enough here: the attribute belongs to the child position, which
  // is still unset.
  EXPECT_FALSE(document.SetChildAttribute(u"k", u"v"));
  // Names that would change how the text parses are refused.
  for (const char16_t* name : {u"", u"a b", u"a>", u"a/", u"x='1'", u"1st", u"a&b"}) {
    // The main position is set by now, so these refusals come from the name and not from a missing
    // position.
    EXPECT_FALSE(document.AddChildElement(name)) << A(name);
    EXPECT_FALSE(document.AddElement(name)) << A(name);
  }
  EXPECT_EQ(document.GetText(), before);
}

// Edits that would overflow a tag's field in its record are refused.
TEST(Editing, RecordFieldLimitsRefuseTheEdit) {
  // As parsed, the element is a single tag of 1503 characters, which its record can hold. Opened
  // for a child, it would need an end tag of 2 + 1500 + 1 = 1503 characters, and the end tag's
  // limit is lower.
  const std::string longName(1500, 'n');
  CvxXmlDocument document(U("<" + longName + "/>"));
  ASSERT_TRUE(document.FindElement());
  EXPECT_FALSE(document.AddChildElement(u"c"));  // its end tag would not fit
  EXPECT_FALSE(document.AddChildMarkup(u"<c/>"));
  EXPECT_EQ(document.GetText(), U("<" + longName + "/>"));
  EXPECT_EQ(XmlDocumentChecker(document).Check(), "");

  CvxXmlDocument small(U("<r><c/></r>"));
  ASSERT_TRUE(small.FindChildElement(u"c"));
  // The value alone is as long as the longest start tag allowed, so together with the name and
  // quotes it is over the limit.
  EXPECT_FALSE(small.SetChildAttribute(u"k", VxString(ElementRecord::kMaxStartTagLength, u'v')));
  EXPECT_EQ(A(small.GetText()), "<r><c/></r>");
  EXPECT_EQ(XmlDocumentChecker(small).Check(), "");
}

// An insertion lands behind the position, before the next sibling; every later record shifts.
TEST(Editing, InsertionInTheMiddleShiftsLaterElements) {
  CvxXmlDocument document(U("<r>\r\n<a/>\r\n<b><c/></b>\r\n</r>\r\n<!-- end -->"));
  ASSERT_TRUE(document.FindChildElement(u"a"));
  // a ends at offset 9 and the line end behind it is skipped, so x starts at 11. <x/> with its
  // line end moves b from 11 to 17, and the attribute set next moves it on to 23.
  ASSERT_TRUE(document.AddChildElement(u"x"));
  ASSERT_TRUE(document.SetChildAttribute(u"k", u"1"));
  EXPECT_EQ(A(document.GetText()), "<r>\r\n<a/>\r\n<x k='1'/>\r\n<b><c/></b>\r\n</r>\r\n<!-- end -->");
  ExpectRecordsMatchText(document);
  // The search goes on from x, the current child position, and so reaches b behind it.
  ASSERT_TRUE(document.FindChildElement(u"b"));
  ASSERT_TRUE(document.EnterElement());
  ASSERT_TRUE(document.FindChildElement(u"c"));
  // c is directly followed by </b>, so d starts right behind it and brings only the line end that
  // follows it.
  ASSERT_TRUE(document.AddChildElement(u"d"));
  EXPECT_EQ(A(document.GetText()),
            "<r>\r\n<a/>\r\n<x k='1'/>\r\n<b><c/><d/>\r\n</b>\r\n</r>\r\n<!-- end -->");
  ExpectRecordsMatchText(document);
}

// One row holds the text before and after a child n is added; the tables for first and last
// children share it.
struct ParentCase {
  const char* text;
  const char* after;
};

// How a first child enters each kind of parent.
constexpr ParentCase kParentCases[] = {
    {"<r/>", "<r>\r\n<n/>\r\n</r>"},
    {"<r k='1' />", "<r k='1' >\r\n<n/>\r\n</r>"},
    {"<r></r>", "<r>\r\n<n/>\r\n</r>"},
    {"<r>\r\n</r>", "<r>\r\n<n/>\r\n</r>"},
    {"<r>text</r>", "<r>text<n/>\r\n</r>"},
    {"<r><!-- c --></r>", "<r><!-- c --><n/>\r\n</r>"},
    {"<r><a></r>", "<r><a>\r\n<n/>\r\n</a></r>"},  // a had no end tag
};

class FirstChildTest : public testing::TestWithParam<ParentCase> {};

TEST_P(FirstChildTest, GoesWhereTheParentAllows) {
  CvxXmlDocument document(U(GetParam().text));
  // Picks the parent to fill: the element with a k attribute, else a, else r. The || stops at the
  // first hit, and a failed search leaves the positions alone, so the next one starts from the
  // beginning again.
  ASSERT_TRUE(document.FindElement(u"//*[@k]") || document.FindElement(u"//a") || document.FindElement(u"r"));
  ASSERT_TRUE(document.AddChildElement(u"n"));
  // A parent without content gets a line end before the child. Content that is already there, be
  // it a line end, text or a comment, stays in front, and the child follows it.
  EXPECT_EQ(A(document.GetText()), GetParam().after);
  EXPECT_EQ(XmlDocumentChecker(document).Check(), "");
  // The new element is the child position afterwards, so an attribute could be set on it at once.
  EXPECT_EQ(document.GetChildElementName(), u"n");
}

INSTANTIATE_TEST_SUITE_P(Parents, FirstChildTest, testing::ValuesIn(kParentCases),
                         RowName<&ParentCase::text>());

// Behind the last child, the new element skips only blanks that reach the next tag.
constexpr ParentCase kLastChildCases[] = {
    {"<r><a/></r>", "<r><a/><n/>\r\n</r>"},
    {"<r>\r\n<a/>\r\n</r>", "<r>\r\n<a/>\r\n<n/>\r\n</r>"},
    {"<r><a/>text</r>", "<r><a/><n/>\r\ntext</r>"},
    {"<r><a/>  text</r>", "<r><a/><n/>\r\n  text</r>"},
    {"<r><a/><!-- c --></r>", "<r><a/><n/>\r\n<!-- c --></r>"},
};

class LastChildTest : public testing::TestWithParam<ParentCase> {};

TEST_P(LastChildTest, GoesBehindTheLastChild) {
  CvxXmlDocument document(U(GetParam().text));
  ASSERT_TRUE(document.FindElement(u"r"));
  // No child position is set after FindElement, so the last child of r decides the place. Text or
  // comments behind that child end up behind n, unlike in a parent without children, where n goes
  // behind them.
  ASSERT_TRUE(document.AddChildElement(u"n"));
  EXPECT_EQ(A(document.GetText()), GetParam().after);
  ExpectRecordsMatchText(document);
}

INSTANTIATE_TEST_SUITE_P(Parents, LastChildTest, testing::ValuesIn(kLastChildCases),
                         RowName<&ParentCase::text>());

TEST(Editing, AddElementGoesBehindTheMainPosition) {
  CvxXmlDocument document(U("<r><a/> <b/></r>"));
  ASSERT_TRUE(document.FindElement(u"/r/a"));
  // The blank behind a reaches the next tag, so it is skipped and x starts at offset 8. Quotes
  // stay as they are in element text; only '<', '>' and '&' are escaped.
  ASSERT_TRUE(document.AddElement(u"x", u"a<b>&'\""));
  EXPECT_EQ(A(document.GetText()), "<r><a/> <x>a&lt;b&gt;&amp;'\"</x>\r\n<b/></r>");
  EXPECT_EQ(document.GetElementName(), u"x");
  // Adding an element moves the main position to it and leaves the child position empty.
  EXPECT_EQ(document.GetChildElementName(), u"");
  // start tag "<x>", end tag "</x>", length of the whole element as written
  const ElementShape x{2, 8, 24, 3, 4, 0};
  // Index 2 is x, because the list runs r, a, x, b in document order.
  EXPECT_EQ(ShapeOf(document)[2], x);
  ExpectRecordsMatchText(document);
}

// The child tag is parsed inside r, the attribute is set on it, and the whole tag is expected to
// read as in the last field.
struct AttributeCase {
  const char* child;
  const char16_t* name;
  const char16_t* value;
  const char* after;
};

constexpr AttributeCase kAttributeCases[] = {
    {"<c k=\"1\"/>", u"k", u"2", "<c k='2'/>"},
    {"<c k=1 />", u"k", u"2", "<c k='2' />"},
    {"<c k = '1'/>", u"k", u"2", "<c k = '2'/>"},
    {"<c k='1' />", u"j", u"2", "<c k='1' j='2' />"},
    {"<c>t</c>", u"j", u"2", "<c j='2'>t</c>"},
    {"<c\r\n>t</c>", u"j", u"2", "<c j='2'\r\n>t</c>"},
    {"<k k='1'/>", u"k", u"<'>\"&", "<k k='&lt;&apos;&gt;&quot;&amp;'/>"},
    {"<c kk='1' k='2'/>", u"k", u"3", "<c kk='1' k='3'/>"},
    {"<c k='1' k='2'/>", u"k", u"3", "<c k='3' k='2'/>"},
    {"<c k=''/>", u"k", u"", "<c k=''/>"},
    // The '/' that the value token would take stays, so the tag keeps its form.
    {"<c k= />", u"k", u"v", "<c k= 'v'/>"},
    {"<c k==\"/>", u"k", u"v", "<c k='v'/>"},
    // Names are read as the parser reads them, so the new attribute lands behind all of it.
    {"<m?/>", u"a", u"v", "<m? a='v'/>"},
    {"<m?></m?>", u"a", u"v", "<m? a='v'></m?>"},
    {"<m?x/>", u"a", u"v", "<m?x a='v'/>"},
    // The name opens a quoted value that closes only behind the first '>'.
    {"<oZe=|e='a>'/>", u"a", u"P", "<oZe=|e='a>' a='P'/>"},
    {"<c x= ='1>2' />", u"a", u"v", "<c x= ='1>2' a='v' />"},
    {"<c x=b='1 2'>", u"x", u"v", "<c x='v'>"},
    {"<c x=b='1 2'>", u"a", u"v", "<c x=b='1 2' a='v'>"},
    // Nothing goes between a name and its '=', nor right before a "/>" that does not
    // make an empty-element tag.
    {"<c x=>", u"a", u"v", "<c a='v' x=>"},
    {"<c flag/>", u"a", u"v", "<c flag/ a='v'>"},
    {"<c a/b='1'/>", u"b", u"2", "<c a/b='2'/>"},
    {"<c k='1'x/>", u"k", u"2", "<c k='2'x/>"},
};

class AttributeTest : public testing::TestWithParam<AttributeCase> {};

TEST_P(AttributeTest, WrittenInApostrophes) {
  const AttributeCase& c = GetParam();
  // The z behind the tag starts at an offset that has to move by exactly as much as the tag grows
  // or shrinks.
  CvxXmlDocument document(U(std::string("<r>") + c.child + "<z/></r>"));
  ASSERT_TRUE(document.FindChildElement());
  // Where the attribute exists, only its value is replaced: <c k = '1'/> keeps the blanks around
  // '=', and a value in double quotes or none comes back in apostrophes.
  ASSERT_TRUE(document.SetChildAttribute(c.name, c.value));
  EXPECT_EQ(A(document.GetText()), std::string("<r>") + c.after + "<z/></r>");
  ExpectRecordsMatchText(document);
  ASSERT_TRUE(document.EnterElement());
  // With k given twice, the first one is changed and the first one is read, so the new value comes
  // back there too.
  EXPECT_EQ(document.GetAttribute(c.name), c.value);
}

INSTANTIATE_TEST_SUITE_P(Attributes, AttributeTest, testing::ValuesIn(kAttributeCases),
                         RowName<&AttributeCase::child>());

// A value missing after '=' takes the next token, so a new attribute goes in behind the
// last token that waits for nothing (here the tag name), and the tag keeps its form.
TEST(Attributes, AnAttributeAddedBeforeAMissingValueKeepsTheTagForm) {
  CvxXmlDocument document(U("<r><c a= /></r>"));
  ASSERT_TRUE(document.FindChildElement(u"c"));
  // Written behind "a=", the new attribute would itself be read as the value of a.
  ASSERT_TRUE(document.SetChildAttribute(u"k", u"v"));
  EXPECT_EQ(A(document.GetText()), "<r><c k='v' a= /></r>");
  ExpectRecordsMatchText(document);
  ASSERT_TRUE(document.EnterElement());
  EXPECT_EQ(document.GetAttribute(u"k"), u"v");
}

// The end tag written for a parent closes it again when the text is read anew.
TEST(Editing, EndTagRepeatsTheNameAsTheParserReadsIt) {
  for (const char* parent : {"<a=b/>", "<a?b/>", "<a=b>"}) {
    CvxXmlDocument document(U(std::string("<r>") + parent + "</r>"));
    ASSERT_TRUE(document.FindChildElement()) << parent;
    ASSERT_TRUE(document.EnterElement());
    // The first two parents have to be opened and the third lacks an end tag, so in each case the
    // edit writes one. If it cut the name at '=' or '?', a fresh parse would not match it to the
    // start tag.
    ASSERT_TRUE(document.AddChildElement(u"c"));
    ExpectRecordsMatchText(document);
  }
}

TEST(Editing, ParentLeftOpenGetsItsEndTagAndRecordsStayConsistent) {
  CvxXmlDocument document(U("<r><a></r>"));
  ASSERT_TRUE(document.FindChildElement(u"a"));
  ASSERT_TRUE(document.EnterElement());
  // Entering made a the main position, so n goes into a and not behind it in r.
  ASSERT_TRUE(document.AddChildElement(u"n"));
  const CvxXmlDocument reparsed(document.GetText());
  EXPECT_TRUE(reparsed.IsWellFormed());
  // Index 1 is a, since r comes first in document order.
  EXPECT_EQ(ShapeOf(document)[1], ShapeOf(reparsed)[1]);  // a now has its end tag
}

TEST(Editing, DocumentLevelAppendsAtTheEnd) {
  CvxXmlDocument document(U("<?xml version='1.0'?>\r\n<r/>\r\n"));
  // No position is set, so the new element goes behind the last top-level one, after its line end.
  ASSERT_TRUE(document.AddElement(u"s"));
  EXPECT_EQ(A(document.GetText()), "<?xml version='1.0'?>\r\n<r/>\r\n<s/>\r\n");
  EXPECT_FALSE(document.IsWellFormed());  // two top-level elements now
  EXPECT_EQ(XmlDocumentChecker(document).Check(), "");
}

TEST(ChildMarkup, OneElementIsCutFromItsSurroundingsAndGetsALine) {
  CvxXmlDocument document;
  ASSERT_TRUE(document.AddElement(u"Editor"));
  ASSERT_TRUE(document.AddChildElement(u"First"));
  // Of the markup only the single element is kept: the declaration, the comments and the blanks
  // around it are dropped, and one line end is added. First is the child position, so Event lands
  // behind it.
  EXPECT_TRUE(document.AddChildMarkup(
      u"<?xml version='1.0'?>\r\n<!-- before -->\r\n<Event Name='x'><Field/></Event>\r\n<!-- after -->\r\n"));
  EXPECT_EQ(A(document.GetText()),
            "<Editor>\r\n<First/>\r\n<Event Name='x'><Field/></Event>\r\n</Editor>\r\n");
  EXPECT_EQ(document.GetChildElementName(), u"Event");
  ExpectRecordsMatchText(document);
  // The inserted markup has records of its own, so its attributes and children can be found
  // without parsing the document again.
  ASSERT_TRUE(document.EnterElement());
  EXPECT_EQ(document.GetAttribute(u"Name"), u"x");
  EXPECT_TRUE(document.FindChildElement(u"Field"));
}

TEST(ChildMarkup, SeveralElementsAreInsertedButAnswerFalse) {
  CvxXmlDocument document(U("<r></r>"));
  ASSERT_TRUE(document.FindElement());
  // A result of false does not mean that nothing happened. The blanks at both ends are cut, the
  // text between the elements stays, and the first inserted element becomes the child position.
  EXPECT_FALSE(document.AddChildMarkup(u" <a/>x<b/> "));
  EXPECT_EQ(A(document.GetText()), "<r>\r\n<a/>x<b/>\r\n</r>");
  EXPECT_EQ(document.GetChildElementName(), u"a");
  ExpectRecordsMatchText(document);
}

// Each row names the document, the markup added to its root, and the text expected afterwards.
struct AsIsCase {
  const char* document;
  const char* markup;
  const char* after;
};

// Markup that is not well formed goes in unchanged, without line ends.
constexpr AsIsCase kAsIsCases[] = {
    {"<r/>", "<Event Name='x'>", "<r><Event Name='x'></r>"},
    {"<r></r>", "<a></b>", "<r><a></b></r>"},
    {"<r><c/></r>", "plain text", "<r><c/>plain text</r>"},
    {"<r/>", "", "<r></r>"},
};

class AsIsTest : public testing::TestWithParam<AsIsCase> {};

TEST_P(AsIsTest, InsertedUnchanged) {
  CvxXmlDocument document(U(GetParam().document));
  ASSERT_TRUE(document.FindElement());
  // The answer is false although the document changes: even empty markup turns <r/> into <r></r>,
  // because the parent is opened before anything goes in.
  EXPECT_FALSE(document.AddChildMarkup(U(GetParam().markup)));
  EXPECT_EQ(A(document.GetText()), GetParam().after);
  EXPECT_EQ(XmlDocumentChecker(document).Check(), "");
}

INSTANTIATE_TEST_SUITE_P(Fragments, AsIsTest, testing::ValuesIn(kAsIsCases), RowName<&AsIsCase::markup>());

TEST(ChildMarkup, TheTemporaryParentIsReused) {
  CvxXmlDocument document(U("<r/>"));
  ASSERT_TRUE(document.FindElement());
  ASSERT_TRUE(document.AddChildMarkup(u"<a/>"));
  const uint32_t used = XmlDocumentChecker(document).Record(0).firstChild;
  // Each markup lands behind the child position that the call before it left, which gives the
  // order a, b, c.
  ASSERT_TRUE(document.AddChildMarkup(u"<b/>"));
  ASSERT_TRUE(document.AddChildMarkup(u"<c/>"));
  ExpectRecordsMatchText(document);
  EXPECT_EQ(A(document.GetText()), "<r>\r\n<a/>\r\n<b/>\r\n<c/>\r\n</r>");
  EXPECT_NE(used, 0u);
}

// A long mixed script of edits on documents of every shape keeps the records equal to a
// fresh parse of the text after each step.
TEST(Editing, ScriptsKeepRecordsEqualToAFreshParse) {
  // The bases cover an empty document, a lone root, nested elements with a comment at the end, and
  // a prolog with a DOCTYPE.
  const char* bases[] = {
      "",
      "<r/>",
      "<r>\r\n<a k='1'><b/></a>\r\n<c>text</c>\r\n</r>\r\n<!-- tail -->",
      "<?xml version='1.0'?><!DOCTYPE r [<!ELEMENT r ANY>]><r><x/><y></y><z a=\"q\" /></r>",
  };
  // Steps may fail, for instance when no position is set. Their results are ignored on purpose of
  // the loop below, because a refused edit has to leave matching records as well.
  const std::vector<std::function<bool(CvxXmlDocument&)>> steps{
      [](CvxXmlDocument& d) { return d.FindElement(u"//*"); },
      [](CvxXmlDocument& d) { return d.AddElement(u"e", u"v&"); },
      [](CvxXmlDocument& d) { return d.AddChildElement(u"f"); },
      [](CvxXmlDocument& d) { return d.SetChildAttribute(u"k", u"longer value"); },
      [](CvxXmlDocument& d) { return d.SetChildAttribute(u"k", u""); },
      [](CvxXmlDocument& d) { return d.EnterElement(); },
      [](CvxXmlDocument& d) { return d.AddChildMarkup(u"<m><n/></m>"); },
      [](CvxXmlDocument& d) { return d.FindChildElement(); },
      [](CvxXmlDocument& d) { return d.LeaveElement(); },
      [](CvxXmlDocument& d) { return d.AddElement(u"g"); },
  };
  for (const char* base : bases) {
    CvxXmlDocument document(U(base));
    for (int round = 0; round < 60; ++round) {
      // The round / 3 term keeps the order from repeating every ten rounds: it begins 0, 7, 4, 2,
      // 9, 6. After 30 rounds the index has grown by 210 + 10 = 220 and the sequence starts over,
      // so 60 rounds run it twice, the second time on the document the first left behind.
      steps[(round * 7 + round / 3) % steps.size()](document);
      // The links and ranges are tested before the shapes are compared, because listing the
      // elements relies on intact links. ASSERT stops at the first bad round, so the message names
      // the step that caused it.
      ASSERT_EQ(XmlDocumentChecker(document).Check(), "") << base << " round " << round;
      const CvxXmlDocument reparsed(document.GetText());
      ASSERT_EQ(ShapeOf(document), ShapeOf(reparsed)) << base << " round " << round << "\n"
                                                      << A(document.GetText());
    }
  }
}

}  // namespace
