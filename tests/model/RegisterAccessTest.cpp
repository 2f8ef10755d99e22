#include <gtest/gtest.h>

#include <array>
#include <string>

#include "model/ProbeBus.h"
#include "model/ProbeRegisters.h"
#include "tests/support/ModelTestBench.h"

namespace model_test {
namespace {

// Connections without identification: the bench's module W is the primary module.
class RegisterAccess : public ::testing::Test {
 protected:
  RegisterAccess() {
    bench.model->AddConnection(kModuleW);  // offline: identification is tried, then the module kept
    bench.host.messages.clear();
    bench.probe.log().Clear();
  }
  std::string LogText() const { return TextToUtf8(bench.log.GetLogText()); }

  Bench bench;
  CvxV7108Model& model = *bench.model;
};

TEST_F(RegisterAccess, WritesSendTheRegisterThenTheBytesLeastSignificantFirst) {
  ASSERT_TRUE(model.Bus().Write16(kModuleW, 24, 0x1234));
  ASSERT_TRUE(model.Bus().Write32(kModuleW, 17, 0xA1B2C3D4));
  const auto& entries = bench.probe.log().Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].bytes, (std::vector<uint8_t>{24, 0x34, 0x12}));
  EXPECT_EQ(entries[0].address, 0x10);
  EXPECT_EQ(entries[1].bytes, (std::vector<uint8_t>{17, 0xD4, 0xC3, 0xB2, 0xA1}));
}

TEST_F(RegisterAccess, EveryReadIsAPointerWriteAndARead) {
  uint32_t id = 0;
  ASSERT_TRUE(model.Bus().Read32(kModuleW, probe_reg::ProbeId, id));
  EXPECT_EQ(id, bench.probe.config().probeId);
  const auto& entries = bench.probe.log().Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].direction, sim::Direction::Write);
  EXPECT_EQ(entries[0].bytes, (std::vector<uint8_t>{0, probe_reg::ProbeId}));
  EXPECT_EQ(entries[1].direction, sim::Direction::Read);
  EXPECT_EQ(entries[1].bytes.size(), 4u);
}

TEST_F(RegisterAccess, ModuleZeroFailsWithoutTouchingTheHost) {
  uint8_t value = 0;
  EXPECT_FALSE(model.Bus().Write8(0, 3, 1));
  EXPECT_FALSE(model.Bus().Read8(0, 3, value));
  EXPECT_FALSE(model.Bus().VerifiedWrite8(0, 3, 1));
  EXPECT_FALSE(model.Bus().ChipSelect(0));
  EXPECT_EQ(bench.probe.log().Count(), 0u);
  EXPECT_EQ(bench.probe.ChipSelects(), 0u);
}

TEST_F(RegisterAccess, ChipSelectHandsTheChipNumberAndConfiguresTheLink) {
  const uint32_t configurations = bench.probe.I2cConfigurations();
  ASSERT_TRUE(model.Bus().ChipSelect(kModuleW));
  EXPECT_EQ(bench.probe.LastChip(kModuleW), -1);
  EXPECT_EQ(bench.probe.I2cConfigurations(), configurations + 1);
  bench.probe.faults().configureI2cFails = true;
  EXPECT_FALSE(model.Bus().ChipSelect(kModuleW));
}

TEST_F(RegisterAccess, AFailedChipSelectFailsTheAccessBeforeAnyTransfer) {
  bench.probe.faults().selectChipFails = true;
  EXPECT_FALSE(model.Bus().Write8(kModuleW, 3, 0));
  EXPECT_EQ(bench.probe.log().Count(), 0u);
}

TEST_F(RegisterAccess, VerifiedWriteComparesTheReadBackUnlessVerifyIsOff) {
  EXPECT_TRUE(model.Bus().VerifiedWrite8(kModuleW, probe_reg::RefClkOutSelect, 2));
  bench.probe.faults().readBackXor[probe_reg::RefClkOutSelect] = 0x01;
  EXPECT_FALSE(model.Bus().VerifiedWrite8(kModuleW, probe_reg::RefClkOutSelect, 2));
  model.SetVerifyOff(true);
  bench.probe.log().Clear();
  EXPECT_TRUE(model.Bus().VerifiedWrite8(kModuleW, probe_reg::RefClkOutSelect, 2));
  EXPECT_EQ(bench.probe.log().Count(), 1u);  // no read-back
}

TEST_F(RegisterAccess, VerifiedWrite64ReadsBackAllEightBytes) {
  ASSERT_TRUE(model.Bus().VerifiedWrite64(kModuleW, probe_reg::LaneMux, 0x0123456789ABCDEFull));
  EXPECT_EQ(bench.probe.LaneMux(), 0x0123456789ABCDEFull);
  EXPECT_EQ(bench.probe.log().Entries().back().bytes.size(), 8u);
}

struct TraceCase {
  std::vector<uint8_t> data;
  const char* poke;
  const char* peek;
};

// One trace line per access; values most significant byte first, no blank between bytes.
TEST_F(RegisterAccess, TraceLinesShowTheValueMostSignificantFirst) {
  const TraceCase cases[] = {
      {{0xAB}, "Poke 18 ab", "Peek 18\r\n@  = ab"},
      {{0x34, 0x12}, "Poke 18 1234", "Peek 18\r\n@  = 1234"},
      {{0x01, 0x02, 0x03}, "Poke 18 030201", "Peek 18\r\n@  = 030201"},
      {{0x04, 0x03, 0x02, 0x01}, "Poke 18 01020304", "Peek 18\r\n@  = 01020304"},
      {{8, 7, 6, 5, 4, 3, 2, 1}, "Poke 18 0102030405060708", "Peek 18\r\n@  = 0102030405060708"},
  };
  model.SetLogEnabled(true);
  for (const TraceCase& c : cases) {
    SCOPED_TRACE(c.poke);
    const std::string before = LogText();
    ASSERT_TRUE(model.Bus().RawWrite(kModuleW, 24, c.data));
    std::vector<uint8_t> buffer(c.data.size());
    ASSERT_TRUE(model.Bus().RawRead(kModuleW, 24, buffer));
    const std::string added = LogText().substr(before.size());
    EXPECT_NE(added.find(std::string(c.poke) + "\n"), std::string::npos) << added;
    EXPECT_NE(added.find(std::string(c.peek) + "\n"), std::string::npos) << added;
    EXPECT_EQ(added.find("Peek 00"), std::string::npos);
    EXPECT_EQ(added.find("Poke 00"), std::string::npos) << "the pointer write is never traced";
  }
}

TEST_F(RegisterAccess, GroupAndLengthLinesOnlyWhenTheyChange) {
  // Module W is attached to group 0 once the model has identified it.
  bench.model->FindProbe();
  ASSERT_TRUE(model.Online());
  CvxTamberLog fresh;
  model.SetLog(&fresh);
  model.SetLogEnabled(true);
  ASSERT_TRUE(model.Bus().Write16(kModuleW, 24, 12));
  ASSERT_TRUE(model.Bus().Write16(kModuleW, 24, 13));
  ASSERT_TRUE(model.Bus().Write8(kModuleW, 34, 0));
  EXPECT_EQ(TextToUtf8(fresh.GetLogText()),
            "\r\nGroup 0\n\r\nLength 2\nPoke 18 000c\nPoke 18 000d\n\r\nLength 1\nPoke 22 00\n");
  model.SetLog(&bench.log);
}

// A module outside the groups prints no line but still counts as the last one logged.
TEST_F(RegisterAccess, EveryChangeOfModulePrintsTheGroupOfTheNewOne) {
  ASSERT_TRUE(model.AddConnection(kModuleX));  // finds the probe through W, then adds X
  ASSERT_TRUE(model.Online());
  CvxTamberLog fresh;
  model.SetLog(&fresh);
  model.SetLogEnabled(true);
  for (int32_t module : {kModuleW, kModuleX, kModuleX, kModuleW, kModuleFifth, kModuleW}) {
    ASSERT_TRUE(model.Bus().Write8(module, 34, 0));
  }
  EXPECT_EQ(TextToUtf8(fresh.GetLogText()),
            "\r\nGroup 0\n\r\nLength 1\nPoke 22 00\n"
            "\r\nGroup 1\nPoke 22 00\nPoke 22 00\n"
            "\r\nGroup 0\nPoke 22 00\n"
            "Poke 22 00\n"
            "\r\nGroup 0\nPoke 22 00\n");
  model.SetLog(&bench.log);
}

TEST_F(RegisterAccess, AModuleOutsideTheGroupsPrintsNoGroupLine) {
  CvxTamberLog fresh;
  model.SetLog(&fresh);
  model.SetLogEnabled(true);
  ASSERT_TRUE(model.Bus().Write8(kModuleW, 34, 1));  // offline: no group modules
  EXPECT_EQ(TextToUtf8(fresh.GetLogText()), "\r\nLength 1\nPoke 22 01\n");
  model.SetLog(&bench.log);
}

TEST_F(RegisterAccess, FailedTransfersAddTheirFailureLine) {
  CvxTamberLog fresh;
  model.SetLog(&fresh);
  model.SetLogEnabled(true);
  bench.probe.FailNthTransfer(1);
  EXPECT_FALSE(model.Bus().Write8(kModuleW, 34, 1));
  bench.probe.FailNthTransfer(2);  // the read after the pointer write
  uint8_t value = 0;
  EXPECT_FALSE(model.Bus().Read8(kModuleW, 2, value));
  const std::string text = TextToUtf8(fresh.GetLogText());
  const std::string written = "\r\nLength 1\nPoke 22 01\n@>> I2C Write FAILED! <<\n";
  ASSERT_EQ(text.substr(0, written.size()), written);
  // The read line shows whatever the host left in the buffer, then the failure.
  EXPECT_EQ(text.substr(written.size(), 14), "Peek 02\r\n@  = ");
  EXPECT_EQ(text.substr(text.size() - 25), "\n@>> I2C Read FAILED! <<\n");
  model.SetLog(&bench.log);
}

TEST_F(RegisterAccess, AFailedPointerWriteFailsTheReadWithoutReading) {
  bench.probe.FailNthTransfer(1);
  uint8_t value = 0;
  EXPECT_FALSE(model.Bus().Read8(kModuleW, 2, value));
  EXPECT_EQ(bench.probe.log().Count(), 1u);
}

TEST_F(RegisterAccess, NoTraceWithoutLogEnabledOrWithoutLog) {
  ASSERT_TRUE(model.Bus().Write8(kModuleW, 34, 1));
  EXPECT_EQ(LogText(), "");
  model.SetLog(nullptr);
  model.SetLogEnabled(true);
  EXPECT_TRUE(model.Bus().Write8(kModuleW, 34, 1));
  model.SetLog(&bench.log);
}

}  // namespace
}  // namespace model_test
