// The probe failing at every transfer of a bring-up, a setup apply, an FPGA update and a
// stimulus load, once (transient) or from there on (permanent), through the real plug-in.
// For each: every call answers, the host sees no contract fault, the add-in ends online
// with the probe as a clean run leaves it or offline with its one offline message, and
// unplug -> replug -> "FindProbe" brings back the clean run's probe state.
//
// Named exceptions: NotYetOnline (kTypeRead), the one case that ends offline without a
// message; FlashLeftErased, an update stopped after the erase, which leaves the probe
// without bits to load, so it is found again only after the update is run once more.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/AddInsTree.h"
#include "tests/support/ProbeRig.h"
#include "tests/support/PropertiesText.h"

namespace e2e_model {
namespace {

using addins_test::AddInsTree;
using properties_text::WithMode;

// Everything the add-in programs into the probe: the register file (but the flash
// registers and the EEPROM data register, which only the update writes), the DACs, the
// recognizer images, the SerDes words, the stimulus memories and the loaded image.
struct ProbeState {
  std::map<int, std::vector<uint8_t>> registers;
  std::array<uint8_t, 32> dacs{};
  std::vector<std::vector<uint8_t>> recognizers;
  std::vector<uint16_t> serdes;
  std::vector<std::vector<uint8_t>> stimulus;
  std::vector<uint16_t> stimulusLast;
  uint8_t image = 0;
  bool operator==(const ProbeState&) const = default;
};

constexpr uint8_t kFlashControl = 5, kEepromData = 14, kFlashRecord = 18;

ProbeState StateOf(const sim::SimProbe& probe) {
  ProbeState state;
  for (int reg = 0; reg < 256; ++reg) {
    if (reg == kFlashControl || reg == kEepromData || reg == kFlashRecord) continue;
    state.registers[reg] = probe.StoredBytes(static_cast<uint8_t>(reg));
  }
  for (uint8_t dac = 0; dac < state.dacs.size(); ++dac) state.dacs[dac] = probe.Dac(dac);
  for (int group = 0; group < 4; ++group)
    for (int recognizer = 0; recognizer < 4; ++recognizer)
      state.recognizers.push_back(probe.RecognizerImage(group, recognizer));
  for (int channel = 0; channel < 4; ++channel)
    for (int page = 0; page < 5; ++page)
      for (int reg = 0; reg < 16; ++reg) state.serdes.push_back(probe.SerdesWord(channel, page, reg));
  for (int lane = 0; lane < 16; ++lane) {
    state.stimulus.push_back(probe.StimulusMemory(lane));
    state.stimulusLast.push_back(probe.StimulusLastIndex(lane));
  }
  state.image = probe.LoadedImage();
  return state;
}

// The differing parts, for the failure message.
std::string Differences(const ProbeState& a, const ProbeState& b) {
  std::string text;
  for (const auto& [reg, bytes] : a.registers)
    if (b.registers.at(reg) != bytes) text += " register " + std::to_string(reg);
  if (a.dacs != b.dacs) text += " DACs";
  if (a.recognizers != b.recognizers) text += " recognizers";
  if (a.serdes != b.serdes) text += " SerDes";
  if (a.stimulus != b.stimulus || a.stimulusLast != b.stimulusLast) text += " stimulus";
  if (a.image != b.image) text += " image";
  return text;
}

// A stimulus file for every lane mode: four symbol times on sixteen lanes.
void WriteStimulusFiles(const AddInsTree& tree) {
  std::string text = "# test stimulus\r\n";
  for (const char* line : {"COM", "PHY", "SKP", "4A"}) {
    for (int lane = 0; lane < 16; ++lane) text += std::string(lane ? " " : "") + line;
    text += "\r\n";
  }
  for (const char* mode : {"x1", "x2", "x4", "x8", "x12", "x16"})
    AddInsTree::Write(tree.Stimulus() / (std::string(mode) + "StimData.txt"), text);
}

using Outcome = sim::AddInInstance::Outcome;

struct Operation {
  const char* name;
  bool bringUp;  // the operation is the Initialize itself
  std::function<Outcome(Rig&)> run;
  std::vector<uint64_t> silentOffline;  // transfers whose failure ends offline without a message
  bool leavesFlashErased = false;       // a failure can leave the flash without bits
};

void PrintTo(const Operation& operation, std::ostream* out) { *out << operation.name; }

// NotYetOnline: the pointer write and the read of the type register, the first transfers
// of a bring-up. Until the type answers the model was never online, so it has nothing to
// switch off and nothing to say.
const std::vector<uint64_t> kTypeRead = {1, 2};

std::string Properties(Rig& rig) { return TextToUtf8(rig.Answer(u"GetProperties")); }

const Operation kOperations[] = {
    {"BringUp", true, [](Rig& rig) { return rig.instance->Initialize(kModuleW); }, kTypeRead, false},
    {"SetPropertiesApply",
     false,
     [](Rig& rig) {
       return rig.instance->SetProperties(
           Utf8ToText(WithMode(WithMode(Properties(rig), "ScrambleMode", 0), "PhysMode", 1)));
     },
     {},
     false},
    {"FpgaUpdate",
     false,
     [](Rig& rig) { return rig.instance->ExecuteCommand(u"UpdateFpga", u"V7108_8109.ver"); },
     {},
     true},
    {"StimulusLoad",
     false,
     [](Rig& rig) {
       return rig.instance->SetProperties(Utf8ToText(WithMode(Properties(rig), "StimOutMode", 1)));
     },
     {},
     false},
};

struct FaultKind {
  const char* name;
  void (sim::SimProbe::*arm)(uint64_t);
};

void PrintTo(const FaultKind& kind, std::ostream* out) { *out << kind.name; }

const FaultKind kKinds[] = {{"Transient", &sim::SimProbe::FailNthTransfer},
                            {"Permanent", &sim::SimProbe::FailFromNthTransfer}};

sim::ProbeConfig FaultRigConfig() {
  sim::ProbeConfig config = RigConfig();
  config.flashEraseMs = 0;
  return config;
}

class FaultInjection : public ::testing::TestWithParam<std::tuple<Operation, FaultKind>> {
 protected:
  static void SetUpTestSuite() {
    tree = new AddInsTree();
    tree->WriteVersion("V7108_8109.ver", "V7108 81.9", "V7108_8109.hex");
    AddInsTree::Write(tree->Fpga() / "V7108_8109.hex", addins_test::BitsFile(2));
    WriteStimulusFiles(*tree);
  }
  static void TearDownTestSuite() {
    delete tree;
    tree = nullptr;
  }

  // A rig ready for the operation: initialized unless the operation is the bring-up.
  static void Prepare(Rig& rig, const Operation& operation) {
    if (!operation.bringUp) {
      ASSERT_TRUE(rig.instance->Initialize(kModuleW).Ok());
    }
    rig.host.Record().Clear();
  }
  static void Recover(Rig& rig) {
    rig.probe.ClearFaults();
    rig.probe.Unplug();
    rig.probe.Replug();
    EXPECT_TRUE(rig.instance->ExecuteCommand(u"FindProbe", u"").Ok());
  }

  static AddInsTree* tree;
};

AddInsTree* FaultInjection::tree = nullptr;

TEST_P(FaultInjection, EveryTransferAnswersAndRecovers) {
  const auto& [operation, kind] = GetParam();
  uint64_t transfers = 0;
  ProbeState recovered;
  {
    Rig rig{FaultRigConfig()};
    Prepare(rig, operation);
    const uint64_t before = rig.probe.log().Count();
    ASSERT_TRUE(operation.run(rig).Ok());
    transfers = rig.probe.log().Count() - before;
    Recover(rig);
    recovered = StateOf(rig.probe);
  }
  ASSERT_GT(transfers, 0u);
  const std::string offline = std::string(kOfflineIntro) + kCommunicationError;
  std::vector<uint64_t> silent;
  for (uint64_t n = 1; n <= transfers; ++n) {
    SCOPED_TRACE("transfer " + std::to_string(n) + " of " + std::to_string(transfers));
    Rig rig{FaultRigConfig()};
    Prepare(rig, operation);
    (rig.probe.*kind.arm)(n);
    const Outcome outcome = operation.run(rig);
    EXPECT_TRUE(SUCCEEDED(outcome.hr));
    EXPECT_TRUE(outcome.result == 0 || outcome.result == 1) << outcome.result;
    EXPECT_TRUE(rig.host.Record().Violations().empty());
    int warnings = 0;
    for (const sim::Message& message : rig.host.Record().Messages()) {
      if (message.severity != 2) continue;
      ++warnings;
      EXPECT_EQ(TextToUtf8(message.text), offline);
    }
    if (rig.Answer(u"GetSerial") != u"0") {
      EXPECT_LE(warnings, 1);
      EXPECT_EQ(rig.Answer(u"GetSerial"), u"123456");
      EXPECT_EQ(rig.Labels(kModuleW), PodNumbers(1, 4));
    } else {
      if (operation.bringUp) {
        EXPECT_EQ(rig.Labels(kModuleW), std::vector<VxString>(4, u"Offline"));
      }
      if (warnings == 0) silent.push_back(n);
      EXPECT_LE(warnings, 1);
    }
    Recover(rig);
    if (!rig.probe.FlashHoldsBits()) {
      // FlashLeftErased: the probe has no bits to load until an update succeeds.
      EXPECT_TRUE(operation.leavesFlashErased);
      EXPECT_EQ(rig.Answer(u"GetSerial"), u"0");
      EXPECT_TRUE(operation.run(rig).Ok());
      Recover(rig);
    }
    EXPECT_EQ(rig.Answer(u"GetSerial"), u"123456");
    EXPECT_EQ(rig.Labels(kModuleW), PodNumbers(1, 4));
    const ProbeState state = StateOf(rig.probe);
    EXPECT_TRUE(state == recovered) << Differences(state, recovered);
    EXPECT_TRUE(rig.host.Record().Violations().empty());
  }
  EXPECT_EQ(silent, operation.silentOffline);
}

INSTANTIATE_TEST_SUITE_P(Transfers, FaultInjection,
                         ::testing::Combine(::testing::ValuesIn(kOperations), ::testing::ValuesIn(kKinds)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace e2e_model
