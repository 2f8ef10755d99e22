// Translating the packet events into recognizer tables, the "#packet" label symbols, the
// recognizer blocks written through each group's module and the trigger routing.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "setup/CvxTamberEventRcg.h"
#include "tests/support/ProbeBench.h"
#include "tests/support/RegisterSequence.h"

namespace bench {
namespace {

class RecognizerProgramming : public testing::Test {
 protected:
  RecognizerProgramming() {
    bench_.probe.CableModule(11, 0);
    bench_.probe.CableModule(13, 2);
    bench_.model.AttachOnline({{11, 0}, {13, 2}}, 1);
  }

  int32_t AddEvent(const VxString& name, const VxString& data, const VxString& mask) {
    const int32_t index = setup_.AddEvent();
    CvxTamberEvent* event = setup_.GetEvent(index);
    event->SetName(name);
    event->SetData(data);
    event->SetMask(mask);
    return index;
  }

  uint16_t Table(int32_t group, int32_t recognizer, int32_t word, int32_t nibble) const {
    return model_.Recognizers().Recognizer(group, recognizer).GetWord(word)->GetNibbleTable(nibble);
  }

  void ExpectMatchesEverything(int32_t group, int32_t recognizer) const {
    for (int32_t w = 0; w < 6; ++w)
      for (int32_t n = 0; n < 8; ++n) EXPECT_EQ(Table(group, recognizer, w, n), 0xFFFF) << w << " " << n;
  }

  std::vector<Message>& Messages() { return bench_.connection.messages; }

  Bench bench_;
  BenchModel& model_ = bench_.model;
  CvxTamberSetup& setup_ = bench_.setup;
  sim::SimProbe& probe_ = bench_.probe;
};

TEST_F(RecognizerProgramming, AnyPacketMatchesEverything) {
  EXPECT_TRUE(model_.TranslateRecognizer(0, 0));
  ExpectMatchesEverything(0, 0);
  EXPECT_EQ(model_.Recognizers().Recognizer(0, 0).GetRegisterImage(), std::vector<uint8_t>(96, 0xFF));
}

TEST_F(RecognizerProgramming, MaskedByteNarrowsOnlyItsMaskedNibble) {
  ASSERT_TRUE(setup_.SetRecognizerEvent(1, 2, AddEvent(u"F", u"FF", u"0F")));
  ASSERT_TRUE(model_.TranslateRecognizer(1, 2));
  EXPECT_EQ(Table(1, 2, 0, 0), 0x8000);
  EXPECT_EQ(Table(1, 2, 0, 1), 0xFFFF);
  const std::vector<uint8_t> image = model_.Recognizers().Recognizer(1, 2).GetRegisterImage();
  ASSERT_EQ(image.size(), 96u);
  EXPECT_EQ(image[94], 0x80);
  EXPECT_EQ(image[95], 0x00);
  EXPECT_EQ(std::count(image.begin(), image.end(), 0xFF), 94);
}

// Byte j sits at bits 8 * (j mod 4) of word j / 4; a mask nibble of 0 leaves the table open.
TEST_F(RecognizerProgramming, BytesLandInTheirWordsAndNibbles) {
  ASSERT_TRUE(setup_.SetRecognizerEvent(0, 1, AddEvent(u"E", u"01 23 45 67 89", u"FF FF FF FF F0")));
  ASSERT_TRUE(model_.TranslateRecognizer(0, 1));
  const uint16_t word0[8] = {0x0002, 0x0001, 0x0008, 0x0004, 0x0020, 0x0010, 0x0080, 0x0040};
  for (int32_t n = 0; n < 8; ++n) EXPECT_EQ(Table(0, 1, 0, n), word0[n]) << n;
  EXPECT_EQ(Table(0, 1, 1, 0), 0xFFFF);
  EXPECT_EQ(Table(0, 1, 1, 1), 0x0100);
  for (int32_t n = 2; n < 8; ++n) EXPECT_EQ(Table(0, 1, 1, n), 0xFFFF);
}

TEST_F(RecognizerProgramming, OnlyTwentyFourBytesAndOnlyPairedBytesCount) {
  VxString data, mask;
  for (int j = 0; j < 30; ++j) {
    data += u"00";
    mask += u"FF";
  }
  ASSERT_TRUE(setup_.SetRecognizerEvent(0, 0, AddEvent(u"Long", data, mask)));
  ASSERT_TRUE(model_.TranslateRecognizer(0, 0));
  for (int32_t w = 0; w < 6; ++w)
    for (int32_t n = 0; n < 8; ++n) EXPECT_EQ(Table(0, 0, w, n), 0x0001);

  // The mask is shorter: only the first byte is compared.
  ASSERT_TRUE(setup_.SetRecognizerEvent(0, 3, AddEvent(u"Short mask", u"12 34", u"FF")));
  ASSERT_TRUE(model_.TranslateRecognizer(0, 3));
  EXPECT_EQ(Table(0, 3, 0, 0), 0x0004);
  EXPECT_EQ(Table(0, 3, 0, 1), 0x0002);
  EXPECT_EQ(Table(0, 3, 0, 2), 0xFFFF);
}

// An assignment that names no event leaves the recognizer matching everything, with one
// message per such recognizer; the others are translated and the symbols still published.
TEST_F(RecognizerProgramming, AssignmentWithoutEventFailsAndResets) {
  const int32_t event = AddEvent(u"Narrow", u"AA", u"FF");
  ASSERT_TRUE(setup_.SetRecognizerEvent(0, 1, event));
  ASSERT_TRUE(setup_.SetRecognizerEvent(2, 3, event));
  ASSERT_TRUE(model_.TranslateRecognizer(0, 1));
  EXPECT_EQ(Table(0, 1, 0, 0), 0x0400);
  setup_.RemoveLastEvent();
  model_.TranslateRecognizers();
  ExpectMatchesEverything(0, 1);
  ExpectMatchesEverything(2, 3);
  const VxString text = u"An error occured while translating the\r\nanalysis probe packet event recognizers.";
  ASSERT_EQ(Messages().size(), 2u);
  for (const Message& m : Messages()) {
    EXPECT_EQ(m.severity, 0);
    EXPECT_EQ(m.text, text);
  }
  ASSERT_EQ(bench_.connection.moduleSetups.size(), 2u);
  // Group W's document names recognizers 0, 2 and 3 only.
  const VxString& document = bench_.connection.moduleSetups[0].second;
  EXPECT_NE(document.find(u"Value=\"bXXX1\""), VxString::npos);
  EXPECT_EQ(document.find(u"Value=\"bXX1X\""), VxString::npos);
  EXPECT_NE(document.find(u"Value=\"bX1XX\""), VxString::npos);
  EXPECT_NE(document.find(u"Value=\"b1XXX\""), VxString::npos);
  EXPECT_FALSE(model_.TranslateRecognizer(4, 0));
  EXPECT_FALSE(model_.TranslateRecognizer(0, -1));
}

TEST_F(RecognizerProgramming, LabelSymbolsForEachGroupWithAModule) {
  ASSERT_TRUE(setup_.SetRecognizerEvent(2, 1, AddEvent(u"My event 1", u"01", u"FF")));
  model_.TranslateRecognizers();
  const auto& documents = bench_.connection.moduleSetups;
  ASSERT_EQ(documents.size(), 2u);
  EXPECT_EQ(documents[0].first, 11);
  EXPECT_EQ(documents[1].first, 13);
  const VxString head =
      u"<Module>\r\n"
      u" <BusSignalSetup>\r\n"
      u"  <BusSignals>\r\n"
      u"   <BusSignal Name=\"#packet\">\r\n"
      u"    <Symbols>\r\n"
      u"     <Clear/>\r\n";
  const VxString tail =
      u"    </Symbols>\r\n"
      u"   </BusSignal>\r\n"
      u"  </BusSignals>\r\n"
      u" </BusSignalSetup>\r\n"
      u"</Module>\r\n";
  EXPECT_EQ(documents[0].second,
            head +
                u"     <Symbol Name=\"Any Packet\" Operator=\"Equals\" Value=\"bXXX1\"/>\r\n"
                u"     <Symbol Name=\"Any Packet\" Operator=\"Equals\" Value=\"bXX1X\"/>\r\n"
                u"     <Symbol Name=\"Any Packet\" Operator=\"Equals\" Value=\"bX1XX\"/>\r\n"
                u"     <Symbol Name=\"Any Packet\" Operator=\"Equals\" Value=\"b1XXX\"/>\r\n" +
                tail);
  EXPECT_EQ(documents[1].second,
            head +
                u"     <Symbol Name=\"Any Packet\" Operator=\"Equals\" Value=\"bXXX1\"/>\r\n"
                u"     <Symbol Name=\"My event 1\" Operator=\"Equals\" Value=\"bXX1X\"/>\r\n"
                u"     <Symbol Name=\"Any Packet\" Operator=\"Equals\" Value=\"bX1XX\"/>\r\n"
                u"     <Symbol Name=\"Any Packet\" Operator=\"Equals\" Value=\"b1XXX\"/>\r\n" +
                tail);
  // Group Y's recognizer was translated although group X, without a module, got no document.
  EXPECT_EQ(Table(2, 1, 0, 0), 0x0002);
}

TEST_F(RecognizerProgramming, HostRefusingTheSymbolsIsReportedPerModule) {
  bench_.connection.failApplyModuleSetup = true;
  model_.TranslateRecognizers();
  ASSERT_EQ(Messages().size(), 2u);
  for (const Message& m : Messages()) {
    EXPECT_EQ(m.severity, 0);
    EXPECT_EQ(m.text, u"An error occured while updating the #packet label symbols.");
  }
}

TEST_F(RecognizerProgramming, BlocksTravelThroughEachGroupsModule) {
  ASSERT_TRUE(setup_.SetRecognizerEvent(2, 0, AddEvent(u"F", u"FF", u"0F")));
  model_.TranslateRecognizers();
  probe_.log().Clear();
  ASSERT_TRUE(model_.WriteRecognizers());
  Sequence s(11);
  for (int32_t module : {11, 13})
    for (uint8_t r = 0; r < 4; ++r)
      s.Block(module, static_cast<uint8_t>(48 + r),
              model_.Recognizers().Recognizer(module == 11 ? 0 : 2, r).GetRegisterImage());
  EXPECT_TRUE(SameAccesses(Lines(probe_.log().Accesses()), s.Lines()));
  EXPECT_EQ(probe_.RecognizerTable(2, 0, 0, 0), 0x8000);
  EXPECT_EQ(probe_.RecognizerTable(2, 0, 0, 1), 0xFFFF);
  EXPECT_EQ(probe_.RecognizerWriteCount(1, 0), 0u);
  EXPECT_EQ(probe_.RecognizerWriteCount(3, 0), 0u);
}

TEST_F(RecognizerProgramming, EveryBlockIsAttemptedAfterAFailure) {
  probe_.log().Clear();
  probe_.FailNthTransfer(2);
  EXPECT_FALSE(model_.WriteRecognizers());
  EXPECT_EQ(probe_.log().Count(), 8u);
  EXPECT_EQ(probe_.log().FailedCount(), 1u);
}

TEST_F(RecognizerProgramming, TriggerRoutingWord) {
  ASSERT_TRUE(setup_.SetCableType(4));  // x16 slot interposer: one group on every field
  setup_.SetRecognizerTrigger(0, 1, true);
  setup_.SetRecognizerTrigger(0, 3, true);
  setup_.SetRecognizerTrigger(2, 0, true);  // not in use
  probe_.log().Clear();
  ASSERT_TRUE(model_.WriteTriggerOut());
  Sequence s(11);
  s.VW16(65, 0xAAAA);
  EXPECT_TRUE(SameAccesses(Lines(probe_.log().Accesses()), s.Lines()));
  ASSERT_TRUE(setup_.SetCableType(6));
  ASSERT_TRUE(setup_.SetPhysMode(2));
  ASSERT_TRUE(model_.WriteTriggerOut());
  EXPECT_EQ(probe_.TriggerWord(), 0x11AA);
}

// Data and mask texts of any content translate without reading past their ends (the
// sanitizer build checks the reads) and never leave a table wider than the pattern.
TEST_F(RecognizerProgramming, TextsOfAnyContentTranslate) {
  const VxString samples[] = {u"",
                              u" ",
                              u"0",
                              u"GG",
                              u"0x1F",
                              u"  a  b  c ",
                              u"\u00ff\u00fe",
                              VxString(1, char16_t{0xD800}),
                              u"F F F F",
                              u"12345678901234567890123456789012345678901234567890123"};
  std::mt19937 random(7);
  const char16_t alphabet[] = u"0123456789abcdefABCDEFgxz -\t\u00e9\U0001F600";
  std::vector<VxString> texts(std::begin(samples), std::end(samples));
  for (int i = 0; i < 300; ++i) {
    VxString text(random() % 70, u' ');
    for (char16_t& c : text) c = alphabet[random() % (std::size(alphabet) - 1)];
    texts.push_back(text);
  }
  const int32_t event = AddEvent(u"Any text", u"", u"");
  ASSERT_TRUE(setup_.SetRecognizerEvent(0, 0, event));
  for (size_t i = 0; i + 1 < texts.size(); ++i) {
    // Texts are copied into exactly sized buffers so that a read past the end is caught.
    setup_.GetEvent(event)->SetData(VxString(texts[i]));
    setup_.GetEvent(event)->SetMask(VxString(texts[i + 1]));
    ASSERT_TRUE(model_.TranslateRecognizer(0, 0)) << i;
    EXPECT_EQ(model_.Recognizers().Recognizer(0, 0).GetRegisterImage().size(), 96u);
  }
}

}  // namespace
}  // namespace bench
