// The MUX and Events pages of the sheet the add-in builds through ShowDialog, on the
// emulated host with the simulated probe: lane lists, reference clocks, "Set All Lanes:",
// the status button, lane inversion from the probe, packets picked in the host's event
// editor, the trigger boxes, and OK programming what the pages show.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/QtText.h"
#include "tests/support/ProbeRig.h"
#include "tests/ui/support/ShownSheet.h"
#include "tests/ui/support/WidgetDriver.h"

namespace {

using e2e_model::Rig;

// Severity codes as the rig's message record uses them; the tests pass them to MessagesOfSeverity
// to pick out one sort of message.
constexpr int32_t kError = 1, kWarning = 2, kInformation = 3;
// Doubles as the entry to pick in "Select Analyzer:" and as the text expected in that list.
constexpr char kNoAnalyzerY[] = "No Analyzer or Probe for Group Y";

// The number is the lane within the group selected on the page, not a physical lane, so the same
// box shows other data after "Select Analyzer:" changes.
QComboBox* Lane(QWidget& page, int lane) { return Child<QComboBox>(page, QString("Lane %1").arg(lane)); }
QStringList Lanes(QWidget& page, int count) {
  QStringList shown;
  for (int lane = 0; lane < count; ++lane) shown << Lane(page, lane)->currentText();
  return shown;
}
// Makes one list entry per character, "IJ" giving "I" and "J". The channel letters skip O, so the
// sixteen channels run from A to N and then P and Q, which makes P physical lane 14 and Q 15.
QStringList Letters(const char* letters) {
  QStringList list;
  for (const char* c = letters; *c != 0; ++c) list << QString(QChar(*c));
  return list;
}
// The state is read from the button's accessible name, which holds "MUX Config Complete" or "MUX
// Config Incomplete".
QString StatusOf(QWidget& page) { return Child<QPushButton>(page, "MUX status")->accessibleName(); }
// A snapshot of the add-in's saved settings. Tests compare one taken before the sheet with one
// taken after OK to show that nothing was stored.
std::string Properties(Rig& rig) { return TextToUtf8(rig.Answer(u"GetProperties")); }
bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
// The 4-bit multiplexer code of a physical lane: even lanes 0..7, odd lanes 8..15.
uint8_t CodeOf(int lane) { return static_cast<uint8_t>(lane % 2 == 0 ? lane / 2 : 8 + lane / 2); }

// Builds an answer for the host's event editor to give. The name goes into the XML attribute
// unescaped, so it must not contain an apostrophe or markup characters. The answer code keeps its
// default, which the tests rely on being accepted as a packet.
sim::EventSelection Packet(const char* name) {
  sim::EventSelection selection;
  selection.eventText = Utf8ToText(std::string("<Event Name='") + name + "'/>");
  selection.patternText = u"<PatternData Value='0A0B' Mask='FFFF'/>";
  return selection;
}

// Adds page navigation to the shown sheet. Layout has to visit Setup first, because the lane mode
// and group row chosen there decide which groups and lanes the MUX and Events pages offer.
class PagesEndToEnd : public ShownSheet {
 protected:
  // The lane mode and physical group row on the Setup page, then the page to look at.
  static QWidget& Layout(QDialog& sheet, const QString& laneMode, int row, const QString& page) {
    // The helpers return a reference, so they use EXPECT: a failing ASSERT does a plain return,
    // which compiles only in a function returning void.
    EXPECT_TRUE(SelectPage(sheet, "Setup"));
    EXPECT_TRUE(PickEntry(Child<QComboBox>(sheet, "Lane Mode:"), laneMode));
    // The row number selects how the groups are laid out. With 4x, row 1 gives groups W and Y, and
    // row 3 gives W, X, Y and Z.
    Click(Child<QRadioButton>(sheet, QString("group radio %1").arg(row)));
    return Page(sheet, page);
  }
  static QWidget& Page(QDialog& sheet, const QString& page) {
    EXPECT_TRUE(SelectPage(sheet, page));
    return *Child<QWidget>(sheet, page);
  }
  // Calls come back in the order the host recorded them, so index 0 is the first pick of the test.
  std::vector<sim::EventSelectionCall> Selections() const {
    return rig.host.Record().Of<sim::EventSelectionCall>();
  }
};

TEST_F(PagesEndToEnd, ChoosingATakenChannelLeavesTheOtherLaneUnassigned) {
  Show([&](QDialog& sheet) {
    QWidget& page = Layout(sheet, "4x", 0, "MUX");
    ASSERT_TRUE(PickEntry(Lane(page, 0), "C"));
    ASSERT_TRUE(PickEntry(Lane(page, 1), "C"));
    // The later choice wins. Lane 1 takes C, and lane 0 drops to "n/c" instead of the pick being
    // refused.
    EXPECT_EQ(Lane(page, 0)->currentText(), "n/c");
    EXPECT_EQ(Lane(page, 1)->currentText(), "C");
  });
}

TEST_F(PagesEndToEnd, AChannelTakenFromAnotherGroupLeavesItsLaneUnassigned) {
  Show([&](QDialog& sheet) {
    QWidget& page = Layout(sheet, "4x", 1, "MUX");
    QComboBox* analyzers = Child<QComboBox>(page, "Select Analyzer:");
    ASSERT_TRUE(PickEntry(Child<QComboBox>(page, "Set All Lanes:"), "ABCD"));
    ASSERT_TRUE(PickEntry(analyzers, kNoAnalyzerY));
    // B belongs to lane 1 of the other group at this point. Both groups draw on the same sixteen
    // channels here, so a pick in one can take a channel away from the other.
    ASSERT_TRUE(PickEntry(Lane(page, 3), "B"));
    EXPECT_EQ(StatusOf(page), "MUX Config Incomplete");
    ASSERT_TRUE(PickEntry(analyzers, "Module 11"));
    // Only the lane that held B is emptied; A, C and D stay where the pattern put them.
    EXPECT_EQ(Lanes(page, 4), QStringList({"A", "n/c", "C", "D"}));
  });
}

TEST_F(PagesEndToEnd, LaneListsOfferTheChannelsOfTheGroupsSharingTheReferenceClock) {
  Show([&](QDialog& sheet) {
    QWidget& page = Layout(sheet, "4x", 1, "MUX");
    QComboBox* analyzers = Child<QComboBox>(page, "Select Analyzer:");
    EXPECT_EQ(Entries(analyzers), QStringList({"Module 11", kNoAnalyzerY}));
    // With both groups on the same reference clock, each lane list offers all sixteen channels,
    // and W can even hold J from the upper half.
    EXPECT_EQ(Entries(Lane(page, 0)), QStringList({"n/c"}) + Letters("ABCDEFGHIJKLMNPQ"));
    ASSERT_TRUE(PickEntry(Lane(page, 0), "J"));
    ASSERT_TRUE(PickEntry(Lane(page, 1), "B"));

    ASSERT_TRUE(PickEntry(analyzers, kNoAnalyzerY));
    ASSERT_TRUE(PickEntry(Child<QComboBox>(page, "Ref Clock Source:"), "Ref 1"));
    EXPECT_EQ(Entries(Lane(page, 0)), QStringList({"n/c"}) + Letters("IJKLMNPQ"));
    ASSERT_TRUE(PickEntry(analyzers, "Module 11"));
    EXPECT_EQ(Entries(Lane(page, 0)), QStringList({"n/c"}) + Letters("ABCDEFGH"));
    EXPECT_EQ(Lanes(page, 2), QStringList({"n/c", "B"}));
    // The clock source is stored per group, so Y's Ref 1 must not show up here.
    EXPECT_EQ(Child<QComboBox>(page, "Ref Clock Source:")->currentText(), "Internal");
  });
}

TEST_F(PagesEndToEnd, TwelveLanesShowOnlyGroupWOnPodsOneToTen) {
  Show([&](QDialog& sheet) {
    QWidget& page = Layout(sheet, "12x", 0, "MUX");
    EXPECT_EQ(Entries(Child<QComboBox>(page, "Select Analyzer:")), QStringList({"Module 11"}));
    EXPECT_EQ(Child<QLabel>(page, "pods picture")->accessibleName(), "W: Pods 1-10");
    for (int lane = 0; lane < 16; ++lane) {
      // The page holds boxes for sixteen lanes in every mode and hides the surplus ones. They can
      // still be found by name, so the check is on visibility and not on existence.
      EXPECT_EQ(Shown(Lane(page, lane)), lane < 12) << lane;
      EXPECT_EQ(Shown(Child<QCheckBox>(page, QString("invert %1").arg(lane))), lane < 12) << lane;
    }
  });
}

TEST_F(PagesEndToEnd, SetAllLanesAssignsThePatternLetters) {
  Show([&](QDialog& sheet) {
    QWidget& page = Layout(sheet, "4x", 0, "MUX");
    QComboBox* patterns = Child<QComboBox>(page, "Set All Lanes:");
    EXPECT_EQ(Entries(patterns), QStringList({"ABCD", "QPNM", "BDFH", "PMKI", "ACEG", "QNLJ"}));
    ASSERT_TRUE(PickEntry(patterns, "QPNM"));
    EXPECT_EQ(Lanes(page, 4), QStringList({"Q", "P", "N", "M"}));
    // The list goes back to no selection after a pick. It works as a command and not as a display
    // of the current state, which later single-lane changes could make untrue.
    EXPECT_EQ(patterns->currentIndex(), -1);
  });
}

TEST_F(PagesEndToEnd, StatusButtonNamesTheUnassignedLanes) {
  Show([&](QDialog& sheet) {
    QWidget& page = Layout(sheet, "4x", 1, "MUX");
    ASSERT_TRUE(PickEntry(Child<QComboBox>(page, "Set All Lanes:"), "ABCD"));
    ASSERT_TRUE(PickEntry(Lane(page, 2), "n/c"));
    ASSERT_TRUE(PickEntry(Child<QComboBox>(page, "Select Analyzer:"), kNoAnalyzerY));
    ASSERT_TRUE(PickEntry(Child<QComboBox>(page, "Set All Lanes:"), "IJKL"));
    ASSERT_TRUE(PickEntry(Lane(page, 0), "n/c"));
    ASSERT_TRUE(PickEntry(Lane(page, 3), "n/c"));
    // The status covers both groups, not just the one on show: W lacks lane 2 and Y lacks lanes 0
    // and 3.
    EXPECT_EQ(StatusOf(page), "MUX Config Incomplete");
    Click(Child<QPushButton>(page, "MUX status"));
    const auto errors = rig.MessagesOfSeverity(kError);
    ASSERT_FALSE(errors.empty());
    // The newest error is the one from this click. It has one line for each group with gaps, the
    // analyzer name first and then its open lane numbers, each after two blanks.
    EXPECT_EQ(TextToUtf8(errors.back().text),
              "Unassigned lanes:\r\n\r\nModule 11  2\r\nNo Analyzer or Probe for Group Y  0  3");

    ASSERT_TRUE(PickEntry(Child<QComboBox>(page, "Set All Lanes:"), "IJKL"));
    ASSERT_TRUE(PickEntry(Child<QComboBox>(page, "Select Analyzer:"), "Module 11"));
    ASSERT_TRUE(PickEntry(Lane(page, 2), "C"));
    EXPECT_EQ(StatusOf(page), "MUX Config Complete");
    Click(Child<QPushButton>(page, "MUX status"));
    const auto notes = rig.MessagesOfSeverity(kInformation);
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(TextToUtf8(notes.back().text), "All lanes are assigned.");
  });
}

TEST_F(PagesEndToEnd, OkProgramsTheLaneMuxAndInversion) {
  Show([&](QDialog& sheet) {
    QWidget& page = Layout(sheet, "4x", 3, "MUX");
    // Row 3 splits the probe into four groups. Y and Z are left without lanes in this test; only W
    // and X are filled in.
    EXPECT_EQ(Entries(Child<QComboBox>(page, "Select Analyzer:")),
              QStringList({"Module 11", "No Analyzer or Probe for Group X", kNoAnalyzerY,
                           "No Analyzer or Probe for Group Z"}));
    // The letters go to lanes 0 to 3 in order, so W's lane 0 gets G, which is physical lane 6.
    ASSERT_TRUE(PickEntry(Child<QComboBox>(page, "Set All Lanes:"), "GECA"));
    Click(Child<QCheckBox>(page, "invert 1"));
    ASSERT_TRUE(PickEntry(Child<QComboBox>(page, "Select Analyzer:"), "No Analyzer or Probe for Group X"));
    ASSERT_TRUE(PickEntry(Child<QComboBox>(page, "Set All Lanes:"), "IKMP"));
    Click(Child<QCheckBox>(page, "invert 3"));
    Click(Child<QPushButton>(sheet, "OK"));
  });
  // W's lanes 0..3 on G E C A, X's on I K M P (physical lanes 8, 10, 12, 14).
  const int expected[] = {6, 4, 2, 0, 8, 10, 12, 14};
  // Fields 0 to 3 are W's lanes and 4 to 7 are X's. All eight physical lanes are even, so each
  // code is half the lane number: G is lane 6 and code 3, P is lane 14 and code 7.
  for (int field = 0; field < 8; ++field)
    EXPECT_EQ(rig.probe.LaneMuxCode(field), CodeOf(expected[field])) << field;
  // The inversion mask counts physical lanes, not lanes of a group, so a box's bit depends on the
  // channel assigned to that lane.
  EXPECT_EQ(rig.probe.InvertedLanes(), (1u << 4) | (1u << 14));  // W lane 1 on E, X lane 3 on P
}

TEST_F(PagesEndToEnd, QueryLaneInversionReadsThePolarityTheProbeSaw) {
  Show([&](QDialog& sheet) {
    QWidget& page = Layout(sheet, "4x", 0, "MUX");
    ASSERT_TRUE(PickEntry(Child<QComboBox>(page, "Set All Lanes:"), "ABCD"));
    Click(Child<QPushButton>(sheet, "Apply"));  // the probe's lane MUX as the page shows it
    // Bits 1 and 3 are channels B and D. The ABCD pattern puts them on lanes 1 and 3, so those two
    // boxes are the ones expected to be checked.
    rig.probe.config().invertedLanes = (1u << 1) | (1u << 3);
    // The complement is computed as an int and cast back to 16 bits, giving 0xFFFB: training seen
    // on each physical lane but 2.
    rig.probe.config().trainingSeen = static_cast<uint16_t>(~(1u << 2));  // nothing seen on C
    Click(Child<QPushButton>(page, "Query Lane Inversion"));
    const bool expected[] = {false, true, false, true};
    for (int lane = 0; lane < 4; ++lane)
      EXPECT_EQ(Child<QCheckBox>(page, QString("invert %1").arg(lane))->isChecked(), expected[lane]) << lane;
    const auto warnings = rig.MessagesOfSeverity(kWarning);
    ASSERT_FALSE(warnings.empty());
    // A lane without training cannot be judged, so its box stays clear and the warning names it
    // below the dashed rule.
    EXPECT_TRUE(Holds(TextToUtf8(warnings.back().text), "-----------------------------------------\r\n2 "));
    Click(Child<QPushButton>(sheet, "OK"));
  });
  EXPECT_EQ(rig.probe.InvertedLanes(), (1u << 1) | (1u << 3));
}

TEST_F(PagesEndToEnd, EveryRecognizerStartsOnAnyPacketAndAPickMakesOneEvent) {
  rig.host.ScriptEventSelection(Packet("TS1 Ordered Set"));
  // Taken before the sheet opens. The test asks only that the count grows by the time OK is done,
  // not by how much.
  const uint32_t writes = rig.probe.RecognizerWriteCount(0, 2);
  Show([&](QDialog& sheet) {
    QWidget& page = Page(sheet, "Events");
    for (int r = 0; r < 4; ++r)
      EXPECT_EQ(Child<QPushButton>(page, QString("Select Packet %1").arg(r))->text(), "Any Packet");
    Click(Child<QPushButton>(page, "Select Packet 2"));
    // The scripted answer reaches the clicked recognizer alone; its neighbours keep "Any Packet".
    const QString names[] = {"Any Packet", "Any Packet", "TS1 Ordered Set", "Any Packet"};
    for (int r = 0; r < 4; ++r)
      EXPECT_EQ(Child<QPushButton>(page, QString("Select Packet %1").arg(r))->text(), names[r]);
    Click(Child<QPushButton>(sheet, "OK"));
  });
  // One click makes one call to the host's editor, and pressing OK adds none.
  ASSERT_EQ(Selections().size(), 1u);
  EXPECT_EQ(Selections()[0].protocol, u"InfiniBand");
  EXPECT_EQ(Selections()[0].empty, u"");
  EXPECT_EQ(Selections()[0].kind, 24);
  EXPECT_GT(rig.probe.RecognizerWriteCount(0, 2), writes);
  // Recognizer 2 now looks for the picked packet, recognizer 1 still for any packet.
  EXPECT_FALSE(rig.probe.RecognizerImage(0, 2).empty());
  // Recognizer 1 serves as the reference for "Any Packet", so the comparison shows that the pick
  // reached the probe's image and not just the button text.
  EXPECT_NE(rig.probe.RecognizerImage(0, 2), rig.probe.RecognizerImage(0, 1));
  const std::string properties = Properties(rig);
  EXPECT_TRUE(Holds(properties, "TS1 Ordered Set"));
}

TEST_F(PagesEndToEnd, PickingAgainChangesTheEventInPlace) {
  // Scripted answers are used up in order, one for each click, so both have to be queued before
  // the sheet is shown.
  rig.host.ScriptEventSelection(Packet("TS1"));
  rig.host.ScriptEventSelection(Packet("TS2"));
  Show([&](QDialog& sheet) {
    QWidget& page = Page(sheet, "Events");
    Click(Child<QPushButton>(page, "Select Packet 0"));
    Click(Child<QPushButton>(page, "Select Packet 0"));
    EXPECT_EQ(Child<QPushButton>(page, "Select Packet 0")->text(), "TS2");
    Click(Child<QPushButton>(sheet, "OK"));
  });
  ASSERT_EQ(Selections().size(), 2u);
  // The second call hands the editor the event text from the first answer, so the user edits the
  // earlier pick instead of starting afresh.
  EXPECT_EQ(Selections()[1].current, u"<Event Name='TS1'/>");
  const std::string properties = Properties(rig);
  EXPECT_TRUE(Holds(properties, "TS2"));
  // The first event is replaced, not kept as an unused entry next to the new one.
  EXPECT_FALSE(Holds(properties, "TS1"));
}

// One answer the add-in must refuse, with the exact message it shows for it.
struct RefusedPickCase {
  const char* name;
  int32_t answer;
  const char16_t* eventText;
  const char* message;
};

// The parameter comes through WithParamInterface because PagesEndToEnd is already a test fixture;
// TestWithParam would bring in a second Test base.
class RefusedPick : public PagesEndToEnd, public ::testing::WithParamInterface<RefusedPickCase> {};

TEST_P(RefusedPick, ShowsItsMessageAndStoresNothing) {
  // Starts from a complete answer, pattern included, and replaces just the code and the event
  // text, so the refusal cannot come from a missing pattern.
  sim::EventSelection selection = Packet("unused");
  selection.answer = GetParam().answer;
  selection.eventText = VxString(GetParam().eventText);
  rig.host.ScriptEventSelection(selection);
  const std::string before = Properties(rig);
  Show([&](QDialog& sheet) {
    QWidget& page = Page(sheet, "Events");
    Click(Child<QPushButton>(page, "Select Packet 1"));
    EXPECT_EQ(Child<QPushButton>(page, "Select Packet 1")->text(), "Any Packet");
    Click(Child<QPushButton>(sheet, "OK"));
  });
  const auto errors = rig.MessagesOfSeverity(kError);
  // Exactly one error appears, and although OK is pressed afterwards the saved settings equal the
  // earlier snapshot.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(TextToUtf8(errors[0].text), GetParam().message);
  EXPECT_EQ(Properties(rig), before);
}

// The first row has a proper named event and is refused for its answer code. The others carry code
// 0 and fail on the text: no Name attribute, a different root element, or XML that does not parse.
INSTANTIATE_TEST_SUITE_P(
    Answers, RefusedPick,
    ::testing::Values(RefusedPickCase{"NotAPacket", 1, u"<Event Name='FIS'/>",
                                      "The selected event is not a packet."},
                      RefusedPickCase{"EventWithoutName", 0, u"<Event Kind='x'/>", "No event was selected."},
                      RefusedPickCase{"NotAnEvent", 0, u"<Pattern Name='x'/>", "No event was selected."},
                      RefusedPickCase{"NotWellFormed", 0, u"<Event Name='x'", "No event was selected."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PagesEndToEnd, CancelledPickInTheHostEditorChangesNothing) {
  const std::string before = Properties(rig);
  Show([&](QDialog& sheet) {
    QWidget& page = Page(sheet, "Events");
    // No answer is scripted, which the emulated host treats as a cancel. The call is still
    // recorded, but unlike a refused pick it brings up no message.
    Click(Child<QPushButton>(page, "Select Packet 3"));
    EXPECT_EQ(Child<QPushButton>(page, "Select Packet 3")->text(), "Any Packet");
    Click(Child<QPushButton>(sheet, "OK"));
  });
  EXPECT_EQ(Selections().size(), 1u);
  EXPECT_TRUE(rig.host.Record().Messages().empty());
  EXPECT_EQ(Properties(rig), before);
}

TEST_F(PagesEndToEnd, EachGroupShowsItsOwnEventsAndTriggersAndOkRoutesThem) {
  rig.host.ScriptEventSelection(Packet("Y packet"));
  Show([&](QDialog& sheet) {
    QWidget& page = Layout(sheet, "4x", 1, "Events");
    QComboBox* analyzers = Child<QComboBox>(page, "Select Analyzer:");
    ASSERT_TRUE(PickEntry(analyzers, kNoAnalyzerY));
    // Trigger 1 is bit 1, value 2, in a group's four-bit field. The word 0x2200 expected at the
    // end holds that value in two neighbouring fields.
    Click(Child<QCheckBox>(page, "Trigger on 1"));
    Click(Child<QPushButton>(page, "Select Packet 0"));
    ASSERT_TRUE(PickEntry(analyzers, "Module 11"));
    // W must show its own state here, clear box and "Any Packet", and Y's entries must return when
    // Y is selected again. This catches widgets that keep the previous group's values.
    EXPECT_FALSE(Child<QCheckBox>(page, "Trigger on 1")->isChecked());
    EXPECT_EQ(Child<QPushButton>(page, "Select Packet 0")->text(), "Any Packet");
    ASSERT_TRUE(PickEntry(analyzers, kNoAnalyzerY));
    EXPECT_TRUE(Child<QCheckBox>(page, "Trigger on 1")->isChecked());
    EXPECT_EQ(Child<QPushButton>(page, "Select Packet 0")->text(), "Y packet");
    Click(Child<QPushButton>(sheet, "OK"));
  });
  // Y's flags in its field and in Z's, which its lanes leave empty.
  EXPECT_EQ(rig.probe.TriggerWord(), 0x2200);
}

// One imported event on W's recognizers 0 and 1; with an editor element it is one the host
// defined, without one the imported list becomes the event editor state.
VxString ImportedEvent(bool hostDefined) {
  // Both recognizers refer to the same list entry, which lets the tests see whether a pick changes
  // the shared event or gives one recognizer a new one.
  return VxString(
             u"<Properties>\r\n<PacketEventList>\r\n<PacketEvent Name='Imported'>\r\n"
             u"<Protocol Name='InfiniBand Packet'/>\r\n<Event Length='2' Data='0A0B' Mask='FFFF'/>\r\n") +
         (hostDefined ? u"<EventEditor>\r\n<Event Name='Imported'/>\r\n</EventEditor>\r\n" : u"") +
         u"</PacketEvent>\r\n</PacketEventList>\r\n<ProbeRecognizer>\r\n"
         u"<Recognizer Group='0' Index='0' Event='1' Trigger='0'/>\r\n"
         u"<Recognizer Group='0' Index='1' Event='1' "
         u"Trigger='0'/>\r\n</ProbeRecognizer>\r\n</Properties>\r\n";
}

TEST_F(PagesEndToEnd, PickingAHostDefinedEventChangesItForEveryRecognizerUsingIt) {
  ASSERT_TRUE(rig.instance->SetProperties(ImportedEvent(true)).Ok());
  rig.host.ScriptEventSelection(Packet("Renamed"));
  Show([&](QDialog& sheet) {
    QWidget& page = Page(sheet, "Events");
    EXPECT_EQ(Child<QPushButton>(page, "Select Packet 1")->text(), "Imported");
    Click(Child<QPushButton>(page, "Select Packet 0"));
    EXPECT_EQ(Child<QPushButton>(page, "Select Packet 0")->text(), "Renamed");
    // The host defined this event, so the pick edits the shared entry and recognizer 1 follows
    // without being clicked.
    EXPECT_EQ(Child<QPushButton>(page, "Select Packet 1")->text(), "Renamed");
  });
  ASSERT_EQ(Selections().size(), 1u);
  // The line break after the Event element in the imported text is passed on with it; the content
  // of EventEditor is not trimmed.
  EXPECT_EQ(Selections()[0].current, u"<Event Name='Imported'/>\r\n");
}

// Three editor calls are compared: a cancelled one, an accepted one, and one from a second sheet
// after the first was closed with Cancel. Two results differ on purpose: the picked event is
// discarded with the sheet, but the emptied editor state is not restored.
TEST_F(PagesEndToEnd, EditorStateSurvivesACancelledPickAndAPickEmptiesItAlsoForCancel) {
  ASSERT_TRUE(rig.instance->SetProperties(ImportedEvent(false)).Ok());
  rig.host.ScriptEventSelection(sim::EventSelection{});  // the user cancelled in the editor
  rig.host.ScriptEventSelection(Packet("Picked"));
  Show([&](QDialog& sheet) {
    QWidget& page = Page(sheet, "Events");
    Click(Child<QPushButton>(page, "Select Packet 0"));
    EXPECT_EQ(Child<QPushButton>(page, "Select Packet 0")->text(), "Imported");
    Click(Child<QPushButton>(page, "Select Packet 0"));
    EXPECT_EQ(Child<QPushButton>(page, "Select Packet 0")->text(), "Picked");
    // Without an editor element the shared event is not edited. Recognizer 0 moves to a new event
    // and recognizer 1 keeps the imported one.
    EXPECT_EQ(Child<QPushButton>(page, "Select Packet 1")->text(), "Imported");
    Click(Child<QPushButton>(sheet, "Cancel"));
  });
  // The first sheet used up both earlier answers, so the second needs its own.
  rig.host.ScriptEventSelection(sim::EventSelection{});
  Show([&](QDialog& sheet) {
    QWidget& page = Page(sheet, "Events");
    EXPECT_EQ(Child<QPushButton>(page, "Select Packet 0")->text(), "Imported");  // the pick was dropped
    Click(Child<QPushButton>(page, "Select Packet 0"));
  });
  const auto calls = Selections();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_TRUE(Holds(TextToUtf8(calls[0].editorState), "<PacketEvent Name='Imported'>"));
  // An event the host never defined goes to the editor as the saved list described it.
  EXPECT_TRUE(Holds(TextToUtf8(calls[0].current), "<PacketEvent Name='Imported'>"));
  // The cancelled first call left the state alone, so the second receives the same text. The
  // accepted pick then emptied it, which is why the third call gets an empty string.
  EXPECT_EQ(calls[1].editorState, calls[0].editorState);
  EXPECT_EQ(calls[2].editorState, u"");
}

}  // namespace
