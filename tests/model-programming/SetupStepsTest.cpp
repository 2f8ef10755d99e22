// The single steps of setup programming, the cable detection, "SetDac" and the probe delays.
#include <gtest/gtest.h>

#include "tests/support/ProbeBench.h"
#include "tests/support/RegisterSequence.h"

namespace bench {
namespace {

// Starts a test with module 11 cabled to group 0 and the model online on a revision 1 board, then
// empties the access log, so that Accesses() holds what the tested step did and nothing from
// attaching. A log line names direction, module, register and data: "W m11 r3 00" writes 00 to
// register 3 of module 11, "R m11 r4 x1" reads one byte from register 4.
class SetupSteps : public testing::Test {
 protected:
  SetupSteps() {
    bench_.probe.CableModule(11, 0);
    bench_.model.AttachOnline({{11, 0}}, 1);
    bench_.probe.log().Clear();
  }

  std::vector<std::string> Accesses() const { return Lines(bench_.probe.log().Accesses()); }

  // Must stay the first member: the three references below bind to parts of it.
  Bench bench_;
  BenchModel& model_ = bench_.model;
  CvxTamberSetup& setup_ = bench_.setup;
  sim::SimProbe& probe_ = bench_.probe;
};

TEST_F(SetupSteps, FpgaImageFollowsLaneModeAndSymbolErrorTest) {
  // Indexed by lane mode; modes 4 and 5 share image 0. Acquisition mode 3 overrides the table with
  // image 7, while mode 4 leaves the choice to the lane mode again.
  const uint8_t images[8] = {4, 3, 2, 1, 0, 0, 6, 5};
  for (uint32_t mode = 0; mode < 8; ++mode) {
    ASSERT_TRUE(setup_.SetLaneMode(mode));
    EXPECT_EQ(model_.FpgaImageForSetup(), images[mode]) << mode;
    setup_.SetAcqMode(3);
    EXPECT_EQ(model_.FpgaImageForSetup(), 7) << mode;
    setup_.SetAcqMode(4);
    EXPECT_EQ(model_.FpgaImageForSetup(), images[mode]) << mode;
    // Back to mode 0, so that the next lane mode starts without the acquisition mode left by this
    // round.
    setup_.SetAcqMode(0);
  }
}

TEST_F(SetupSteps, ImageLoadRefusedWhenTheProbeCannotLoad) {
  // The flash setting goes into the configuration before the probe is built, so this test needs
  // its own bench instead of the fixture's.
  sim::ProbeConfig config;
  config.flashHoldsBits = false;
  Bench empty(config);
  empty.probe.CableModule(11, 0);
  empty.model.AttachOnline({{11, 0}}, 1);
  empty.probe.log().Clear();
  EXPECT_FALSE(empty.model.LoadFpgaImage());
  // One read of register 4 is enough to refuse the load: registers 3 and 4 are not written, and
  // the loaded image stays unknown.
  EXPECT_EQ(Lines(empty.probe.log().Accesses()), std::vector<std::string>({"R m11 r4 x1"}));
  EXPECT_EQ(empty.model.LoadedFpgaImage(), kUnknownFpgaImage);
}

TEST_F(SetupSteps, ImageThatNeverLoadsFailsUnlessVerifyIsOff) {
  probe_.faults().imageLoadFails = true;
  EXPECT_FALSE(model_.LoadFpgaImage());
  EXPECT_EQ(model_.LoadedFpgaImage(), kUnknownFpgaImage);
  // Three polls, then it gives up.
  EXPECT_EQ(Accesses(), std::vector<std::string>({"R m11 r4 x1", "W m11 r3 00", "W m11 r4 04", "R m11 r4 x1",
                                                  "R m11 r4 x1", "R m11 r4 x1"}));
  // VerifyOff changes only the result. The fault is still active, so the load reports success
  // while the image stays unknown, and a caller cannot take true as proof of a known image.
  model_.SetVerifyOff(true);
  EXPECT_TRUE(model_.LoadFpgaImage());
  EXPECT_EQ(model_.LoadedFpgaImage(), kUnknownFpgaImage);
}

// A poll whose read fails ends the polling at once; with VerifyOff the load still counts
// as done, but the image stays unknown.
TEST_F(SetupSteps, FailedPollEndsTheImageLoad) {
  for (bool verifyOff : {false, true}) {
    model_.SetVerifyOff(verifyOff);
    probe_.log().Clear();
    // Counting transfers: the first read of register 4 takes two (pointer write and data), the
    // writes to registers 3 and 4 one each, and the pointer write of the poll is the fifth. The
    // sixth is therefore the data of that poll, logged as x0 FAILED.
    probe_.FailNthTransfer(6);  // the read of the first poll, after its pointer write
    EXPECT_EQ(model_.LoadFpgaImage(), verifyOff);
    EXPECT_EQ(model_.LoadedFpgaImage(), kUnknownFpgaImage);
    EXPECT_EQ(Accesses(),
              std::vector<std::string>({"R m11 r4 x1", "W m11 r3 00", "W m11 r4 04", "R m11 r4 x0 FAILED"}));
    probe_.ClearFaults();
  }
}

TEST_F(SetupSteps, ResetCaptureStopsAtAFailedVerification) {
  // Flips bit 0 of what register 3 reads back, so the 00 just written returns as 01. The reset
  // stops at this first verified write, before the probe counts a capture reset.
  probe_.faults().readBackXor[3] = 0x01;
  EXPECT_FALSE(model_.ResetCapture());
  EXPECT_EQ(Accesses(), std::vector<std::string>({"W m11 r3 00", "R m11 r3 x1"}));
  EXPECT_EQ(probe_.CaptureResets(), 0u);
  // The same call succeeds once the fault is gone, which shows that the failed attempt leaves
  // nothing behind that blocks a later reset.
  probe_.ClearFaults();
  EXPECT_TRUE(model_.ResetCapture());
  EXPECT_EQ(probe_.CaptureResets(), 1u);
}

TEST_F(SetupSteps, ErasedDacWordsProgramTheMiddleValue) {
  // Words 4 to 23 hold the values of the twenty DACs, DAC n in word n + 4. An erased word reads
  // 0xFFFF and must give 128 instead of a value cut from it. Word 9 is the exception here: 9 - 4 =
  // 5, so only the DAC at index 5 gets 0x42.
  for (uint8_t word = 4; word < 24; ++word) probe_.SetEepromWord(word, 0xFFFF);
  probe_.SetEepromWord(9, 0x0042);
  ASSERT_TRUE(model_.WriteDacTable());
  // Maps the index of a DAC to its number on the probe. The numbers have gaps after 0x07 and 0x17,
  // so index 8 is DAC 0x10 and index 16 is DAC 0x20.
  const uint8_t numbers[20] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x10, 0x11,
                               0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x20, 0x21, 0x22, 0x23};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(probe_.Dac(numbers[i]), i == 5 ? 0x42 : 128) << i;
}

TEST_F(SetupSteps, RefClockOutputOnlyForItsFourChoices) {
  setup_.SetRefClkOutMode(2);
  EXPECT_TRUE(model_.WriteRefClkOut());
  EXPECT_EQ(probe_.StoredValue(6), 2u);
  probe_.log().Clear();
  // 4 is the first value past the choices 0 to 3. It is refused before any access, so register 6
  // is left alone.
  setup_.SetRefClkOutMode(4);
  EXPECT_FALSE(model_.WriteRefClkOut());
  EXPECT_TRUE(Accesses().empty());
}

// Registers 7, 23, 8, 3 in that order; a group on Internal leaves its quads out.
TEST_F(SetupSteps, RefClockRegistersForTwoHalves) {
  ASSERT_TRUE(setup_.SetCableType(6));
  ASSERT_TRUE(setup_.SetPhysMode(1));
  // Of the two groups in use only W has a mode other than 0, so its 2 fills the two upper nibbles
  // of register 23 (0x2200), and bits 2 and 3 of register 8 (0x0C) mark the same two quads. Group
  // Y on 0 adds nothing, and a 1 in register 23 would mean that unused group X had leaked in.
  setup_.SetRefClkMode(0, 2);
  setup_.SetRefClkMode(1, 1);  // group X is not in use with two groups
  setup_.SetRefClkMode(2, 0);
  ASSERT_TRUE(model_.WriteRefClock());
  Sequence s(11);
  s.VW8(7, 0x02).VW16(23, 0x2200).VW8(8, 0x0C).VW8(3, 0x0D);
  EXPECT_TRUE(SameAccesses(Accesses(), s.Lines()));
}

// Registers 146 and 147 get the same value, without a read-back. Acquisition mode 4 gives 2
// whatever the data mode is; otherwise a data mode other than 0 counts as 1, as the case with 7
// shows.
TEST_F(SetupSteps, DataModeWrittenTwice) {
  const struct {
    uint32_t acqMode, dataMode;
    uint8_t value;
  } cases[] = {{0, 0, 0}, {0, 1, 1}, {2, 7, 1}, {4, 0, 2}, {4, 1, 2}};
  for (const auto& c : cases) {
    setup_.SetAcqMode(c.acqMode);
    setup_.SetDataMode(c.dataMode);
    probe_.log().Clear();
    ASSERT_TRUE(model_.WriteDataMode());
    Sequence s(11);
    s.W8(146, c.value).W8(147, c.value);
    EXPECT_TRUE(SameAccesses(Accesses(), s.Lines())) << c.acqMode << " " << c.dataMode;
  }
}

// Scramble modes 1 and 3 give 0xFF, 0 and 2 give 0x00. Acquisition mode 4 forces 0xFF even for
// modes 0 and 2. Both registers are read back after the write.
TEST_F(SetupSteps, ScramblingOfTheInfiniBandProbe) {
  const struct {
    uint32_t acqMode, scrambleMode;
    uint8_t value;
  } cases[] = {{0, 0, 0x00}, {0, 1, 0xFF}, {0, 2, 0x00}, {0, 3, 0xFF}, {4, 0, 0xFF}, {4, 2, 0xFF}};
  for (const auto& c : cases) {
    setup_.SetAcqMode(c.acqMode);
    setup_.SetScrambleMode(c.scrambleMode);
    probe_.log().Clear();
    ASSERT_TRUE(model_.WriteScrambling());
    Sequence s(11);
    s.VW8(122, c.value).VW8(123, c.value);
    EXPECT_TRUE(SameAccesses(Accesses(), s.Lines())) << c.acqMode << " " << c.scrambleMode;
  }
}

TEST_F(SetupSteps, ScramblingOfTheBBoard) {
  const struct {
    uint32_t acqMode, scrambleMode;
    uint8_t a, b;
  } cases[] = {
      {0, 0, 0x00, 0xFF}, {0, 1, 0xFF, 0x00}, {0, 2, 0x00, 0x00}, {0, 9, 0xFF, 0x00}, {4, 0, 0xFF, 0x00}};
  for (const auto& c : cases) {
    setup_.SetAcqMode(c.acqMode);
    setup_.SetScrambleMode(c.scrambleMode);
    probe_.log().Clear();
    // The qualified name bypasses virtual dispatch and runs the base class version, which writes
    // four registers where the override tested above writes two.
    ASSERT_TRUE(model_.CvxTamberBModel::WriteScrambling());
    Sequence s(11);
    // The two values alternate over the registers: a goes to 122 and 123, b to 124 and 125. They
    // are opposites except in scramble mode 2, where both are 0x00; mode 9 behaves like mode 1.
    s.VW8(122, c.a).VW8(124, c.b).VW8(123, c.a).VW8(125, c.b);
    EXPECT_TRUE(SameAccesses(Accesses(), s.Lines())) << c.acqMode << " " << c.scrambleMode;
  }
}

// Modes 0 to 2 go to register 34 unchanged and mode 4 is written as 0. Mode 3 succeeds without a
// write, whereas mode 5 fails without one, so an empty log alone does not tell the two apart.
TEST_F(SetupSteps, AcquisitionModeWrite) {
  const struct {
    uint32_t acqMode;
    bool result;
    std::vector<std::string> lines;
  } cases[] = {{0, true, {"W m11 r34 00"}}, {1, true, {"W m11 r34 01"}},
               {2, true, {"W m11 r34 02"}}, {3, true, {}},
               {4, true, {"W m11 r34 00"}}, {5, false, {}}};
  for (const auto& c : cases) {
    setup_.SetAcqMode(c.acqMode);
    probe_.log().Clear();
    EXPECT_EQ(model_.WriteAcqMode(), c.result) << c.acqMode;
    EXPECT_EQ(Accesses(), c.lines) << c.acqMode;
  }
}

// With the stimulus output on, the bits each lane sets are visible; on a revision 0 board
// lanes 9 and 11 release the channel lanes of lanes 12 and 14, whose inputs they use.
TEST_F(SetupSteps, LaneEnablesWithStimulusOutputAndTheRevision0Exchange) {
  ASSERT_TRUE(setup_.SetCableType(6));
  ASSERT_TRUE(setup_.SetLaneMode(4));
  setup_.SetStimOutMode(1);
  // Twelve physical lanes for the twelve logical lanes of group W. Lanes 12 and 14 are left out on
  // purpose: on revision 0 their channel lanes are released on behalf of 9 and 11.
  const uint32_t lanes[12] = {9, 10, 11, 13, 0, 1, 2, 3, 4, 5, 6, 7};
  for (int32_t i = 0; i < 12; ++i) ASSERT_TRUE(setup_.SetMuxValue(0, i, lanes[i]));
  // In a lane word the low nibble marks lanes switched on and the high nibble lanes still held;
  // the disable word repeats the high nibble. On revision 1 the two nibbles are complements, as in
  // 0x0D02. On revision 0 the releases of lanes 9 and 11 move from bits 2 and 3 of channel 1 to
  // bits 2 and 3 of channel 0: 0xD becomes 0x1 there, and 0x1 becomes 0xD in channel 1. The low
  // nibbles do not change.
  const struct {
    uint8_t boardRev;
    uint16_t lanes[4], disables[4];
  } cases[] = {
      {1, {0x0D02, 0x010E, 0x000F, 0x000F}, {0xD, 0x1, 0x0, 0x0}},
      {0, {0x0102, 0x0D0E, 0x000F, 0x000F}, {0x1, 0xD, 0x0, 0x0}},
  };
  for (const auto& c : cases) {
    model_.AttachOnline({{11, 0}}, c.boardRev);
    probe_.log().Clear();
    ASSERT_TRUE(model_.WriteLaneEnables());
    Sequence s(11);
    s.W16(24, 12);
    for (uint16_t ch = 0; ch < 4; ++ch)
      s.Serdes(0x1F4 + ch, 0).Serdes(0x154 + ch, c.lanes[ch]).Serdes(0x1C4 + ch, c.disables[ch]);
    EXPECT_TRUE(SameAccesses(Accesses(), s.Lines())) << int{c.boardRev};
  }
}

// Lanes 9 and 12 trade inputs: on revision 0 lane 9 alone releases channel 0 lane 2.
TEST_F(SetupSteps, LaneEnablesOfOneRewiredLane) {
  ASSERT_TRUE(setup_.SetCableType(6));
  ASSERT_TRUE(setup_.SetLaneMode(0));
  ASSERT_TRUE(setup_.SetPhysMode(0));
  setup_.SetStimOutMode(1);
  ASSERT_TRUE(setup_.SetMuxValue(0, 0, 9));
  // Lane 9 sits at bit 3 of channel 1, hence the 8 in the low nibble on both revisions. Revision 1
  // clears that same bit in the high nibble (0x0708). Revision 0 keeps it held (0x0F08) and clears
  // bit 2 of channel 0 instead, F to B.
  const struct {
    uint8_t boardRev;
    uint16_t lanes[4], disables[4];
  } cases[] = {
      {1, {0x0F00, 0x0708, 0x0F00, 0x0F00}, {0xF, 0x7, 0xF, 0xF}},
      {0, {0x0B00, 0x0F08, 0x0F00, 0x0F00}, {0xB, 0xF, 0xF, 0xF}},
  };
  for (const auto& c : cases) {
    model_.AttachOnline({{11, 0}}, c.boardRev);
    probe_.log().Clear();
    ASSERT_TRUE(model_.WriteLaneEnables());
    for (int ch = 0; ch < 4; ++ch) {
      EXPECT_EQ(probe_.SerdesWord(ch, 0, 0x5), c.lanes[ch]) << ch;
      EXPECT_EQ(probe_.SerdesWord(ch, 0, 0xC), c.disables[ch]) << ch;
    }
  }
}

TEST_F(SetupSteps, LaneEnablesSkipGroupsWithoutModule) {
  ASSERT_TRUE(setup_.SetCableType(6));
  ASSERT_TRUE(setup_.SetPhysMode(3));
  setup_.SetStimOutMode(1);
  ASSERT_TRUE(setup_.SetMuxValue(0, 0, 0));
  // Physical lane 8 would switch on a bit of channel 0. Because the group is skipped, channel 0
  // keeps all four lanes held (0x0F00, disable 0xF), while lane 0 of group W does change channel 2
  // to 0x0E01.
  ASSERT_TRUE(setup_.SetMuxValue(1, 0, 8));  // group X has no module
  ASSERT_TRUE(model_.WriteLaneEnables());
  EXPECT_EQ(probe_.SerdesWord(2, 0, 0x5), 0x0E01);
  EXPECT_EQ(probe_.SerdesWord(0, 0, 0x5), 0x0F00);
  EXPECT_EQ(probe_.SerdesWord(0, 0, 0xC), 0x000F);
}

// Self test mode counts as success although no lane word is written; whoever calls this step must
// not expect the enables to be set afterwards.
TEST_F(SetupSteps, LaneEnablesWriteNothingInSelfTest) {
  setup_.SetAcqMode(4);
  EXPECT_TRUE(model_.WriteLaneEnables());
  EXPECT_TRUE(Accesses().empty());
}

TEST_F(SetupSteps, CableDetectionCountsComparatorSteps) {
  for (uint8_t cable : {uint8_t{0}, uint8_t{6}, uint8_t{7}, sim::kNoCable}) {
    probe_.config().cable = cable;
    probe_.log().Clear();
    // A value no detection returns, so that a code left unset would show.
    uint32_t code = 99;
    ASSERT_TRUE(model_.QueryCable(code));
    EXPECT_EQ(code, cable);
    const std::vector<std::string> lines = Accesses();
    // Each step writes a threshold 31 + 32 k into DAC 0x25 and reads the comparator.
    const size_t steps = std::min<size_t>(cable + 1, 8);
    ASSERT_EQ(lines.size(), 2 * steps);
    for (size_t k = 0; k < steps; ++k) {
      EXPECT_EQ(lines[2 * k], WriteLine(11, 19, LittleEndian(0x2500 + 31 + 32 * k, 2)));
      EXPECT_EQ(lines[2 * k + 1], ReadLine(11, 19, 1));
    }
  }
}

TEST_F(SetupSteps, CableDetectionFailureReportsUnknown) {
  // The threshold write is transfer 1 and the comparator read takes 2 and 3, so the first
  // comparator value is lost. The code becomes 9, which differs from the codes of the cables
  // tested above.
  probe_.FailNthTransfer(3);
  uint32_t code = 0;
  EXPECT_FALSE(model_.QueryCable(code));
  EXPECT_EQ(code, 9u);
  EXPECT_TRUE(model_.Online());  // the caller goes offline
}

TEST_F(SetupSteps, SetDacStoresTheValueOfTheFirstTwentyDacs) {
  // The first number is the index of the DAC, not its number on the probe: index 17 is DAC 0x21
  // and index 9 is DAC 0x11. The prefix of the value selects its base, and tabs and repeated
  // blanks only separate.
  ASSERT_TRUE(model_.SetDac(u"3 0x64"));
  EXPECT_EQ(probe_.Dac(0x03), 0x64);
  EXPECT_EQ(probe_.EepromWord(7), 0x64);
  ASSERT_TRUE(model_.SetDac(u"\t17\t  012 "));  // octal 12
  EXPECT_EQ(probe_.Dac(0x21), 10);
  EXPECT_EQ(probe_.EepromWord(21), 10);
  ASSERT_TRUE(model_.SetDac(u"9 200"));
  EXPECT_EQ(probe_.Dac(0x11), 200);
}

// The DAC first, then the EEPROM word n + 4 written (enable, write command, value, ready
// poll, disable) and read back.
TEST_F(SetupSteps, SetDacRegisterSequence) {
  ASSERT_TRUE(model_.SetDac(u"3 0x64"));
  Sequence s(11);
  // Register 19 takes the DAC number in the high byte and the value in the low byte. The EEPROM
  // word is 3 + 4 = 7, which is the low part of both the write command 0x507 and the read command
  // 0x607.
  s.W16(19, 0x0364)
      .W16(20, 0x4C0)
      .W16(20, 0x507)
      .W16(14, 0x64)
      .R(20, 1)
      .W16(20, 0x400)
      .W16(20, 0x607)
      .R(14, 2);
  EXPECT_TRUE(SameAccesses(Accesses(), s.Lines()));
}

TEST_F(SetupSteps, SetDacAbove19DoesNotTouchTheEeprom) {
  ASSERT_TRUE(model_.SetDac(u"21 64"));
  // Index 21 is DAC 0x25, the one cable detection uses for its threshold. The log shows the low
  // byte first, so value 64 (0x40) stands before the number 0x25.
  EXPECT_EQ(Accesses(), std::vector<std::string>({"W m11 r19 4025"}));
}

// 20..22 are the write-only DACs: the DAC is written and no EEPROM command follows.
TEST_F(SetupSteps, SetDacWriteOnlyDacsWriteTheDacAlone) {
  struct WriteOnly {
    const char16_t* text;
    int dac;
    int value;
    const char* access;
  };
  constexpr WriteOnly kWriteOnly[] = {
      {u"20 0x11", 0x24, 0x11, "W m11 r19 1124"},
      {u"21 64", 0x25, 64, "W m11 r19 4025"},
      {u"22 255", 0x26, 255, "W m11 r19 ff26"},
  };
  // Copies all 64 words, so that a store to a wrong address is noticed too, not only one to words
  // 24 to 26 where the n + 4 rule would lead.
  const auto eeprom = [this] {
    std::vector<uint16_t> words;
    for (uint8_t address = 0; address < 64; ++address) words.push_back(probe_.EepromWord(address));
    return words;
  };
  for (const WriteOnly& c : kWriteOnly) {
    const std::vector<uint16_t> eepromBefore = eeprom();
    probe_.log().Clear();
    ASSERT_TRUE(model_.SetDac(c.text)) << TextToUtf8(c.text);
    EXPECT_EQ(probe_.Dac(c.dac), c.value) << TextToUtf8(c.text);
    EXPECT_EQ(Accesses(), std::vector<std::string>({c.access})) << TextToUtf8(c.text);
    EXPECT_EQ(eeprom(), eepromBefore) << TextToUtf8(c.text);
  }
}

TEST_F(SetupSteps, SetDacRefusesWhatItCannotWrite) {
  // The list covers an index past 22 or below 0, a missing part, text that is no number, a prefix
  // without digits, values outside 0 to 255 and trailing characters. The empty log afterwards
  // shows that the whole text is checked before the DAC is written.
  for (const char16_t* text :
       {u"23 5", u"99 5", u"-1 5", u"5", u"", u"x 5", u"5 y", u"5 0x", u"5 256", u"5 -1", u"5 1e3"}) {
    EXPECT_FALSE(model_.SetDac(text)) << TextToUtf8(text);
  }
  EXPECT_TRUE(Accesses().empty());
  // Offline, even a well-formed text is refused without an access.
  model_.GoOffline(false);
  EXPECT_FALSE(model_.SetDac(u"3 5"));
  EXPECT_TRUE(Accesses().empty());
}

TEST_F(SetupSteps, SetDacReadBackThatDiffersFailsWithoutGoingOffline) {
  // Register 14 returns the EEPROM word, so the stored 8 reads back as 9. A wrong value is only a
  // failed command; the model stays online and shows no message, unlike the failed access in the
  // next test.
  probe_.faults().readBackXor[14] = 0x01;
  EXPECT_FALSE(model_.SetDac(u"4 8"));
  EXPECT_TRUE(model_.Online());
  EXPECT_TRUE(bench_.connection.messages.empty());
}

TEST_F(SetupSteps, SetDacAccessFailureGoesOfflineWithMessage) {
  // Here the transfers themselves fail, so the model treats the probe as lost: one message of
  // severity 2, and it goes offline.
  probe_.Unplug();
  EXPECT_FALSE(model_.SetDac(u"4 8"));
  EXPECT_FALSE(model_.Online());
  ASSERT_EQ(bench_.connection.messages.size(), 1u);
  EXPECT_EQ(bench_.connection.messages[0].severity, 2);
}

TEST_F(SetupSteps, ProbeDelayByLaneModeAndGroup) {
  // Rows are lane modes, columns groups W to Z. In the mixed modes 6 and 7, groups X and Z take
  // the delay of mode 0 (335), while W and Y take that of mode 1 (360) or mode 2 (333), so the
  // delay must be asked for per group.
  const int32_t delays[8][4] = {{335, 335, 335, 335}, {360, 360, 360, 360}, {333, 333, 333, 333},
                                {329, 329, 329, 329}, {318, 318, 318, 318}, {318, 318, 318, 318},
                                {360, 335, 360, 335}, {333, 335, 333, 335}};
  for (uint32_t mode = 0; mode < 8; ++mode) {
    ASSERT_TRUE(setup_.SetLaneMode(mode));
    for (int32_t g = 0; g < 4; ++g) EXPECT_EQ(model_.ProbeDelay(g), delays[mode][g]) << mode << " " << g;
  }
}

}  // namespace
}  // namespace bench
