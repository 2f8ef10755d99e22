/*
 * Searches parsed documents by name and path and reads names, attributes and markup at the
 * positions reached. A successful search moves the main or child position, and the getters then
 * read there; attributes come from the main position, so a child has to be entered first. A path
 * with a single leading slash starts at the top, while other searches go on from where the
 * previous one stopped, so the order of calls within a test matters. A failed search leaves the
 * positions as they were.
 */
#include <gtest/gtest.h>

#include "tests/xml/XmlTestSupport.h"
#include "xml/CvxXmlDocument.h"

namespace {

// The expected results depend on this layout: three Items stand before Other, only the second has
// a Sub, and the third has an entity in its Name. The two Mode values differ in their quotes.
constexpr const char* kProperties =
    "<?xml version='1.0'?>\r\n"
    "<Properties>\r\n"
    "<PciExpressSetup>\r\n"
    "<AcqMode Mode='0'/>\r\n"
    "<LaneMode Mode=\"3\"/>\r\n"
    "</PciExpressSetup>\r\n"
    "<List>\r\n"
    "<Item Name='a' Value='1'/>\r\n"
    "<Item Name='b'><Sub/></Item>\r\n"
    "<Item Name='c &amp; d'/>\r\n"
    "<Other/>\r\n"
    "</List>\r\n"
    "</Properties>\r\n";

// GoogleTest builds a new fixture for each test, so each one starts on a freshly parsed document
// without positions.
class Navigation : public testing::Test {
 protected:
  Navigation() : document_(U(kProperties)) {}
  // Name and "Name" attribute of the main position, e.g. "Item/b".
  std::string Main() const {
    return A(document_.GetElementName()) + "/" + A(document_.GetAttribute(u"Name"));
  }
  CvxXmlDocument document_;
};

TEST_F(Navigation, PositionsMoveStepByStep) {
  ASSERT_TRUE(document_.IsWellFormed());
  EXPECT_EQ(document_.GetElementName(), u"");
  // With no position set there is nothing to enter or to leave.
  EXPECT_FALSE(document_.EnterElement());
  EXPECT_FALSE(document_.LeaveElement());
  // Without a main position the root becomes it first.
  EXPECT_TRUE(document_.FindChildElement(u"List"));
  EXPECT_EQ(document_.GetElementName(), u"Properties");
  EXPECT_EQ(document_.GetChildElementName(), u"List");
  // Entering moves one level down: List turns from child into main position, and the child
  // position becomes empty.
  EXPECT_TRUE(document_.EnterElement());
  EXPECT_EQ(document_.GetElementName(), u"List");
  EXPECT_EQ(document_.GetChildElementName(), u"");
  EXPECT_TRUE(document_.FindChildElement(u"Other"));
  // The search starts behind the current child position, so the only Other is not found twice, and
  // the position stays on it.
  EXPECT_FALSE(document_.FindChildElement(u"Other"));
  EXPECT_EQ(document_.GetChildElementName(), u"Other");
  // Leaving is the reverse of entering: List becomes the child position again and its parent the
  // main position.
  EXPECT_TRUE(document_.LeaveElement());
  EXPECT_EQ(document_.GetElementName(), u"Properties");
  EXPECT_EQ(document_.GetChildElementName(), u"List");
  // Properties is at the top level, so there is no parent to move to.
  EXPECT_TRUE(document_.LeaveElement() == false);
  document_.ResetPosition();
  EXPECT_EQ(document_.GetElementName(), u"");
}

TEST_F(Navigation, FindElementVisitsEverySiblingOfThatName) {
  ASSERT_TRUE(document_.FindElement(u"/Properties/List"));
  // List is entered without a child position, so the main position is empty and the first search
  // below starts at the first Item.
  ASSERT_TRUE(document_.EnterElement());
  std::vector<std::string> visited;
  // Each call goes on behind the main position, so the loop visits a, b and c and ends when no
  // Item follows.
  while (document_.FindElement(u"Item")) {
    visited.push_back(Main());
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"Item/a", "Item/b", "Item/c & d"}));
  EXPECT_EQ(Main(), "Item/c & d");  // a failed search leaves the positions alone
}

TEST_F(Navigation, NamesMatchWholeAndCaseSensitive) {
  EXPECT_FALSE(document_.FindElement(u"properties"));
  EXPECT_FALSE(document_.FindElement(u"Propertie"));
  EXPECT_FALSE(document_.FindElement(u"PropertiesX"));
  // The three failures moved nothing, so this search still starts at the beginning.
  EXPECT_TRUE(document_.FindElement(u"Properties"));
}

struct PathCase {
  const char16_t* path;
  const char* found;  // "name/Name attribute", or nullptr when the search fails
};

// A number in brackets counts the siblings that match the name, starting at 1: Item[2] is b, and
// [0] finds nothing. Entities in a quoted value are decoded before the comparison, and a value may
// also stand without quotes.
const PathCase kPathsFromTheStart[] = {
    {u"", "Properties/"},
    {u"*", "Properties/"},
    {u"Properties", "Properties/"},
    {u"/Properties/List/Item", "Item/a"},
    {u"/Properties/List/Item[2]", "Item/b"},
    {u"/Properties/List/Item[3]", "Item/c & d"},
    {u"/Properties/List/Item[4]", nullptr},
    {u"/Properties/List/Item[0]", nullptr},
    {u"/Properties/List/Item[@Name='b']", "Item/b"},
    {u"/Properties/List/Item[@Name=\"c &amp; d\"]", "Item/c & d"},
    {u"/Properties/List/Item[@Name=c & d]", "Item/c & d"},
    {u"/Properties/List/*[@Value]", "Item/a"},
    {u"/Properties/List/*[@Missing]", nullptr},
    {u"/Properties/List/Item[Sub]", "Item/b"},
    {u"/Properties/List/*[2]", "Item/b"},
    {u"/*/List/Other", "Other/"},
    {u"/Properties/Missing/Item", nullptr},
    {u"/Properties/List/Item/Sub", nullptr},  // no backtracking to the next Item
    {u"/Properties/PciExpressSetup/LaneMode", "LaneMode/"},
    {u"//Item", "Item/a"},
    {u"//Item[2]", "Item/b"},
    {u"//Sub", "Sub/"},
    {u"//*[@Mode='3']", "LaneMode/"},
    {u"//Item/Sub", nullptr},
    {u"//Missing", nullptr},
    {u"/", "Properties/"},
    {u"Properties/List", "List/"},
    {u"List", nullptr},  // without a leading '/' only the level of the parent position
    {u"/Properties/List/Item[@Name]", "Item/a"},
    {u"/Properties/List/Item[@Name=b]", "Item/b"},
    {u"/Properties/List/Item[@Name='x']", nullptr},
    {u"/Properties/List/Item[@Value='1']", "Item/a"},
    {u"/Properties/List/Item[2]/Sub", "Sub/"},
    {u"/Properties/List/Item[Missing]", nullptr},
    {u"/Properties/List/Item[01]", nullptr},  // not a number: a child named "01"
    {u"/Properties[1]/List[1]/Item[3]", "Item/c & d"},
    {u"/*[List]", "Properties/"},
    {u"/*[Missing]", nullptr},
    {u"//*[2]", nullptr},  // the root has no second sibling: the whole search fails
    {u"//*[Sub]", "Item/b"},
    {u"//AcqMode[@Mode='0']", "AcqMode/"},
    {u"//LaneMode[@Mode=\"3\"]", "LaneMode/"},
};

class PathTest : public Navigation, public testing::WithParamInterface<PathCase> {};

TEST_P(PathTest, FindElementFromTheStart) {
  const PathCase& c = GetParam();
  // The fixture has no position yet, so relative paths start at the top level here.
  EXPECT_EQ(document_.FindElement(c.path), c.found != nullptr);
  if (c.found != nullptr) {
    EXPECT_EQ(Main(), c.found);
    EXPECT_EQ(XmlDocumentChecker(document_).Check(), "");
  } else {
    // Failing from the start must not leave the main position on an element matched by an earlier
    // step of the path.
    EXPECT_EQ(document_.GetElementName(), u"");
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, PathTest, testing::ValuesIn(kPathsFromTheStart), RowName<&PathCase::path>());

TEST_F(Navigation, DocumentOrderSearchStartsAtTheCurrentPosition) {
  ASSERT_TRUE(document_.FindElement(u"/Properties/List"));
  EXPECT_TRUE(document_.FindElement(u"//Item"));  // the main position's first child
  EXPECT_EQ(Main(), "Item/a");
  EXPECT_TRUE(document_.FindElement(u"//*"));  // no children: the element after it
  EXPECT_EQ(Main(), "Item/b");
  EXPECT_TRUE(document_.FindElement(u"//*"));
  EXPECT_EQ(Main(), "Sub/");
  EXPECT_TRUE(document_.FindElement(u"//*"));  // climbs back to the next sibling
  EXPECT_EQ(Main(), "Item/c & d");
  ASSERT_TRUE(document_.FindElement(u"/Properties/PciExpressSetup/AcqMode"));
  // The search passes LaneMode, climbs out of PciExpressSetup and goes down into List to reach
  // Other.
  EXPECT_TRUE(document_.FindElement(u"//Other"));
  EXPECT_EQ(Main(), "Other/");
}

TEST_F(Navigation, FindChildElementInDocumentOrder) {
  ASSERT_TRUE(document_.FindElement(u"/Properties/List"));
  ASSERT_TRUE(document_.FindChildElement(u"Item"));
  // From the child position on; the positions follow the element found.
  ASSERT_TRUE(document_.FindChildElement(u"//Sub"));
  // Sub lies one level deeper than the child position was, so the main position moves from List to
  // Sub's parent.
  EXPECT_EQ(Main(), "Item/b");
  EXPECT_EQ(document_.GetChildElementName(), u"Sub");
  // Nothing follows Sub inside its Item, so the search climbs to the third Item, and the main
  // position goes back up to List with it.
  ASSERT_TRUE(document_.FindChildElement(u"//*"));
  EXPECT_EQ(Main(), "List/");
  EXPECT_TRUE(document_.EnterElement());
  EXPECT_EQ(Main(), "Item/c & d");
  EXPECT_EQ(XmlDocumentChecker(document_).Check(), "");
}

TEST(Paths, QuotedValueMayHoldTheClosingBracket) {
  CvxXmlDocument document(U("<r><e k='a]b'/><e k='c'/><e k=\"d'\"/></r>"));
  ASSERT_TRUE(document.FindElement(u"/r/e[@k='c']"));
  // The path starts at the top again, so the first e is found although the search before it
  // stopped at the second.
  ASSERT_TRUE(document.FindElement(u"/r/e[@k='a]b']"));
  EXPECT_EQ(document.GetAttribute(u"k"), u"a]b");
  ASSERT_TRUE(document.FindElement(u"/r/e[@k=\"d'\"]"));
  EXPECT_EQ(document.GetAttribute(u"k"), u"d'");
  // Without quotes the value ends at the first ']', so this looks for a plain "a", which no
  // element has.
  EXPECT_FALSE(document.FindElement(u"/r/e[@k=a]"));
}

// The name is given as the getters should return it; the text is a single element that the test
// puts into r.
struct TagNameCase {
  const char* text;
  const char16_t* name;
};

// The getters read the name as the parser does: up to the first blank, '/' or '>'.
constexpr TagNameCase kTagNames[] = {
    {"<abc/>", u"abc"},
    {"<a\tb='1'/>", u"a"},
    {"<a\\b/>", u"a\\b"},
    {"<a?b/>", u"a?b"},
    {"<a!b/>", u"a!b"},
    {"<a<b/>", u"a<b"},
    {"<a=b/>", u"a=b"},
    {"<a:b-c.d_e/>", u"a:b-c.d_e"},
    {"<m?></m?>", u"m?"},
    {"<a\r\nb/>", u"a"},
    {"<a='x y'></a='x>", u"a='x"},
};

TEST(Names, GettersReadTheTagName) {
  for (const TagNameCase& c : kTagNames) {
    CvxXmlDocument document(U(std::string("<r>") + c.text + "</r>"));
    ASSERT_TRUE(document.FindChildElement()) << c.text;
    EXPECT_EQ(document.GetChildElementName(), c.name) << c.text;
    EXPECT_TRUE(document.EnterElement());
    EXPECT_EQ(document.GetElementName(), c.name) << c.text;
    // The reset lets the last search start over: r becomes the main position again and its child
    // is looked up by name.
    document.ResetPosition();
    EXPECT_TRUE(document.FindChildElement(c.name)) << c.text;  // paths match the same name
  }
}

TEST_F(Navigation, FindChildElementWithAPath) {
  ASSERT_TRUE(document_.FindElement(u"Properties"));
  // The path leads two levels down, so the main position follows to List, the parent of the Item
  // found.
  ASSERT_TRUE(document_.FindChildElement(u"List/Item[@Name='c &amp; d']"));
  EXPECT_EQ(document_.GetChildElementName(), u"Item");
  EXPECT_EQ(document_.GetElementName(), u"List");
  EXPECT_TRUE(document_.EnterElement());
  EXPECT_EQ(document_.GetAttribute(u"Name"), u"c & d");
  // Two calls are needed, one from Item to List and one from List to Properties.
  EXPECT_TRUE(document_.LeaveElement());
  EXPECT_TRUE(document_.LeaveElement());
  EXPECT_EQ(document_.GetElementName(), u"Properties");
}

TEST(Attributes, ValuesAsWritten) {
  CvxXmlDocument document(
      U("<e plain=1 single='&lt;x&gt;' double=\"it's\" flag NameX='no' Name='yes' empty='' spaced = 'v' "
        "bad=></e>"));
  ASSERT_TRUE(document.FindElement());
  EXPECT_EQ(document.GetAttribute(u"plain"), u"1");
  EXPECT_EQ(document.GetAttribute(u"single"), u"<x>");
  EXPECT_EQ(document.GetAttribute(u"double"), u"it's");
  // An attribute without a value answers with its own name.
  EXPECT_EQ(document.GetAttribute(u"flag"), u"flag");
  // NameX comes first but does not match, since attribute names are compared whole.
  EXPECT_EQ(document.GetAttribute(u"Name"), u"yes");
  EXPECT_EQ(document.GetAttribute(u"spaced"), u"v");
  EXPECT_EQ(document.GetAttribute(u"e"), u"");  // the tag name is no attribute
  // The stale text shows that the call overwrites the value in either case; only the return value
  // tells an empty attribute from a missing one.
  VxString value = u"stale";
  EXPECT_TRUE(document.GetAttribute(u"empty", value));
  EXPECT_EQ(value, u"");
  value = u"stale";
  EXPECT_FALSE(document.GetAttribute(u"missing", value));
  EXPECT_EQ(value, u"");
  // Nothing follows the '=' in the tag, yet the attribute exists and its value is empty.
  EXPECT_TRUE(document.GetAttribute(u"bad", value));
  EXPECT_EQ(value, u"");
  document.ResetPosition();
  // Attributes are read at the main position, so without one even an existing attribute is not
  // found.
  EXPECT_FALSE(document.GetAttribute(u"plain", value));
}

TEST(ElementMarkup, IncludesTheLineEndBeforeTheNextTag) {
  CvxXmlDocument document(U("<r>\r\n<a x='1'/>\r\n<b>t</b>  text\r\n<c/>\r\n</r>\r\n"));
  EXPECT_EQ(document.GetElementMarkup(), u"");
  ASSERT_TRUE(document.FindElement(u"/r/a"));
  // Only a line end separates a from the next tag, so it belongs to the markup.
  EXPECT_EQ(document.GetElementMarkup(), u"<a x='1'/>\r\n");
  ASSERT_TRUE(document.FindElement(u"b"));
  // Text follows b, so the blanks behind it are left out.
  EXPECT_EQ(document.GetElementMarkup(), u"<b>t</b>");
  ASSERT_TRUE(document.FindElement(u"/r"));
  // The line end behind the root counts as well, although the text ends there and no tag follows.
  EXPECT_EQ(A(document.GetElementMarkup()), "<r>\r\n<a x='1'/>\r\n<b>t</b>  text\r\n<c/>\r\n</r>\r\n");
}

TEST(EmptyDocument, AnswersNoSearch) {
  CvxXmlDocument document;
  EXPECT_FALSE(document.IsWellFormed());
  EXPECT_EQ(A(document.GetError()), "Empty document");
  // There is no root that could become a position, so each kind of search fails.
  EXPECT_FALSE(document.FindElement());
  EXPECT_FALSE(document.FindChildElement(u"x"));
  EXPECT_FALSE(document.FindElement(u"//x"));
  EXPECT_EQ(document.GetElementMarkup(), u"");
}

}  // namespace
