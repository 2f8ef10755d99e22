// The MUX and Events page rules that the V7108 alone cannot show, on sheets built in the
// test's process: the mixed lane modes, the list variant of the first-generation probe, the
// Serial ATA layout of the Events page and a host without the packet event editor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "platform/qt/PictureButton.h"
#include "setup/SetupCodes.h"
#include "tests/ui/support/SheetBench.h"
#include "tests/ui/support/WidgetDriver.h"

namespace {

// Every lane mode offered.
constexpr BenchProbe kBoardB = {.laneModes = 0xFF};
constexpr BenchProbe kFirstGeneration = {
    .probeKind = Code(ProbeKindCode::FirstGeneration), .protocol = kPciExpressProtocol, .laneModes = 0xFF};
constexpr BenchProbe kSerialAta = {
    .probeKind = Code(ProbeKindCode::SerialAta), .protocol = kPciExpressProtocol, .laneModes = 0xFF};
// Stands for a host that has no packet event editor to open.
const BenchProbe kWithoutEventEditor = {.laneModes = 0xFF, .eventEditor = false};
constexpr int kMidbusCable = 6;

// Brings the page to the front, then finds it by its title, which is also its object name. The
// check is an EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
QWidget& Page(QDialog& sheet, const QString& title) {
  EXPECT_TRUE(SelectPage(sheet, title));
  return *Child<QWidget>(sheet, title);
}

// Joins the two columns of each top-level row with a blank, so lane 0 on channel A reads "0 A".
QStringList Rows(QTreeWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    rows << list->topLevelItem(i)->text(0) + " " + list->topLevelItem(i)->text(1);
  return rows;
}

TEST(MuxPage, MixedLaneModesOfferOnlyTheGroupsOwnChannels) {
  SheetBench bench(kBoardB);
  bench.working->SetCableType(kMidbusCable);
  ASSERT_TRUE(bench.working->SetLaneMode(Code(LaneMode::X1AndX4)));
  // The mixed lane mode brings its own physical mode; the test never sets one. The offers checked
  // below hold for this mode, so the test stops here if it differs.
  ASSERT_EQ(bench.working->GetPhysMode(), 3u);
  // An ASSERT that fails inside this function leaves only the function, not the test, so checks
  // placed after Run are still carried out.
  bench.Run([&](QDialog& sheet) {
    QWidget& page = Page(sheet, "MUX");
    EXPECT_EQ(Entries(Child<QComboBox>(page, "Lane 0")), QStringList({"n/c", "A", "C", "E", "G"}));
    // Another reference clock must not widen the offer: Lane 3 afterwards lists the same channels
    // as Lane 0 did before.
    ASSERT_TRUE(PickEntry(Child<QComboBox>(page, "Ref Clock Source:"), "Ref 2"));
    EXPECT_EQ(Entries(Child<QComboBox>(page, "Lane 3")), QStringList({"n/c", "A", "C", "E", "G"}));
    EXPECT_FALSE(Shown(Child<QComboBox>(page, "Lane 4")));
  });
}

// Channels are stored as numbers from A = 0, so 1 is B and 8 is I; group 0 is W and group 2 is Y.
// Each group gets one channel that it loses when W's clock changes to Ref 3. The change reaches
// Y's lane as well as W's own.
TEST(MuxPage, ReferenceClockChangeDropsChannelsAGroupCanNoLongerTake) {
  SheetBench bench(kBoardB);
  bench.working->SetCableType(kMidbusCable);
  ASSERT_TRUE(bench.working->SetLaneMode(Code(LaneMode::X4)));
  ASSERT_TRUE(bench.working->SetPhysMode(1));
  bench.working->SetMuxValue(2, 0, 1);  // Y's lane 0 on B
  bench.working->SetMuxValue(0, 0, 8);  // W's lane 0 on I
  bench.Run([&](QDialog& sheet) {
    QWidget& page = Page(sheet, "MUX");
    ASSERT_TRUE(PickEntry(Child<QComboBox>(page, "Ref Clock Source:"), "Ref 3"));
    EXPECT_EQ(bench.working->GetRefClkMode(0), 3u);
    EXPECT_EQ(bench.working->GetMuxValue(0, 0), CvxTamberSetup::kUnassignedLane);
    EXPECT_EQ(bench.working->GetMuxValue(2, 0), CvxTamberSetup::kUnassignedLane);
    EXPECT_EQ(Child<QPushButton>(page, "MUX status")->accessibleName(), "MUX Config Incomplete");
  });
}

// 4x on W and Y side by side, W on H G F E and Y on I J K L with its own reference clock;
// then Y over W: W's lanes H and F are no longer offered, so they show and hold "n/c".
TEST(MuxPage, PhysicalGroupChangeDropsChannelsTheListsNoLongerOffer) {
  SheetBench bench(kBoardB);
  bench.working->SetCableType(kMidbusCable);
  ASSERT_TRUE(bench.working->SetLaneMode(Code(LaneMode::X4)));
  ASSERT_TRUE(bench.working->SetPhysMode(1));
  // Gives W the values 7, 6, 5, 4 and Y the values 8, 9, 10, 11, so no channel is used twice
  // before the change.
  for (int lane = 0; lane < 4; ++lane) {
    bench.working->SetMuxValue(0, lane, 7 - lane);
    bench.working->SetMuxValue(2, lane, 8 + lane);
  }
  bench.working->SetRefClkMode(2, 1);
  bench.Run([&](QDialog& sheet) {
    // The group radios sit on the Setup page, so the change is made there. The MUX page is opened
    // only afterwards and must show lists that already fit the new physical mode.
    ASSERT_TRUE(SelectPage(sheet, "Setup"));
    Click(Child<QRadioButton>(sheet, "group radio 2"));
    ASSERT_EQ(bench.working->GetPhysMode(), 2u);
    QWidget& page = Page(sheet, "MUX");
    QStringList shown;
    for (int lane = 0; lane < 4; ++lane)
      shown << Child<QComboBox>(page, QStringLiteral("Lane %1").arg(lane))->currentText();
    EXPECT_EQ(shown, QStringList({"n/c", "G", "n/c", "E"}));
    EXPECT_EQ(Child<QPushButton>(page, "MUX status")->accessibleName(), "MUX Config Incomplete");
  });
  const uint32_t unassigned = CvxTamberSetup::kUnassignedLane;
  // The model must agree with what the lists showed. W keeps G = 6 and E = 4 and loses H = 7 and F
  // = 5; Y loses I = 8 but keeps J = 9.
  EXPECT_EQ(bench.working->GetMuxValue(0, 0), unassigned);
  EXPECT_EQ(bench.working->GetMuxValue(0, 1), 6u);
  EXPECT_EQ(bench.working->GetMuxValue(0, 2), unassigned);
  EXPECT_EQ(bench.working->GetMuxValue(0, 3), 4u);
  EXPECT_EQ(bench.working->GetMuxValue(2, 0), unassigned) << "I is W's now, Y offers B D F H J L N Q";
  EXPECT_EQ(bench.working->GetMuxValue(2, 1), 9u);
}

// The leftmost and rightmost columns of the picture's white lettering.
std::pair<int, int> LetteringColumns(const QPixmap& picture) {
  // Single pixels can be read from a QImage but not from a QPixmap.
  const QImage image = picture.toImage();
  // Start values that any match replaces. A picture without lettering returns them unchanged, with
  // first greater than last, which the caller tests for.
  int first = image.width(), last = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      // Only opaque, nearly white pixels count, so the softened edges of the letters and the
      // coloured ground do not shift the result.
      if (pixel.alpha() == 255 && pixel.red() > 230 && pixel.green() > 230 && pixel.blue() > 230) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
  }
  return {first, last};
}

TEST(MuxPage, StatusWordsFitTheirPictureInBothStates) {
  SheetBench bench(kBoardB);
  bench.working->SetCableType(kMidbusCable);
  ASSERT_TRUE(bench.working->SetLaneMode(Code(LaneMode::X4)));
  // Puts lanes 0 to 3 on A to D, one channel each, so the page opens in the complete state.
  for (int lane = 0; lane < 4; ++lane) bench.working->SetMuxValue(0, lane, lane);
  bench.Run([&](QDialog& sheet) {
    QWidget& page = Page(sheet, "MUX");
    auto* status = Child<PictureButton>(page, "MUX status");
    for (const char* state : {"MUX Config Complete", "MUX Config Incomplete"}) {
      // The states are tested in this order because the complete one is there from the start;
      // taking the channel from lane 2 then leads to the incomplete one.
      if (QString(state).endsWith("Incomplete")) {
        ASSERT_TRUE(PickEntry(Child<QComboBox>(page, "Lane 2"), "n/c"));
      }
      ASSERT_EQ(status->accessibleName(), state);
      // Fetched anew in each pass, after the state has changed, so that each wording is measured
      // on its own picture.
      const QPixmap& picture = status->Picture();
      const auto [first, last] = LetteringColumns(picture);
      ASSERT_LE(first, last) << state << " shows no words";
      // Asks for four free columns on either side. In a picture 100 wide the lettering may reach
      // from column 4 to column 95, as the last column is 99.
      EXPECT_GE(first, 4) << state << " is cut on the left";
      EXPECT_LE(last, picture.width() - 5) << state << " is cut on the right";
      // Qt draws an icon no larger than the button's icon size, so a smaller size would shrink the
      // picture and its words.
      EXPECT_GE(status->iconSize().width(), picture.width()) << state;
    }
  });
}

// This probe assigns lanes by whole patterns: one choice sets all four lanes and is stored as the
// pattern's index, 0 for ABCD and 1 for QPNM. The list must follow the choice at once.
TEST(MuxPage, FirstGenerationProbeShowsTheLanesOfTheChosenPattern) {
  SheetBench bench(kFirstGeneration);
  bench.working->SetCableType(kMidbusCable);
  ASSERT_TRUE(bench.working->SetLaneMode(Code(LaneMode::X4)));
  bench.Run([&](QDialog& sheet) {
    QWidget& page = Page(sheet, "MUX");
    auto* lanes = Child<QTreeWidget>(page, "lane list");
    EXPECT_EQ(lanes->headerItem()->text(0), "Lane");
    EXPECT_EQ(lanes->headerItem()->text(1), "Probe Channel");
    EXPECT_EQ(Rows(lanes), QStringList({"0 A", "1 B", "2 C", "3 D"}));
    QComboBox* patterns = Child<QComboBox>(page, "Set All Lanes:");
    EXPECT_EQ(patterns->currentText(), "ABCD");
    ASSERT_TRUE(PickEntry(patterns, "QPNM"));
    EXPECT_EQ(bench.working->GetMuxMode(0), 1u);
    EXPECT_EQ(patterns->currentText(), "QPNM");
    EXPECT_EQ(Rows(lanes), QStringList({"0 Q", "1 P", "2 N", "3 M"}));
    // Searches directly because the box must not exist at all, which is more than being hidden.
    EXPECT_EQ(page.findChild<QComboBox*>("Lane 0"), nullptr);
  });
}

// The counterpart of the test in which a clock change drops channels: W's lane 0 is again on I =
// 8, but with this probe the value must survive the change. Ref 4 is stored as 4, its place in the
// list when Internal counts as 0.
TEST(MuxPage, FirstGenerationReferenceClockLeavesTheLaneAssignments) {
  SheetBench bench(kFirstGeneration);
  bench.working->SetCableType(kMidbusCable);
  ASSERT_TRUE(bench.working->SetLaneMode(Code(LaneMode::X4)));
  ASSERT_TRUE(bench.working->SetPhysMode(1));
  bench.working->SetMuxValue(0, 0, 8);
  bench.Run([&](QDialog& sheet) {
    QWidget& page = Page(sheet, "MUX");
    EXPECT_EQ(Entries(Child<QComboBox>(page, "Ref Clock Source:")),
              QStringList({"Internal", "Ref 1", "Ref 2", "Ref 3", "Ref 4"}));
    ASSERT_TRUE(PickEntry(Child<QComboBox>(page, "Ref Clock Source:"), "Ref 4"));
    EXPECT_EQ(bench.working->GetRefClkMode(0), 4u);
    EXPECT_EQ(bench.working->GetMuxValue(0, 0), 8u);
  });
}

TEST(MuxPage, InversionBoxesFollowTheSelectedGroup) {
  SheetBench bench(kBoardB);
  bench.working->SetCableType(kMidbusCable);
  ASSERT_TRUE(bench.working->SetLaneMode(Code(LaneMode::X4)));
  ASSERT_TRUE(bench.working->SetPhysMode(3));
  bench.Run([&](QDialog& sheet) {
    QWidget& page = Page(sheet, "MUX");
    Click(Child<QCheckBox>(page, "invert 2"));
    EXPECT_TRUE(bench.working->GetInvertValue(0, 2));
    ASSERT_TRUE(PickEntry(Child<QComboBox>(page, "Select Analyzer:"), "No Analyzer or Probe for Group Z"));
    // The box now shows Z's own flag, which is still clear although W's lane 2 was inverted just
    // before.
    EXPECT_FALSE(Child<QCheckBox>(page, "invert 2")->isChecked());
    EXPECT_EQ(Child<QLabel>(page, "pods picture")->accessibleName(), "Z: Pods 13-16");
    Click(Child<QCheckBox>(page, "invert 2"));
    // The same box now writes to group 3, which is Z. Had it stayed bound to W, the second click
    // would have cleared W's flag instead.
    EXPECT_TRUE(bench.working->GetInvertValue(3, 2));
  });
}

TEST(EventsPage, SerialAtaHidesTheTriggerRoutingAndAsksForFises) {
  SheetBench bench(kSerialAta);
  // The answer names an event, but its first field is false. On a Serial ATA probe that must lead
  // to the message about the FIS.
  bench.connection.eventEditor = [](const EventEditorRequest&) {
    return EventEditorAnswer{false, u"<Event Name='x'/>", u""};
  };
  bench.Run([&](QDialog& sheet) {
    QWidget& page = Page(sheet, "Events");
    for (const char* hidden :
         {"Trigger on 0", "Trigger on 3", "explanation", "pods picture", "group picture"})
      EXPECT_FALSE(Shown(Child<QWidget>(page, hidden))) << hidden;
    EXPECT_EQ(Entries(Child<QComboBox>(page, "Select Analyzer:")),
              QStringList({"No Analyzer or Probe for Port 1 Host Tx"}));
    Click(Child<QPushButton>(page, "Select Packet 0"));
  });
  // Fatal on purpose: the next line reads element 0, which exists only if the click made a
  // request.
  ASSERT_EQ(bench.connection.eventRequests.size(), 1u);
  EXPECT_EQ(bench.connection.eventRequests[0].protocol, u"Serial ATA");
  EXPECT_EQ(bench.connection.MessageTexts(), std::vector<VxString>({u"The selected event is not a FIS."}));
}

// Looks only at what the page asks the editor for, not at what becomes of the answer, so no editor
// function is set here.
TEST(EventsPage, FirstGenerationProbeAsksForPciExpressEvents) {
  SheetBench bench(kFirstGeneration);
  bench.Run([&](QDialog& sheet) { Click(Child<QPushButton>(Page(sheet, "Events"), "Select Packet 1")); });
  ASSERT_EQ(bench.connection.eventRequests.size(), 1u);
  EXPECT_EQ(bench.connection.eventRequests[0].protocol, u"PCI Express");
  EXPECT_EQ(bench.connection.eventRequests[0].kind, 24);
}

TEST(EventsPage, WithoutTheHostEditorAPickChangesNothing) {
  SheetBench bench(kWithoutEventEditor);
  // A state set beforehand shows whether the click leaves it alone; an empty one could not tell
  // "unchanged" from "cleared".
  bench.working->SetEventEditorState(u"<PacketEventList/>");
  bench.Run([&](QDialog& sheet) {
    QWidget& page = Page(sheet, "Events");
    Click(Child<QPushButton>(page, "Select Packet 0"));
    EXPECT_EQ(Child<QPushButton>(page, "Select Packet 0")->text(), "Any Packet");
  });
  EXPECT_TRUE(bench.connection.eventRequests.empty());
  EXPECT_TRUE(bench.connection.MessageTexts().empty());
  EXPECT_EQ(bench.working->GetEventEditorState(), u"<PacketEventList/>");
  EXPECT_EQ(bench.working->GetEventCount(), 1);
}

// The answer holds an event without a name, which the page refuses with a message. Unlike a click
// on a host without an editor, this one still clears the stored editor state, while the event
// count stays at 1.
TEST(EventsPage, ARefusedPickAlsoEmptiesTheEditorState) {
  SheetBench bench(kBoardB);
  bench.working->SetEventEditorState(u"<PacketEventList/>");
  bench.connection.eventEditor = [](const EventEditorRequest&) {
    return EventEditorAnswer{true, u"<Event/>", u""};
  };
  bench.Run([&](QDialog& sheet) { Click(Child<QPushButton>(Page(sheet, "Events"), "Select Packet 0")); });
  EXPECT_EQ(bench.connection.MessageTexts(), std::vector<VxString>({u"No event was selected."}));
  EXPECT_EQ(bench.working->GetEventEditorState(), u"");
  EXPECT_EQ(bench.working->GetEventCount(), 1);
}

// The set-up starts with one event, so the picked one is added at index 1 and the recognizer of
// packet 3 must point to it. The length is counted in bytes: the six hex digits 0A0B0C make 3.
TEST(EventsPage, APickedPacketCarriesItsPattern) {
  SheetBench bench(kBoardB);
  bench.connection.eventEditor = [](const EventEditorRequest&) {
    return EventEditorAnswer{true, u"<Event Name='Read'/>", u"<PatternData Value='0A0B0C' Mask='FF00FF'/>"};
  };
  bench.Run([&](QDialog& sheet) { Click(Child<QPushButton>(Page(sheet, "Events"), "Select Packet 3")); });
  ASSERT_EQ(bench.working->GetEventCount(), 2);
  const CvxTamberEvent* event = bench.working->GetEvent(1);
  EXPECT_EQ(event->GetName(), u"Read");
  EXPECT_EQ(event->GetData(), u"0A0B0C");
  EXPECT_EQ(event->GetMask(), u"FF00FF");
  EXPECT_EQ(event->GetLength(), 3);
  EXPECT_EQ(bench.working->GetRecognizerEvent(0, 3), 1);
}

// A name of any length shows cut at its end with the whole name as a tool tip; the row keeps
// its width and its trigger box stays where it was.
TEST(EventsPage, ALongEventNameIsCutAtItsEndAndShownWholeAsAToolTip) {
  SheetBench bench(kBoardB);
  // "Long Event " has 11 characters, so the whole name comes to 420.
  const QString name = QString("Long Event ") + QString(420 - 11, u'x');
  // Captures the name by reference, which works because the name outlives the Run call in which
  // the editor is asked.
  bench.connection.eventEditor = [&](const EventEditorRequest&) {
    return EventEditorAnswer{true, u"<Event Name='" + name.toStdU16String() + u"'/>",
                             u"<PatternData Value='0A' Mask='FF'/>"};
  };
  bench.Run([&](QDialog& sheet) {
    QWidget& page = Page(sheet, "Events");
    auto* button = Child<QPushButton>(page, "Select Packet 1");
    auto* trigger = Child<QCheckBox>(page, "Trigger on 1");
    // Taken before the click, as only a comparison with the old layout can show that the long name
    // moved nothing.
    const QRect buttonBefore = button->geometry();
    const int triggerBefore = trigger->x();
    Click(button);
    // Qt carries out layout changes through posted events. Without handling them here the old
    // geometry would still be in place and a button that grows would go unnoticed.
    QApplication::processEvents();
    EXPECT_EQ(button->geometry(), buttonBefore);
    EXPECT_EQ(trigger->x(), triggerBefore);
    EXPECT_TRUE(button->text().startsWith("Long Event x")) << button->text().toStdString();
    EXPECT_TRUE(button->text().endsWith(QChar(0x2026))) << "cut at its end";
    // Measured in the button's own font, so the shortened text must really fit and not merely end
    // in an ellipsis.
    EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width());
    EXPECT_EQ(ToolTipOf(button), name);
    EXPECT_EQ(Child<QPushButton>(page, "Select Packet 0")->toolTip(), "") << "a whole name needs none";
  });
}

}  // namespace
