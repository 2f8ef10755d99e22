/*
 * Checks how a setup writes its packet events and recognizer assignments to XML and restores them.
 * Events reach a setup through the two helpers, through ReadProperties with a whole document, or
 * through ImportEventList with a bare list. A new setup already holds one event at index 0, so
 * added or imported events start at index 1 and the expected counts include it. Assignments name
 * events by index, and index 0 is also what remains when an assignment cannot be kept.
 */
#include <gtest/gtest.h>

#include "setup/CvxTamberSetup.h"
#include "tests/setup/CountingView.h"
#include "tests/setup/PropertiesText.h"
#include "xml/CvxXmlDocument.h"

namespace {

// Appends an event as the Events page does after a pick in the host.
int AddPickedEvent(CvxTamberSetup& setup, VxStringView name, VxStringView value, VxStringView mask) {
  // The index is returned so that callers can assign the event to a recognizer; the first one
  // added to a new setup gets 1.
  const int index = setup.AddEvent();
  CvxTamberEvent& event = *setup.GetEvent(index);
  // The name goes into an attribute in single quotes, so an unescaped apostrophe in it would end
  // the attribute early.
  const VxString quotedName = CvxXmlDocument::EscapeText(name, CvxXmlDocument::Escape::Attribute);
  // No SetName follows: the event takes its name from the Name attribute of the definition.
  EXPECT_TRUE(event.LoadHostDefinition(u"<Event Name='" + quotedName + u"'><Field Id='7'/></Event>"));
  // The length is not set either, but follows from the pattern: Value 0A1B is later written with
  // Length 2.
  EXPECT_TRUE(
      event.LoadPattern(u"<PatternData Value='" + VxString(value) + u"' Mask='" + VxString(mask) + u"'/>"));
  return index;
}

// Sets the fields one by one and loads no host definition, so the event is written without an
// EventEditor element. The length counts bytes and is not derived here: the caller passes 2 for
// the data 1234.
int AddPlainEvent(CvxTamberSetup& setup, VxStringView name, int32_t length, VxStringView data,
                  VxStringView mask) {
  const int index = setup.AddEvent();
  CvxTamberEvent& event = *setup.GetEvent(index);
  event.SetName(VxString(name));
  event.SetLength(length);
  event.SetData(VxString(data));
  event.SetMask(VxString(mask));
  return index;
}

// Returns the text while Properties is still the entered element, which is enough for tests that
// look only at the parts inside it.
VxString EventSections(const CvxTamberSetup& setup) {
  CvxXmlDocument document;
  document.AddElement(u"Properties");
  document.EnterElement();
  setup.WriteEventSections(document, kProtocol);
  return document.GetText();
}

// The arguments are inserted as markup without escaping, so callers pass complete elements. The
// document has no setup or mux section, and the readers of those must still report success.
VxString PropertiesWithEventList(VxStringView packetEvents, VxStringView recognizers = u"") {
  return u"<Properties><PacketEventList>" + VxString(packetEvents) + u"</PacketEventList><ProbeRecognizer>" +
         VxString(recognizers) + u"</ProbeRecognizer></Properties>";
}

TEST(EventSections, PacketEventWithHostDefinition) {
  CvxTamberSetup setup;
  AddPickedEvent(setup, u"Read", u"0A1B", u"FFF0");
  AddPlainEvent(setup, u"Plain", 1, u"05", u"0F");
  const VxString text = EventSections(setup);
  const VxString expected =
      Lines({u"<PacketEventList>", u"<PacketEvent Name='Read'>", u"<Protocol Name='InfiniBand Packet'/>",
             u"<Event Length='2' Data='0A1B' Mask='FFF0'/>", u"<EventEditor>",
             u"<Event Name='Read'><Field Id='7'/></Event>", u"</EventEditor>", u"</PacketEvent>",
             u"<PacketEvent Name='Plain'>", u"<Protocol Name='InfiniBand Packet'/>",
             u"<Event Length='1' Data='05' Mask='0F'/>", u"</PacketEvent>", u"</PacketEventList>",
             u"<ProbeRecognizer>"});
  // Cuts the text at the first Recognizer element, so the expected text need not list the
  // assignments. The list starts with the first added event; the event at index 0 is not written.
  EXPECT_EQ(TextToUtf8(text.substr(0, text.find(u"<Recognizer "))),
            TextToUtf8(u"<Properties>\r\n" + expected));
}

TEST(EventSections, HostDefinitionLosesWhatSurroundsItsElement) {
  CvxTamberSetup setup;
  const int index = setup.AddEvent();
  CvxTamberEvent& event = *setup.GetEvent(index);
  ASSERT_TRUE(event.LoadHostDefinition(
      u"<?xml version='1.0'?>\r\n<!-- picked -->\r\n<Event Name='E'/>\r\n<!-- end -->"));
  event.SetLength(1);
  event.SetData(u"00");
  event.SetMask(u"00");
  // The line ends in the searched text prove that the declaration and both comments are gone,
  // since EventEditor and Event must be on neighbouring lines.
  EXPECT_NE(EventSections(setup).find(u"<EventEditor>\r\n<Event Name='E'/>\r\n</EventEditor>\r\n"),
            VxString::npos);
}

TEST(EventSections, RecognizerAssignmentsAreWritten) {
  CvxTamberSetup setup;
  AddPlainEvent(setup, u"One", 1, u"01", u"FF");
  // The arguments are group, index within the group, and event, as the written attributes show.
  setup.SetRecognizerEvent(2, 3, 1);
  setup.SetRecognizerTrigger(2, 3, true);
  EXPECT_NE(EventSections(setup).find(u"<Recognizer Group='2' Index='3' Event='1' Trigger='1'/>\r\n"),
            VxString::npos);
}

TEST(EventSections, RoundTripRestoresEventsHostDefinitionsAndAssignments) {
  CvxTamberSetup written;
  AddPickedEvent(written, u"Read <&> 'quoted'", u"0A1B2C", u"FFFFFF");
  AddPlainEvent(written, u"Plain", 2, u"1234", u"F0F0");
  AddPickedEvent(written, u"Third", u"FF", u"0F");
  written.SetRecognizerEvent(0, 0, 3);
  written.SetRecognizerEvent(1, 2, 1);
  written.SetRecognizerEvent(3, 3, 2);
  // This trigger is set where no event is assigned, so the test also shows that the two are stored
  // independently.
  written.SetRecognizerTrigger(0, 1, true);
  written.SetRecognizerTrigger(3, 3, true);
  // The read setup has no such text at the end, yet both setups write equal documents, so the
  // state text has no part in the document.
  written.SetEventEditorState(u"stale");

  CvxTamberSetup read;
  CountingView view;
  // Added before the read so that the view sees the notification of the import.
  read.AddView(&view);
  ReadProperties(read, WriteProperties(written));
  // Three events were added to the one that each setup starts with.
  ASSERT_EQ(read.GetEventCount(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const CvxTamberEvent& a = *written.GetEvent(i);
    const CvxTamberEvent& b = *read.GetEvent(i);
    EXPECT_EQ(b.GetName(), a.GetName());
    EXPECT_EQ(b.GetLength(), a.GetLength());
    EXPECT_EQ(b.GetData(), a.GetData());
    EXPECT_EQ(b.GetMask(), a.GetMask());
  }
  const CvxTamberEvent& picked = *read.GetEvent(1);
  EXPECT_EQ(picked.GetName(), u"Read <&> 'quoted'");
  // The definition comes back in its escaped form and with the line end that the writer put after
  // it. Writing it again does not add a second line end, as the comparison at the end of the test
  // shows.
  EXPECT_EQ(picked.GetHostDefinition(),
            u"<Event Name='Read &lt;&amp;&gt; &apos;quoted&apos;'><Field Id='7'/></Event>\r\n");
  // A restored event with a definition from the host keeps no copy of its PacketEvent element. The
  // plain event below is the reverse: no definition, but the element's text as its stored
  // description.
  EXPECT_TRUE(picked.GetStoredDescription().empty());
  const CvxTamberEvent& plain = *read.GetEvent(2);
  EXPECT_TRUE(plain.GetHostDefinition().empty());
  EXPECT_EQ(plain.GetStoredDescription(),
            Lines({u"<PacketEvent Name='Plain'>", u"<Protocol Name='InfiniBand Packet'/>",
                   u"<Event Length='2' Data='1234' Mask='F0F0'/>", u"</PacketEvent>"}));
  // Compares all 16 places, so an assignment that turns up where none was written fails too.
  for (int g = 0; g < 4; ++g) {
    for (int r = 0; r < 4; ++r) {
      EXPECT_EQ(read.GetRecognizerEvent(g, r), written.GetRecognizerEvent(g, r)) << g << r;
      EXPECT_EQ(read.GetRecognizerTrigger(g, r), written.GetRecognizerTrigger(g, r)) << g << r;
    }
  }
  // An editor element was found, so the state text was dropped again.
  EXPECT_TRUE(read.GetEventEditorState().empty());
  EXPECT_EQ(view.updates, 1);  // the import; the recognizer reader notifies nobody
  // Stored again, the restored setup gives the same document.
  EXPECT_EQ(TextToUtf8(WriteProperties(read)), TextToUtf8(WriteProperties(written)));
}

// Every reader finds the Properties element as the root or as a child of the root, and
// reads nothing from a document that has neither.
TEST(EventSections, AllSectionsAreReadFromANestedPropertiesElement) {
  CvxTamberSetup written;
  // The lane mode is 0 in a new setup, so 2 can only come from the document.
  written.SetLaneMode(2);
  written.SetMuxValue(2, 1, 9);
  AddPickedEvent(written, u"Nested", u"0A1B", u"FFFF");
  written.SetRecognizerEvent(2, 1, 1);
  written.SetRecognizerTrigger(2, 1, true);
  const VxString properties = WriteProperties(written);

  CvxTamberSetup read;
  // Properties is the second child here, so the readers must look past Other.
  ReadProperties(read, u"<Host>\r\n<Other/>\r\n" + properties + u"</Host>\r\n");
  EXPECT_EQ(read.GetLaneMode(), 2u);
  EXPECT_EQ(read.GetMuxValue(2, 1), 9u);
  ASSERT_EQ(read.GetEventCount(), 2);
  EXPECT_EQ(read.GetEvent(1)->GetName(), u"Nested");
  // The definition in memory has no line end; the restored one carries the one added by the
  // writer.
  EXPECT_EQ(read.GetEvent(1)->GetHostDefinition(), written.GetEvent(1)->GetHostDefinition() + u"\r\n");
  EXPECT_EQ(read.GetRecognizerEvent(2, 1), 1);
  EXPECT_TRUE(read.GetRecognizerTrigger(2, 1));

  CvxTamberSetup untouched;
  untouched.SetEventEditorState(u"kept");
  // Properties is now two levels below the root and is not found. ReadProperties still expects
  // success from each reader, so a missing element is no error.
  ReadProperties(untouched, u"<Host><Deeper>" + properties + u"</Deeper></Host>");
  EXPECT_EQ(untouched.GetLaneMode(), 0u);
  EXPECT_EQ(untouched.GetEventCount(), 1);
  EXPECT_EQ(untouched.GetRecognizerEvent(2, 1), 0);
  EXPECT_FALSE(untouched.GetRecognizerTrigger(2, 1));
  // An import would have replaced or emptied this text, so its survival shows that none took
  // place.
  EXPECT_EQ(untouched.GetEventEditorState(), u"kept");
}

// An assignment stores a position in the event list, not a name. Once Empty is gone, Next moves
// from index 2 to 1, and the stored numbers are not adjusted to follow it.
TEST(EventSections, EventWithoutDataIsDroppedAndLaterEventsMoveUp) {
  CvxTamberSetup written;
  AddPlainEvent(written, u"Empty", 1, u"", u"FF");
  AddPlainEvent(written, u"Next", 1, u"01", u"FF");
  written.SetRecognizerEvent(0, 0, 2);  // "Next"
  written.SetRecognizerEvent(0, 1, 1);  // "Empty"

  CvxTamberSetup read;
  ReadProperties(read, WriteProperties(written));
  ASSERT_EQ(read.GetEventCount(), 2);
  EXPECT_EQ(read.GetEvent(1)->GetName(), u"Next");
  EXPECT_EQ(read.GetRecognizerEvent(0, 0), 0);  // index 2 is beyond the list now
  EXPECT_EQ(read.GetRecognizerEvent(0, 1), 1);  // names the event that followed
}

// Reading adds to the list and does not empty it first: one initial event and one from each read
// make 3. The assignment of 1 still names the first copy.
TEST(EventSections, ReadingTwiceAppendsTwice) {
  CvxTamberSetup written;
  AddPlainEvent(written, u"Once", 1, u"01", u"FF");
  written.SetRecognizerEvent(1, 1, 1);
  const VxString text = WriteProperties(written);
  CvxTamberSetup read;
  ReadProperties(read, text);
  ReadProperties(read, text);
  ASSERT_EQ(read.GetEventCount(), 3);
  EXPECT_EQ(read.GetEvent(2)->GetName(), u"Once");
  EXPECT_EQ(read.GetRecognizerEvent(1, 1), 1);
}

TEST(EventSections, ImportSkipsOtherProtocolsAndIncompleteEvents) {
  // Only the last entry meets every condition: a Protocol with the exact name, case included, then
  // an Event with a numeric Length above zero and with a Mask. Each of the others breaks one
  // condition.
  const VxString events =
      u"<PacketEvent Name='Case'><Protocol Name='infiniband packet'/><Event Length='1' Data='01' "
      u"Mask='FF'/></PacketEvent>"
      u"<PacketEvent Name='Other'><Protocol Name='PCI Express'/><Event Length='1' Data='01' "
      u"Mask='FF'/></PacketEvent>"
      u"<PacketEvent Name='NoLength'><Protocol Name='InfiniBand Packet'/><Event Data='01' "
      u"Mask='FF'/></PacketEvent>"
      u"<PacketEvent Name='Zero'><Protocol Name='InfiniBand Packet'/><Event Length='0' Data='01' "
      u"Mask='FF'/></PacketEvent>"
      u"<PacketEvent Name='Neg'><Protocol Name='InfiniBand Packet'/><Event Length='-2' Data='01' "
      u"Mask='FF'/></PacketEvent>"
      u"<PacketEvent Name='Text'><Protocol Name='InfiniBand Packet'/><Event Length='x' Data='01' "
      u"Mask='FF'/></PacketEvent>"
      u"<PacketEvent Name='NoMask'><Protocol Name='InfiniBand Packet'/><Event Length='1' "
      u"Data='01'/></PacketEvent>"
      u"<PacketEvent Name='NoEvent'><Protocol Name='InfiniBand Packet'/></PacketEvent>"
      u"<PacketEvent Name='NoProtocol'><Event Length='1' Data='01' Mask='FF'/></PacketEvent>"
      u"<Other Name='NotAnEvent'/>"
      u"<PacketEvent Name='Good'><Protocol Name='InfiniBand Packet'/><Event Length='1' Data='01' "
      u"Mask='FF'/></PacketEvent>";
  CvxTamberSetup setup;
  ReadProperties(setup, PropertiesWithEventList(events));
  // Skipped entries leave no gaps, so Good directly follows the initial event.
  ASSERT_EQ(setup.GetEventCount(), 2);
  EXPECT_EQ(setup.GetEvent(1)->GetName(), u"Good");
}

TEST(EventSections, ChildrenAreSearchedInOrder) {
  // Event before Protocol, and EventEditor before Event, are not found.
  const VxString events =
      u"<PacketEvent Name='Late'><Event Length='1' Data='01' Mask='FF'/><Protocol Name='InfiniBand "
      u"Packet'/></PacketEvent>"
      u"<PacketEvent Name='Early'><Protocol Name='InfiniBand Packet'/><EventEditor><Event "
      u"Name='Editor'/></EventEditor>"
      u"<Event Length='1' Data='02' Mask='FF'/></PacketEvent>"
      u"<PacketEvent Name='Edited'><Protocol Name='InfiniBand Packet'/><Event Length='1' Data='03' "
      u"Mask='FF'/>"
      u"<EventEditor><Other/><Event Name='From editor'/></EventEditor></PacketEvent>";
  // The search for Protocol, Event and EventEditor only moves forward through the children. Late
  // has no Event after its Protocol and is dropped. Early finds its Event behind the EventEditor,
  // and nothing follows it, so it is kept as an event without an editor.
  CvxTamberSetup setup;
  ReadProperties(setup, PropertiesWithEventList(events));
  ASSERT_EQ(setup.GetEventCount(), 3);
  const CvxTamberEvent& early = *setup.GetEvent(1);
  EXPECT_EQ(early.GetName(), u"Early");
  // The data is 02, so the Event inside EventEditor was not mistaken for the one that holds the
  // pattern.
  EXPECT_EQ(early.GetData(), u"02");
  EXPECT_TRUE(early.GetHostDefinition().empty());
  EXPECT_FALSE(early.GetStoredDescription().empty());
  const CvxTamberEvent& edited = *setup.GetEvent(2);
  // The name in the editor element replaces the list name Edited, and Other ahead of it is passed
  // over.
  EXPECT_EQ(edited.GetName(), u"From editor");
  EXPECT_EQ(edited.GetHostDefinition(), u"<Event Name='From editor'/>");
  EXPECT_TRUE(edited.GetStoredDescription().empty());
}

TEST(EventSections, EditorWithoutNameKeepsTheListName) {
  // The editor's Event has no Name, so it is not taken as a definition. It still counts as found,
  // and the event ends up with neither a definition nor a stored description.
  const VxString events =
      u"<PacketEvent Name='Listed'><Protocol Name='InfiniBand Packet'/><Event Length='1' Data='03' "
      u"Mask='FF'/>"
      u"<EventEditor><Event/></EventEditor></PacketEvent>";
  CvxTamberSetup setup;
  ReadProperties(setup, PropertiesWithEventList(events));
  ASSERT_EQ(setup.GetEventCount(), 2);
  EXPECT_EQ(setup.GetEvent(1)->GetName(), u"Listed");
  EXPECT_TRUE(setup.GetEvent(1)->GetHostDefinition().empty());
  EXPECT_TRUE(setup.GetEvent(1)->GetStoredDescription().empty());
}

TEST(EventSections, RecognizerEntriesWithBadGroupOrIndexAreSkipped) {
  // These values are set beforehand so that a skipped entry can be told from one that wrote zero.
  CvxTamberSetup setup;
  AddPlainEvent(setup, u"One", 1, u"01", u"FF");
  setup.SetRecognizerEvent(0, 0, 1);
  setup.SetRecognizerEvent(3, 3, 1);
  setup.SetRecognizerTrigger(1, 1, true);
  // Groups and indexes run from 0 to 3, and both must be present and numeric; otherwise the entry
  // is ignored as a whole. A bad Event does not void its entry: it becomes 0 while Trigger is
  // still taken, and there 7 counts as set.
  const VxString recognizers =
      u"<Recognizer Group='4' Index='0' Event='1' Trigger='1'/>"
      u"<Recognizer Group='0' Index='' Event='0' Trigger='1'/>"
      u"<Recognizer Group='-1' Index='0' Event='0'/>"
      u"<Recognizer Index='1' Event='1'/>"
      u"<Recognizer Group='0' Index='4' Event='0'/>"
      u"<recognizer Group='3' Index='3' Event='0'/>"
      u"<Recognizer Group='2' Index='2' Event='5' Trigger='7'/>"
      u"<Recognizer Group='1' Index='1' Event='' Trigger='0'/>"
      u"<Recognizer Group='0' Index='3' Event='-1' Trigger=''/>"
      u"<Recognizer Group='1' Index='0' Event='1'/>";
  ReadProperties(setup, PropertiesWithEventList(u"", recognizers));
  // An empty Index read as 0 would have cleared this event and set the trigger that is checked
  // last.
  EXPECT_EQ(setup.GetRecognizerEvent(0, 0), 1);
  // The entry for this place is spelled recognizer in lower case, so it does not match.
  EXPECT_EQ(setup.GetRecognizerEvent(3, 3), 1);
  EXPECT_EQ(setup.GetRecognizerEvent(2, 2), 0);  // beyond the list
  EXPECT_TRUE(setup.GetRecognizerTrigger(2, 2));
  EXPECT_EQ(setup.GetRecognizerEvent(1, 1), 0);
  // The trigger set beforehand is cleared, which shows that an entry with an empty Event still
  // applies its Trigger.
  EXPECT_FALSE(setup.GetRecognizerTrigger(1, 1));
  EXPECT_EQ(setup.GetRecognizerEvent(0, 3), 0);
  EXPECT_EQ(setup.GetRecognizerEvent(1, 0), 1);
  EXPECT_FALSE(setup.GetRecognizerTrigger(0, 0));
}

TEST(EventImport, NotWellFormedTextAddsNothingAndBecomesTheState) {
  CvxTamberSetup setup;
  CountingView view;
  setup.AddView(&view);
  // Neither element is closed, so the text is refused as a whole, but it is still stored as the
  // state.
  const VxString text = u"<PacketEventList><PacketEvent Name='x'>";
  EXPECT_FALSE(setup.ImportEventList(text, kProtocol));
  EXPECT_EQ(setup.GetEventCount(), 1);
  EXPECT_EQ(setup.GetEventEditorState(), text);
  EXPECT_EQ(view.updates, 0);
}

// The result and the notification tell whether an event was added. The state text follows a rule
// of its own: each import replaces it with the imported text, and finding an editor element in an
// entry of the right protocol empties it.
TEST(EventImport, StateIsKeptUnlessAnEditorEventIsFound) {
  const VxString plain =
      u"<PacketEventList><PacketEvent Name='P'><Protocol Name='InfiniBand Packet'/>"
      u"<Event Length='1' Data='01' Mask='FF'/></PacketEvent></PacketEventList>";
  CvxTamberSetup setup;
  CountingView view;
  setup.AddView(&view);
  EXPECT_TRUE(setup.ImportEventList(plain, kProtocol));
  EXPECT_EQ(setup.GetEventEditorState(), plain);
  EXPECT_EQ(view.updates, 1);
  // The description is the element's text exactly as imported, without added line ends.
  EXPECT_EQ(
      setup.GetEvent(1)->GetStoredDescription(),
      u"<PacketEvent Name='P'><Protocol Name='InfiniBand Packet'/><Event Length='1' Data='01' Mask='FF'/>"
      u"</PacketEvent>");

  // An editor element of a skipped protocol does not count.
  const VxString otherProtocol =
      u"<PacketEventList><PacketEvent Name='Q'><Protocol Name='Serial ATA'/><Event Length='1' Data='01' "
      u"Mask='FF'/>"
      u"<EventEditor><Event Name='Q'/></EventEditor></PacketEvent></PacketEventList>";
  EXPECT_FALSE(setup.ImportEventList(otherProtocol, kProtocol));
  // The state changes although the import added nothing, so a false result does not mean that the
  // setup is untouched.
  EXPECT_EQ(setup.GetEventEditorState(), otherProtocol);
  EXPECT_EQ(view.updates, 1);

  // An editor element counts even when its event is then dropped for an empty mask.
  const VxString dropped =
      u"<PacketEventList><PacketEvent Name='R'><Protocol Name='InfiniBand Packet'/><Event Length='1' "
      u"Data='01'/>"
      u"<EventEditor><Event Name='R'/></EventEditor></PacketEvent></PacketEventList>";
  EXPECT_FALSE(setup.ImportEventList(dropped, kProtocol));
  EXPECT_TRUE(setup.GetEventEditorState().empty());
  // Still the initial event and P; neither Q nor R was added.
  EXPECT_EQ(setup.GetEventCount(), 2);
}

// ImportEventList takes PacketEventList only as the root. Under Outer it is not found, unlike
// Properties, which the section readers also accept one level down.
TEST(EventImport, ListMayBeInsideAnotherRootOnlyAtTheTop) {
  CvxTamberSetup setup;
  EXPECT_FALSE(setup.ImportEventList(
      u"<Outer><PacketEventList><PacketEvent Name='P'><Protocol Name='InfiniBand Packet'/>"
      u"<Event Length='1' Data='01' Mask='FF'/></PacketEvent></PacketEventList></Outer>",
      kProtocol));
  EXPECT_EQ(setup.GetEventCount(), 1);
}

}  // namespace

namespace {

// Every cut of a full document is read without harm: whatever the tree holds is taken, the
// event list never shrinks and the recognizers only name events of the list.
TEST(EventSections, TruncatedDocumentsAreReadSafely) {
  CvxTamberSetup written;
  AddPickedEvent(written, u"Read", u"0A1B", u"FFFF");
  AddPlainEvent(written, u"Plain", 1, u"05", u"0F");
  written.SetRecognizerEvent(1, 1, 2);
  written.SetRecognizerTrigger(1, 1, true);
  const VxString text = WriteProperties(written);
  // Starts with empty text at cut 0 and goes on in steps of three characters. ReadProperties
  // checks each reader's result, so a damaged document must still be reported as success.
  for (size_t cut = 0; cut < text.size(); cut += 3) {
    SCOPED_TRACE(cut);
    CvxTamberSetup read;
    ReadProperties(read, text.substr(0, cut));
    ASSERT_GE(read.GetEventCount(), 1);
    // The initial event plus at most the two written ones.
    ASSERT_LE(read.GetEventCount(), 3);
    for (int g = 0; g < 4; ++g) {
      // The assignment to event 2 may survive only if both events were read; with a shorter list
      // it has to be 0.
      for (int r = 0; r < 4; ++r) ASSERT_LT(read.GetRecognizerEvent(g, r), read.GetEventCount());
    }
  }
}

}  // namespace
