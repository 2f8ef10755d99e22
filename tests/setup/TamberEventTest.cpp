/*
 * Checks one event on its own: blank defaults, loading a host definition, loading a byte pattern,
 * and copying. Both loaders take XML text and answer false when it is malformed or has the wrong
 * root element, and then the event keeps its former values. Most tests therefore start from
 * Picked, whose fields are filled, so that a lost or overwritten field can be seen.
 */
#include <gtest/gtest.h>

#include "setup/CvxTamberEvent.h"

namespace {

CvxTamberEvent Picked() {
  CvxTamberEvent event;
  event.SetName(u"Old");
  event.SetLength(3);
  event.SetData(u"010203");
  event.SetMask(u"FFFFFF");
  event.SetStoredDescription(u"<PacketEvent/>");
  // EXPECT is used because ASSERT cannot stand in a function that returns a value. The name in the
  // XML matches the one set above, as loading replaces it.
  EXPECT_TRUE(event.LoadHostDefinition(u"<Event Name='Old'/>"));
  return event;
}

TEST(TamberEvent, NewEventIsEmpty) {
  const CvxTamberEvent event;
  EXPECT_EQ(event.GetLength(), 0);
  EXPECT_TRUE(event.GetName().empty());
  EXPECT_TRUE(event.GetData().empty());
  EXPECT_TRUE(event.GetMask().empty());
  EXPECT_TRUE(event.GetHostDefinition().empty());
  EXPECT_TRUE(event.GetStoredDescription().empty());
}

TEST(TamberEvent, HostDefinitionGivesNameAndIsKeptVerbatim) {
  CvxTamberEvent event = Picked();
  const VxString text =
      u"<?xml version='1.0'?>\r\n<Event Name='Read &amp; Write'>\r\n<Field Id='3'/>\r\n</Event>\r\n";
  ASSERT_TRUE(event.LoadHostDefinition(text));
  // The name is unescaped from the attribute, while the definition keeps the raw text with its
  // declaration, entity and line ends.
  EXPECT_EQ(event.GetName(), u"Read & Write");
  EXPECT_EQ(event.GetHostDefinition(), text);
  EXPECT_EQ(event.GetData(), u"010203");  // the pattern is not touched
}

TEST(TamberEvent, RefusedHostDefinitionsChangeNothing) {
  const VxString refused[] = {
      u"<Event Name=''/>",                    // empty name
      u"<Event/>",                            // no name
      u"<Other Name='x'/>",                   // another element
      u"<Event Name='x'>",                    // not ended
      u"<Event Name='x'/><Event Name='y'/>",  // two roots
      u"",
  };
  for (const VxString& text : refused) {
    SCOPED_TRACE(TextToUtf8(text));
    CvxTamberEvent event = Picked();
    EXPECT_FALSE(event.LoadHostDefinition(text));
    EXPECT_EQ(event.GetName(), u"Old");
    EXPECT_EQ(event.GetHostDefinition(), u"<Event Name='Old'/>");
  }
}

// Two hex digits make one byte, and the shorter text decides, rounded down: 6 and 4 digits give 2,
// and 3 and 3 give 1. A missing attribute empties the field instead of keeping Picked's value.
TEST(TamberEvent, PatternLengthFollowsTheShorterText) {
  struct Case {
    const char16_t* text;
    const char16_t* data;
    const char16_t* mask;
    int32_t length;
  };
  const Case cases[] = {
      {u"<PatternData Value='0A1B2C' Mask='FFFF'/>", u"0A1B2C", u"FFFF", 2},
      {u"<PatternData Value='0A1' Mask='FFF'/>", u"0A1", u"FFF", 1},
      {u"<PatternData Value='0A1B'/>", u"0A1B", u"", 0},
      {u"<PatternData/>", u"", u"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(TextToUtf8(c.text));
    CvxTamberEvent event = Picked();
    ASSERT_TRUE(event.LoadPattern(c.text));
    EXPECT_EQ(event.GetData(), c.data);
    EXPECT_EQ(event.GetMask(), c.mask);
    EXPECT_EQ(event.GetLength(), c.length);
    EXPECT_EQ(event.GetName(), u"Old");
  }
}

// The three texts are an unclosed element, a wrong element name and no XML at all.
TEST(TamberEvent, RefusedPatternsChangeNothing) {
  for (const VxString text :
       {u"<PatternData Value='00' Mask='FF'", u"<Pattern Value='00' Mask='FF'/>", u"x"}) {
    SCOPED_TRACE(TextToUtf8(text));
    CvxTamberEvent event = Picked();
    EXPECT_FALSE(event.LoadPattern(text));
    EXPECT_EQ(event.GetData(), u"010203");
    EXPECT_EQ(event.GetMask(), u"FFFFFF");
    EXPECT_EQ(event.GetLength(), 3);
  }
}

TEST(TamberEvent, CopyAndAssignmentTakeEveryField) {
  const CvxTamberEvent original = Picked();
  CvxTamberEvent assigned;
  assigned = original;
  const CvxTamberEvent copied(original);
  // The cast gives both pointers one type, without which the type of the braced list could not be
  // deduced.
  for (const CvxTamberEvent* event : {static_cast<const CvxTamberEvent*>(&assigned), &copied}) {
    EXPECT_EQ(event->GetName(), u"Old");
    EXPECT_EQ(event->GetLength(), 3);
    EXPECT_EQ(event->GetData(), u"010203");
    EXPECT_EQ(event->GetMask(), u"FFFFFF");
    EXPECT_EQ(event->GetHostDefinition(), u"<Event Name='Old'/>");
    EXPECT_EQ(event->GetStoredDescription(), u"<PacketEvent/>");
  }
  CvxTamberEvent& alias = assigned;
  assigned = alias;
  EXPECT_EQ(assigned.GetName(), u"Old");
}

}  // namespace
