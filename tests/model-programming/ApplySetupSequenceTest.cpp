// The complete register sequence of ApplySetup for representative setups, written out by
// hand from the programming rules and compared access by access with the simulated probe.
#include <gtest/gtest.h>

#include "tests/support/ProbeBench.h"
#include "tests/support/RegisterSequence.h"

namespace bench {
namespace {

const std::vector<uint8_t> kMatchAll(96, 0xFF);

// The image load as the simulated probe answers it: ready, loading at the first poll,
// loaded at the second; then the identity words are read again.
void ExpectImageLoad(Sequence& s, uint8_t image) {
  s.R(4, 1).W8(3, 0).W8(4, image).R(4, 1).R(4, 1);
  s.R(2, 1).R(16, 2).R(32, 2).R(96, 2).R(96, 2).W16(20, 0x602).R(14, 2);
}

// EEPROM words 4..23 in one block, then the twenty DACs with the probe's presets 0x70..0x83.
void ExpectDacTable(Sequence& s) {
  s.W16(20, 0x604).R(14, 40);
  for (uint16_t word : {0x0070, 0x0171, 0x0272, 0x0373, 0x0474, 0x0575, 0x0676, 0x0777, 0x1078, 0x1179,
                        0x127A, 0x137B, 0x147C, 0x157D, 0x167E, 0x177F, 0x2080, 0x2181, 0x2282, 0x2383})
    s.W16(19, word);
}

void ExpectResetCapture(Sequence& s) { s.VW8(3, 0).W8(31, 3); }

void ExpectSerdesSetup(Sequence& s, uint16_t loopback, uint16_t testControl) {
  s.W16(24, 12);
  for (uint16_t c = 0; c < 4; ++c)
    s.Serdes(0x1F4 + c, 0)
        .Serdes(0x144 + c, loopback)
        .Serdes(0x164 + c, 0xFFF)
        .Serdes(0x174 + c, 0xF0)
        .Serdes(0x184 + c, 0x0F)
        .Serdes(0x194 + c, 0)
        .Serdes(0x1A4 + c, 0x0F)
        .Serdes(0x1B4 + c, 0)
        .Serdes(0x1D4 + c, 0)
        .Serdes(0x1E4 + c, testControl);
}

void ExpectLaneEnables(Sequence& s, const uint16_t (&lanes)[4], const uint16_t (&disables)[4]) {
  s.W16(24, 12);
  for (uint16_t c = 0; c < 4; ++c)
    s.Serdes(0x1F4 + c, 0).Serdes(0x154 + c, lanes[c]).Serdes(0x1C4 + c, disables[c]);
}

void ExpectRecognizerBlocks(Sequence& s, int32_t module, const std::vector<std::vector<uint8_t>>& images) {
  for (uint8_t r = 0; r < 4; ++r) s.Block(module, static_cast<uint8_t>(48 + r), images[r]);
}

void ExpectStimulusOff(Sequence& s) { s.W8(116, 0).W8(117, 0).W8(156, 0).W8(95, 0xFF).R(32, 2); }

std::vector<std::string> RunApply(Bench& bench, bool force) {
  bench.probe.log().Clear();
  EXPECT_TRUE(bench.model.ApplySetup(force));
  return Lines(bench.probe.log().Accesses());
}

// A midbus cable with four groups of one lane: every group in use, each on its own SerDes
// channel, one module per group.
TEST(ApplySetupSequence, X1MidbusFourGroups) {
  Bench bench;
  for (int32_t g = 0; g < 4; ++g) bench.probe.CableModule(11 + g, static_cast<uint8_t>(g));
  bench.model.AttachOnline({{11, 0}, {12, 1}, {13, 2}, {14, 3}}, 1);
  CvxTamberSetup& setup = bench.setup;
  ASSERT_TRUE(setup.SetCableType(6));
  ASSERT_TRUE(setup.SetPhysMode(3));
  ASSERT_EQ(setup.GetLaneMode(), 0u);
  const uint32_t lanes[4] = {0, 8, 1, 9};  // "A", "I", "B", "J"
  for (int32_t g = 0; g < 4; ++g) ASSERT_TRUE(setup.SetMuxValue(g, 0, lanes[g]));
  setup.SetRefClkMode(0, 1);
  setup.SetRefClkMode(2, 3);
  setup.SetRefClkMode(3, 2);
  ASSERT_TRUE(setup.SetInvertValue(1, 0, true));
  setup.SetRecognizerTrigger(0, 1, true);
  setup.SetRecognizerTrigger(3, 0, true);

  Sequence s(11);
  ExpectImageLoad(s, 4);
  ExpectDacTable(s);
  s.VW8(6, 0);
  // Ref 1 (group W, channel 2), Ref 3 (group Y, channel 3), Ref 2 (group Z, channel 1).
  s.VW8(7, 0x17).VW16(23, 0x3120).VW8(8, 0x0E).VW8(3, 0x08);
  ExpectResetCapture(s);
  ExpectSerdesSetup(s, 0, 0x1BC);
  s.W8(146, 0).W8(147, 0);
  s.VW8(122, 0x00).VW8(123, 0x00);
  s.W8(34, 0);
  // Codes 0 (A), 4 (I), 8 (B), 12 (J) into fields 0, 4, 8, 12.
  s.VW64(64, 0x000C000800040000);
  // Each lane releases its channel lane; the stimulus bits stay clear (StimOutMode 0).
  ExpectLaneEnables(s, {0x0E00, 0x0700, 0x0E00, 0x0700}, {0x000E, 0x0007, 0x000E, 0x0007});
  // Physical lane 8 inverted: bit 4 of the high byte.
  s.VW8(104, 0x10).VW8(105, 0x00);
  for (int32_t g = 0; g < 4; ++g)
    ExpectRecognizerBlocks(s, 11 + g, {kMatchAll, kMatchAll, kMatchAll, kMatchAll});
  s.VW16(65, 0x1002);
  ExpectStimulusOff(s);

  EXPECT_TRUE(SameAccesses(RunApply(bench, true), s.Lines()));
}

// A revision 0 board in 12x: the multiplexer and the lane enables see the five rewired lanes.
TEST(ApplySetupSequence, X12OnBoardRevision0) {
  sim::ProbeConfig config;
  config.boardRev = 0;
  Bench bench(config);
  bench.probe.CableModule(21, 0);
  bench.model.AttachOnline({{21, 0}}, 0);
  CvxTamberSetup& setup = bench.setup;
  ASSERT_TRUE(setup.SetCableType(6));
  ASSERT_TRUE(setup.SetLaneMode(4));
  const uint32_t lanes[12] = {9, 11, 12, 14, 15, 0, 1, 2, 3, 4, 5, 6};
  for (int32_t i = 0; i < 12; ++i) ASSERT_TRUE(setup.SetMuxValue(0, i, lanes[i]));
  setup.SetRefClkMode(0, 4);
  setup.SetScrambleMode(1);
  setup.SetDataMode(1);
  setup.SetAcqMode(2);
  ASSERT_TRUE(setup.SetInvertValue(0, 0, true));  // physical 9
  ASSERT_TRUE(setup.SetInvertValue(0, 5, true));  // physical 0
  const int32_t event = setup.AddEvent();
  setup.GetEvent(event)->SetName(u"Low nibble F");
  setup.GetEvent(event)->SetData(u"FF");
  setup.GetEvent(event)->SetMask(u"0F");
  ASSERT_TRUE(setup.SetRecognizerEvent(0, 2, event));
  setup.SetRecognizerTrigger(0, 1, true);
  setup.SetRecognizerTrigger(0, 3, true);
  bench.model.TranslateRecognizers();

  Sequence s(21);
  ExpectImageLoad(s, 0);
  ExpectDacTable(s);
  s.VW8(6, 0);
  s.VW8(7, 0x08).VW16(23, 0x4444).VW8(8, 0x0F).VW8(3, 0x07);
  ExpectResetCapture(s);
  ExpectSerdesSetup(s, 0, 0x1BC);
  s.W8(146, 1).W8(147, 1);
  s.VW8(122, 0xFF).VW8(123, 0xFF);
  s.W8(34, 2);
  // 9, 11, 12, 14, 15 go out as 12, 14, 9, 15, 11: codes 6, 7, 12, 15, 13; then 0..6.
  s.VW64(64, 0x00003A29180DFC76);
  // The rewired lanes are released at the inputs they really use.
  ExpectLaneEnables(s, {0x0300, 0x0200, 0x0000, 0x0100}, {0x0003, 0x0002, 0x0000, 0x0001});
  s.VW8(104, 0x01).VW8(105, 0x10);
  std::vector<uint8_t> lowNibbleF = kMatchAll;
  lowNibbleF[94] = 0x80;  // word 0, nibble 0: only the value 15
  lowNibbleF[95] = 0x00;
  ExpectRecognizerBlocks(s, 21, {kMatchAll, kMatchAll, lowNibbleF, kMatchAll});
  s.VW16(65, 0xAAAA);
  ExpectStimulusOff(s);

  EXPECT_TRUE(SameAccesses(RunApply(bench, true), s.Lines()));
}

// The built-in self test: SerDes self-test block, data mode 2, no scrambling, no lane enables.
TEST(ApplySetupSequence, BuiltInSelfTest) {
  Bench bench;
  bench.probe.CableModule(31, 0);
  bench.model.AttachOnline({{31, 0}}, 1);
  bench.model.SetLoopbackFlag(true);
  CvxTamberSetup& setup = bench.setup;
  ASSERT_TRUE(setup.SetCableType(6));
  ASSERT_TRUE(setup.SetLaneMode(2));
  ASSERT_TRUE(setup.SetPhysMode(0));
  const uint32_t lanes[4] = {0, 2, 4, 6};  // "ACEG"
  for (int32_t i = 0; i < 4; ++i) ASSERT_TRUE(setup.SetMuxValue(0, i, lanes[i]));
  setup.SetAcqMode(4);
  setup.SetScrambleMode(0);

  Sequence s(31);
  ExpectImageLoad(s, 2);
  ExpectDacTable(s);
  s.VW8(6, 0);
  s.VW8(7, 0).VW16(23, 0).VW8(8, 0).VW8(3, 0x0F);
  ExpectResetCapture(s);
  ExpectSerdesSetup(s, 0xF0, 0);
  for (uint16_t c = 0; c < 4; ++c) s.Serdes(0x154 + c, 0x0F).Serdes(0x1C4 + c, 0);
  for (uint16_t c = 0; c < 4; ++c) s.Serdes(0x144 + c, 0xFFF0);
  for (uint16_t c = 0; c < 4; ++c)
    for (uint16_t page = 1; page <= 4; ++page) s.Serdes(0x1F4 + c, page).Serdes(0x1E4 + c, 0x1F);
  s.W8(146, 2).W8(147, 2);
  s.VW8(122, 0xFF).VW8(123, 0xFF);
  s.W8(34, 0);
  s.VW64(64, 0x3210);
  s.VW8(104, 0).VW8(105, 0);
  ExpectRecognizerBlocks(s, 31, {kMatchAll, kMatchAll, kMatchAll, kMatchAll});
  s.VW16(65, 0);
  ExpectStimulusOff(s);

  EXPECT_TRUE(SameAccesses(RunApply(bench, true), s.Lines()));
}

// The symbol error rate test writes the clocks and its two test registers only.
TEST(ApplySetupSequence, SymbolErrorRateTest) {
  Bench bench;
  bench.probe.CableModule(41, 0);
  bench.model.AttachOnline({{41, 0}}, 1);
  bench.setup.SetAcqMode(3);
  bench.setup.SetRefClkOutMode(3);

  Sequence s(41);
  ExpectImageLoad(s, 7);
  ExpectDacTable(s);
  s.VW8(6, 3);
  s.VW8(7, 0).VW16(23, 0).VW8(8, 0).VW8(3, 0x0F);
  ExpectResetCapture(s);
  s.W8(126, 1).W8(127, 1);
  ExpectStimulusOff(s);

  EXPECT_TRUE(SameAccesses(RunApply(bench, true), s.Lines()));
}

TEST(ApplySetup, LoadsTheImageOnceUnlessForcedOrChanged) {
  Bench bench;
  bench.probe.CableModule(11, 0);
  bench.model.AttachOnline({{11, 0}}, 1);
  ASSERT_TRUE(bench.model.ApplySetup(false));
  ASSERT_TRUE(bench.model.ApplySetup(false));
  EXPECT_EQ(bench.probe.ImageLoads(), std::vector<uint8_t>({4}));
  EXPECT_EQ(bench.model.LoadedFpgaImage(), 4);
  ASSERT_TRUE(bench.model.ApplySetup(true));
  EXPECT_EQ(bench.probe.ImageLoads(), std::vector<uint8_t>({4, 4}));
  ASSERT_TRUE(bench.setup.SetLaneMode(2));
  ASSERT_TRUE(bench.model.ApplySetup(false));
  EXPECT_EQ(bench.probe.ImageLoads(), std::vector<uint8_t>({4, 4, 2}));
  EXPECT_EQ(bench.probe.LoadedImage(), 2);
}

// Without a Stimulus folder there is no file to load: the step shows the message and goes
// on, and the output is enabled.
TEST(ApplySetup, StimulusOutputWithoutAFileShowsTheMessageAndEnablesTheOutput) {
  Bench bench;
  bench.probe.CableModule(11, 0);
  bench.model.AttachOnline({{11, 0}}, 1);
  bench.setup.SetStimOutMode(1);
  bench.probe.log().Clear();
  EXPECT_TRUE(bench.model.ApplySetup(false));
  EXPECT_EQ(bench.probe.StoredValue(118), 0xFFu);
  EXPECT_EQ(bench.probe.StoredValue(119), 0xFFu);
  EXPECT_EQ(bench.probe.StoredValue(116), 0xFFu);
  EXPECT_EQ(bench.probe.StoredValue(117), 0xFFu);
  ASSERT_EQ(bench.connection.messages.size(), 1u);
  EXPECT_EQ(bench.connection.messages[0].severity, 1);
  EXPECT_EQ(TextToUtf8(bench.connection.messages[0].text),
            "Unable to open the stimulus data file at:\n\n  x1StimData.txt\n")
      << "without the add-in folder the message names the file looked for";
}

// A probe that stops answering at any transfer: ApplySetup fails, and after the failed
// transfer only the remaining recognizer blocks (which are all attempted) may follow.
TEST(ApplySetup, FailsAtEveryTransferWithoutGoingOn) {
  uint64_t total = 0;
  {
    Bench bench;
    for (int32_t g = 0; g < 4; ++g) bench.probe.CableModule(11 + g, static_cast<uint8_t>(g));
    bench.model.AttachOnline({{11, 0}, {12, 1}, {13, 2}, {14, 3}}, 1);
    bench.probe.log().Clear();
    ASSERT_TRUE(bench.model.ApplySetup(true));
    total = bench.probe.log().Count();
  }
  for (uint64_t n = 1; n <= total; ++n) {
    for (bool unplug : {false, true}) {
      Bench bench;
      for (int32_t g = 0; g < 4; ++g) bench.probe.CableModule(11 + g, static_cast<uint8_t>(g));
      bench.model.AttachOnline({{11, 0}, {12, 1}, {13, 2}, {14, 3}}, 1);
      bench.probe.log().Clear();
      if (unplug)
        bench.probe.FailFromNthTransfer(n);
      else
        bench.probe.FailNthTransfer(n);
      EXPECT_FALSE(bench.model.ApplySetup(true)) << "transfer " << n;
      const auto& entries = bench.probe.log().Entries();
      size_t failed = 0;
      while (failed < entries.size() && entries[failed].ok) ++failed;
      ASSERT_LT(failed, entries.size()) << "transfer " << n;
      for (size_t i = failed + 1; i < entries.size(); ++i) {
        const uint8_t reg = entries[i].bytes.empty() ? 0 : entries[i].bytes[0];
        EXPECT_TRUE(entries[i].direction == sim::Direction::Write && reg >= 48 && reg <= 51)
            << "transfer " << n << " went on with " << sim::TransferLog::Describe(entries[i]);
      }
      EXPECT_TRUE(bench.connection.messages.empty());
    }
  }
}

}  // namespace
}  // namespace bench
