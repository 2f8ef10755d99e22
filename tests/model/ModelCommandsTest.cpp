/*
 * Drives the model's text queries and commands, its EEPROM and flash waits and its debug peek and
 * poke against a simulated probe. A test calls the model and then looks at the answer, at the
 * probe's own state and at the messages the host received. The probe's log counts bus transfers,
 * so a count taken before a call shows how many it made, and an unchanged count shows that a
 * refused call sent nothing. OnlineModel tests start connected with an empty message list;
 * OfflineModel tests build a bench of their own and work without a connected probe.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/ProbeBus.h"
#include "model/ProbeRegisters.h"
#include "tests/support/ModelTestBench.h"

namespace model_test {
namespace {

class OnlineModel : public ::testing::Test {
 protected:
  OnlineModel() {
    // EXPECT and not ASSERT, because gtest's ASSERT macros return from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE(model.Connect(kModuleW));
    EXPECT_TRUE(model.Online());
    bench.host.messages.clear();
  }
  Bench bench;
  CvxV7108Model& model = *bench.model;
};

TEST_F(OnlineModel, QueriesAnswerWhatTheProbeReports) {
  // Set after the connection, so the answers below have to come from a fresh read and not from
  // values kept while connecting.
  bench.probe.config().lossOfSignal = 0x8001;
  bench.probe.config().refClockLoss = 0x5;
  VxString answer;
  EXPECT_TRUE(model.Query(u"GetSerial", answer));
  EXPECT_EQ(answer, u"123456");
  EXPECT_TRUE(model.Query(u"readlos", answer));
  EXPECT_EQ(answer, u"0x8001");
  EXPECT_TRUE(model.Query(u"READREFCLKLOS", answer));
  EXPECT_EQ(answer, u"0x5");
  EXPECT_FALSE(model.Query(u"GetSerialNumber", answer));
  EXPECT_FALSE(model.Query(u"", answer));
  EXPECT_TRUE(model.Online());
}

TEST_F(OnlineModel, LossOfSignalQueriesOfAProbeThatIsGone) {
  bench.probe.Unplug();
  VxString answer;
  EXPECT_TRUE(model.Query(u"ReadRefClkLos", answer));
  EXPECT_EQ(answer, u"0xf");
  EXPECT_FALSE(model.Online());
  // The first query found the probe gone and took the model offline. This one gets its all-ones
  // answer without a second message, and both queries still count as answered.
  EXPECT_TRUE(model.Query(u"ReadLos", answer));
  EXPECT_EQ(answer, u"0xffff");
  EXPECT_EQ(bench.host.MessagesOfSeverity(2).size(), 1u);
}

TEST(OfflineModel, AnswersWithoutAProbe) {
  Bench bench;
  VxString answer;
  EXPECT_TRUE(bench.model->Query(u"GetSerial", answer));
  EXPECT_EQ(answer, u"0");
  EXPECT_TRUE(bench.model->Query(u"ReadLos", answer));
  EXPECT_EQ(answer, u"0xffff");
  EXPECT_TRUE(bench.model->Query(u"ReadRefClkLos", answer));
  EXPECT_EQ(answer, u"0xf");
  EXPECT_FALSE(bench.model->Command(u"SetSerial", u"12"));
  EXPECT_FALSE(bench.model->Command(u"SetDac", u"1 2"));
  // Choosing a chip works offline because the number is kept in the bus object; the commands that
  // have to reach the probe are refused.
  EXPECT_TRUE(bench.model->Command(u"UseChip", u"3"));
  EXPECT_EQ(bench.model->Bus().I2cChip(), 3);
  EXPECT_TRUE(bench.host.messages.empty());
  EXPECT_EQ(bench.probe.log().Count(), 0u);
}

TEST_F(OnlineModel, CommandNamesIgnoreCaseAndUnknownNamesFail) {
  const uint64_t loads = bench.probe.ImageLoads().size();
  EXPECT_TRUE(model.Command(u"RESENDSETUP", u"ignored"));
  EXPECT_EQ(bench.probe.ImageLoads().size(), loads + 1) << "a forced apply";
  EXPECT_TRUE(model.Command(u"findProbe", u""));
  EXPECT_FALSE(model.Command(u"Find Probe", u""));
  EXPECT_FALSE(model.Command(u"FindProbes", u""));
  EXPECT_TRUE(model.Online());
}

TEST_F(OnlineModel, UseChipSelectsTheChipOnEveryGroupModule) {
  ASSERT_TRUE(model.AddConnection(kModuleZ));
  EXPECT_TRUE(model.Command(u"UseChip", u"0x11"));
  EXPECT_EQ(model.Bus().I2cChip(), 17);
  EXPECT_EQ(bench.probe.LastChip(kModuleW), 17);
  EXPECT_EQ(bench.probe.LastChip(kModuleZ), 17);
  // A leading 0 makes the number octal, so 010 is 8. That is also why 09 is refused as a number in
  // the test of bad arguments.
  EXPECT_TRUE(model.Command(u"usechip", u"010"));
  EXPECT_EQ(model.Bus().I2cChip(), 8);
  bench.probe.faults().configureI2cFails = true;
  EXPECT_FALSE(model.Command(u"UseChip", u"2"));
  // The new number is kept although the command failed on the probe.
  EXPECT_EQ(model.Bus().I2cChip(), 2);
}

struct BadNumber {
  const char16_t* command;
  const char16_t* argument;
};

// Arguments that are not numbers are refused and send nothing.
TEST_F(OnlineModel, UnparsableNumbersAreRefused) {
  // The rows cover no number, a prefix without digits, an invalid octal digit, text after the
  // number, a value beyond 32 bits, and SetDac with fewer than its two numbers.
  const BadNumber cases[] = {
      {u"UseChip", u""},   {u"UseChip", u"abc"},    {u"UseChip", u"12x"},
      {u"UseChip", u"0x"}, {u"UseChip", u"09"},     {u"UseChip", u"1 2"},
      {u"SetSerial", u""}, {u"SetSerial", u"0x1G"}, {u"SetSerial", u"99999999999"},
      {u"SetDac", u""},    {u"SetDac", u"x 5"},     {u"SetDac", u"1 five"},
      {u"SetDac", u"1"},
  };
  for (const BadNumber& c : cases) {
    SCOPED_TRACE(TextToUtf8(c.command) + " '" + TextToUtf8(c.argument) + "'");
    const uint64_t before = bench.probe.log().Count();
    const int32_t chip = model.Bus().I2cChip();
    EXPECT_FALSE(model.Command(c.command, c.argument));
    EXPECT_EQ(bench.probe.log().Count(), before);
    EXPECT_EQ(model.Bus().I2cChip(), chip);
  }
  EXPECT_TRUE(model.Online());
  EXPECT_TRUE(bench.host.messages.empty());
}

TEST_F(OnlineModel, SetSerialStoresANewIdentifier) {
  EXPECT_TRUE(model.Command(u"SetSerial", u"0x1F00"));
  EXPECT_EQ(model.ProbeId(), 0x1F00u);
  EXPECT_EQ(bench.probe.ProbeId(), 0x1F00u);
  EXPECT_FALSE(bench.probe.EepromWriteEnabled());
  VxString answer;
  EXPECT_TRUE(model.Query(u"GetSerial", answer));
  EXPECT_EQ(answer, u"7936");
  // The identifier is shown as a signed number, and a negative one is stored as its 32 bits.
  EXPECT_TRUE(model.Command(u"SetSerial", u"0xFFFFFFFE"));
  EXPECT_TRUE(model.Query(u"GetSerial", answer));
  EXPECT_EQ(answer, u"-2");
  EXPECT_TRUE(model.Command(u"SetSerial", u"-2147483648"));
  EXPECT_EQ(bench.probe.ProbeId(), 0x80000000u);
  // One below the smallest signed 32-bit number: it is refused, and the identifier stored before
  // stays.
  EXPECT_FALSE(model.Command(u"SetSerial", u"-2147483649"));
  EXPECT_EQ(model.ProbeId(), 0x80000000u);
}

TEST_F(OnlineModel, EepromWordsReadAndWrite) {
  uint16_t word = 0;
  ASSERT_TRUE(model.Bus().ReadEepromWord(eeprom_word::FpgaBitsRev, word));
  EXPECT_EQ(word, bench.probe.config().fpgaBitsVersion);
  ASSERT_TRUE(model.Bus().WriteEepromWord(40, 0xBEEF));
  EXPECT_EQ(bench.probe.EepromWord(40), 0xBEEF);
  EXPECT_FALSE(bench.probe.EepromWriteEnabled());
  std::array<uint16_t, 3> words{};
  bench.probe.SetEepromWord(41, 0x1234);
  bench.probe.SetEepromWord(42, 0x5678);
  const uint64_t before = bench.probe.log().Count();
  ASSERT_TRUE(model.Bus().ReadEepromWords(40, words));
  // A register read makes two log entries and the command write one, so the sum is 1 + 2. It
  // equals the number of words by chance; reading word by word would need more.
  EXPECT_EQ(bench.probe.log().Count() - before, 3u) << "one command, one block read";
  EXPECT_EQ(words, (std::array<uint16_t, 3>{0xBEEF, 0x1234, 0x5678}));
  EXPECT_EQ(bench.probe.EepromWord(60), 0xFFFF);
}

// Without the ready bit the wait gives up after its time: five polls of 20 ms for 100 ms.
TEST_F(OnlineModel, EepromReadyWaitPollsEvery20Milliseconds) {
  // The write now lasts far longer than the wait of 100 ms, so the ready bit cannot appear in
  // time.
  bench.probe.config().eepromWriteMs = 1000000;
  ASSERT_TRUE(model.Bus().Write16(kModuleW, probe_reg::EepromCommand, eeprom_cmd::WriteEnable));
  ASSERT_TRUE(model.Bus().Write16(kModuleW, probe_reg::EepromCommand, eeprom_cmd::Write + 50));
  ASSERT_TRUE(model.Bus().Write16(kModuleW, probe_reg::EepromData, 1));
  const uint64_t before = bench.probe.log().Count();
  EXPECT_FALSE(model.Bus().WaitEepromReady(100));
  // 100 ms / 20 ms is five polls, and each poll is a register read of two log entries.
  EXPECT_EQ(bench.probe.log().Count() - before, 5u * 2);
  EXPECT_TRUE(model.Online());
}

TEST_F(OnlineModel, FlashIdleWaitGoesOfflineOnAFailedRead) {
  EXPECT_TRUE(model.Bus().WaitFlashIdle(200));
  bench.probe.Unplug();
  EXPECT_FALSE(model.Bus().WaitFlashIdle(200));
  EXPECT_FALSE(model.Online());
  EXPECT_EQ(bench.host.MessagesOfSeverity(2).size(), 1u);
}

TEST_F(OnlineModel, DebugPeekShowsTheValueMostSignificantFirst) {
  model.SetDebugGroup(0);
  model.SetDebugAddress(u"11");  // register 17, the probe id
  model.SetDebugLength(4);
  model.DebugPeek();
  // The identifier 123456 is 0x0001E240. The text starts with the highest byte, while the bus
  // carries the lowest first, as the pokes in the next test show.
  EXPECT_EQ(model.DebugData(), u"0001e240");
  model.SetDebugLength(3);
  const uint64_t before = bench.probe.log().Count();
  model.DebugPeek();
  EXPECT_EQ(model.DebugData(), u"");
  EXPECT_EQ(bench.probe.log().Count() - before, 2u) << "read, but not shown";
  EXPECT_FALSE(model.Bus().VerifyOff());
}

TEST_F(OnlineModel, DebugPokeWritesByLength) {
  model.SetDebugGroup(0);
  model.SetDebugAddress(u"40");  // the lane MUX register
  model.SetDebugLength(8);
  model.SetDebugData(u"0123456789abcdef");
  model.DebugPoke();
  EXPECT_EQ(bench.probe.LaneMux(), 0x0123456789ABCDEFull);
  model.SetDebugAddress(u"0x18");
  model.SetDebugLength(2);
  model.SetDebugData(u"12345");
  model.DebugPoke();
  // The address 0x18 is 24, the first byte sent. Of 12345 the low 16 bits remain, 0x2345, and go
  // out as 45 23.
  EXPECT_EQ(bench.probe.log().Entries().back().bytes, (std::vector<uint8_t>{24, 0x45, 0x23}));
  model.SetDebugLength(3);
  model.SetDebugData(u"0a0b0c");
  model.DebugPoke();
  EXPECT_EQ(bench.probe.log().Entries().back().bytes, (std::vector<uint8_t>{24, 0x0c, 0x0b, 0x0a}));
  // With length 3 the text is taken in pairs from the left, so 0a stays the highest byte and is
  // sent last.
  model.SetDebugData(u"0a0");  // short text: the missing bytes are 0, nothing read past the end
  model.DebugPoke();
  EXPECT_EQ(bench.probe.log().Entries().back().bytes, (std::vector<uint8_t>{24, 0x00, 0x00, 0x0a}));
}

TEST_F(OnlineModel, DebugAccessesNeedAModuleAndAHexadecimalAddress) {
  model.SetDebugGroup(2);  // no module on group Y
  model.SetDebugLength(1);
  model.SetDebugAddress(u"2");
  model.SetDebugData(u"old");
  const uint64_t before = bench.probe.log().Count();
  model.DebugPeek();
  EXPECT_EQ(model.DebugData(), u"");
  model.SetDebugGroup(0);
  model.SetDebugAddress(u"zz");
  model.DebugPeek();
  model.SetDebugData(u"1");
  model.DebugPoke();
  model.SetDebugAddress(u"2");
  model.SetDebugData(u"not hex");
  model.DebugPoke();
  model.SetDebugLength(-1);
  model.DebugPeek();
  // One comparison covers all five accesses: no module, a bad address for peek and for poke, bad
  // data, and a negative length.
  EXPECT_EQ(bench.probe.log().Count(), before);
}

TEST(OfflineModel, DebugAccessesUseTheConnectionOfTheGroupIndex) {
  Bench bench;
  ASSERT_TRUE(bench.model->AddConnection(kModuleX));  // offline, kept as connection 0
  bench.model->SetDebugGroup(0);
  bench.model->SetDebugAddress(u"2");
  bench.model->DebugPeek();
  // Index 0 means the first connection here, which is module X, and the peek reaches it although
  // the model is offline. No length was set, and one byte is shown.
  EXPECT_EQ(bench.model->DebugData(), u"01");  // the board revision, through module X
  EXPECT_EQ(bench.probe.log().Entries().back().module, kModuleX);
}

}  // namespace
}  // namespace model_test
