// The probe's protocol decoder (decoders/v7108, laid out in the build tree) stacked on
// sigrok's I2C decoder, run by sigrok-cli on captures of the simulated system: its register
// row must be the probe's own log of register accesses, one by one, and its operation row the
// operations the model's steps make in each session, in order, nothing missing and nothing
// extra.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "sim/capture/CaptureFile.h"
#include "tests/support/DemoTraffic.h"
#include "tests/support/PropertiesText.h"
#include "tests/support/SigrokCli.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestRegistry.h"

namespace fs = std::filesystem;

namespace {

using Ops = std::vector<std::string>;

// --- The operations the model's steps make ------------------------------------------

void Append(Ops& ops, const Ops& more) { ops.insert(ops.end(), more.begin(), more.end()); }

// Identify: probe type, id and group; with the apply flag the identity words and the cable
// query come before the protocol check.
Ops Identification(bool apply) {
  return apply ? Ops{"Identify", "Identity", "Cable query", "FPGA protocol check"}
               : Ops{"Identify", "FPGA protocol check"};
}

constexpr int kStimulusOff = -1;

// ApplySetup in acquisition mode: the image load (with the identity read after it) when the
// image changes, then the steps in their fixed order; with Stimulus Out on, the stimulus
// memory cleared and each lane loaded.
Ops ApplySetup(bool imageLoad, int stimulusLanes = kStimulusOff) {
  Ops ops;
  if (imageLoad) Append(ops, {"FPGA image load", "Identity"});
  Append(ops, {"DAC table", "Reference clock output", "Reference clocks", "Capture reset", "SerDes setup",
               "Data mode", "Scrambling", "Acquisition mode", "Lane MUX", "Lane enables", "Lane inversion",
               "Recognizer images", "Trigger routing"});
  if (stimulusLanes != kStimulusOff) {
    ops.push_back("Stimulus clear");
    ops.insert(ops.end(), static_cast<size_t>(stimulusLanes), "Stimulus lane");
  }
  ops.push_back("Setup done");
  return ops;
}

// ApplySetup in built-in self test mode: the SerDes setup with its self test block, and no
// lane enables.
Ops ApplySelfTestSetup(bool imageLoad) {
  Ops ops = ApplySetup(imageLoad);
  ops.erase(std::find(ops.begin(), ops.end(), "Lane enables"));
  return ops;
}

// SetProperties: the setup re-sent with a forced apply, then the cable check's query and an
// unforced apply.
Ops SetProperties(int stimulusLanes = kStimulusOff) {
  Ops ops = ApplySetup(true, stimulusLanes);
  ops.push_back("Cable query");
  Append(ops, ApplySetup(false, stimulusLanes));
  return ops;
}

// UpdateFpga: erase, write and verify passes, the version word written and read back, then
// the unforced apply, which loads the image again.
Ops UpdateFpga() {
  Ops ops{"Flash erase", "Flash write pass", "Flash verify pass", "EEPROM write", "EEPROM read"};
  Append(ops, ApplySetup(true));
  return ops;
}

enum class Session { Demo, FpgaUpdate, Unplugged, BoardRev0, SelfTest };

constexpr int kAllLanes = 16;

Ops ExpectedOperations(Session session) {
  Ops ops = Identification(true);
  Append(ops, ApplySetup(true));
  switch (session) {
    case Session::Demo:
      for (int added = 0; added < 3; ++added) {
        Append(ops, Identification(false));
        Append(ops, ApplySetup(false));
      }
      for (int change = 0; change < 4; ++change) Append(ops, SetProperties());  // 4x, four groups, MUX, event
      Append(ops, UpdateFpga());
      Append(ops, SetProperties(kAllLanes));
      break;
    case Session::FpgaUpdate:
      Append(ops, UpdateFpga());
      break;
    case Session::Unplugged:
      // The first FindProbe meets the unplugged probe: nothing but unanswered transfers.
      Append(ops, Identification(true));
      Append(ops, ApplySetup(true));
      break;
    case Session::BoardRev0:
      break;
    case Session::SelfTest:
      Append(ops, ApplySelfTestSetup(true));
      ops.push_back("Cable query");
      Append(ops, ApplySelfTestSetup(false));
      ops.push_back("Self test counters");
      break;
  }
  return ops;
}

// --- The sessions --------------------------------------------------------------------

sim::ProbeConfig ConfigOf(Session session) {
  sim::ProbeConfig config = demo_traffic::DemoProbeConfig();
  if (session == Session::BoardRev0) config.boardRev = 0;
  return config;
}

sim::TransferLog Run(Session session) {
  sim_system::SimulatedSystem system(ConfigOf(session));
  std::string error;
  if (!system.CreateInstance(error)) {
    ADD_FAILURE() << error;
    return {};
  }
  sim::AddInInstance& instance = *system.instance;
  switch (session) {
    case Session::Demo:
      EXPECT_TRUE(demo_traffic::RunDemoSteps(system, VX_SHIPPED_ADDINS, error)) << error;
      break;
    case Session::FpgaUpdate: {
      TestRegistry registry(demo_traffic::InstallRegistry(VX_SHIPPED_ADDINS));
      EXPECT_TRUE(instance.Initialize(sim_system::kModuleW).Ok());
      EXPECT_TRUE(instance.ExecuteCommand(u"UpdateFpga", demo_traffic::kNewestFpgaVersion).Ok());
      break;
    }
    case Session::Unplugged:
      EXPECT_TRUE(instance.Initialize(sim_system::kModuleW).Ok());
      system.probe.Unplug();
      instance.ExecuteCommand(u"FindProbe", u"");
      system.probe.Replug();
      EXPECT_TRUE(instance.ExecuteCommand(u"FindProbe", u"").Ok());
      break;
    case Session::SelfTest: {
      EXPECT_TRUE(instance.Initialize(sim_system::kModuleW).Ok());
      const std::string properties = TextToUtf8(instance.Query(u"GetAllSetup").answer);
      EXPECT_TRUE(
          instance.SetProperties(Utf8ToText(properties_text::WithMode(properties, "AcqMode", 4))).Ok());
      EXPECT_TRUE(instance.Query(u"ReadBistCounters").Ok());
      break;
    }
    case Session::BoardRev0: {
      // 12x on group W over lanes E to Q: all five exchanged lanes (9, 11, 12, 14, 15) among them.
      EXPECT_TRUE(instance.Initialize(sim_system::kModuleW).Ok());
      const std::string properties = TextToUtf8(instance.Query(u"GetAllSetup").answer);
      EXPECT_TRUE(instance
                      .SetProperties(Utf8ToText(
                          demo_traffic::WithMuxValue(properties, 0, "4 5 6 7 8 9 A B C D E F FF FF FF FF")))
                      .Ok());
      break;
    }
  }
  return system.probe.log();
}

const sim::TransferLog& LogOf(Session session) {
  static std::map<Session, sim::TransferLog> logs;
  auto found = logs.find(session);
  if (found == logs.end()) found = logs.emplace(session, Run(session)).first;
  return found->second;
}

// --- What the decoder shows ----------------------------------------------------------

std::vector<std::string> Lines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    constexpr char kPrefix[] = "v7108-1: ";
    if (line.rfind(kPrefix, 0) == 0)
      lines.push_back(line.substr(sizeof kPrefix - 1));
    else if (!line.empty())
      lines.push_back("unexpected: " + line);
  }
  return lines;
}

std::string Hex(const std::vector<uint8_t>& bytes, bool mostSignificantFirst) {
  std::string text;
  char digits[3];
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(digits, sizeof digits, "%02X", bytes[mostSignificantFirst ? bytes.size() - 1 - i : i]);
    text += digits;
  }
  return text;
}

// "W 19 2580", "R 0 02": direction, register, value most significant byte first (up to eight
// bytes) or the block's bytes in bus order.
std::string Expected(const sim::RegisterAccess& access) {
  const bool read = access.direction == sim::Direction::Read;
  return std::string(read ? "R " : "W ") + std::to_string(access.reg) + " " +
         Hex(access.data, access.data.size() <= 8);
}

// The decoder's register line in the form of Expected: "Write DAC (19): 0x2580 (DAC 0x25 = 128)",
// "Write FPGA record (18), 21 bytes: 1000...".
std::string Canonical(const std::string& line) {
  const bool read = line.rfind("Read ", 0) == 0;
  if (!read && line.rfind("Write ", 0) != 0) return "unexpected: " + line;
  const size_t open = line.find(" (");
  const size_t close = line.find(')', open);
  if (open == std::string::npos || close == std::string::npos) return "unexpected: " + line;
  std::string text = std::string(read ? "R " : "W ") + line.substr(open + 2, close - open - 2) + " ";
  std::string rest = line.substr(close + 1);
  if (rest.rfind(": 0x", 0) == 0) {
    rest = rest.substr(4);
  } else {
    const size_t colon = rest.find(": ");
    if (rest.rfind(", ", 0) != 0 || colon == std::string::npos) return "unexpected: " + line;
    rest = rest.substr(colon + 2);
  }
  return text + rest.substr(0, rest.find(' '));
}

// The rows of one decode: "registers", "operations" (the long text's name before its colon)
// and "warnings".
struct Decoded {
  std::vector<std::string> registers, operations, operationTexts, warnings;
};

bool Decode(const fs::path& file, const std::string& options, Decoded& decoded, std::string& error) {
  const std::string input = sigrok_cli::InputFormatOf(file) + " -i '" + file.string() +
                            "' -P i2c:scl=SCL:sda=SDA,v7108" + options + " -A v7108=";
  std::string output;
  if (!sigrok_cli::Run(input + "register-write:register-read", output, error, VX_DECODERS_DIR)) return false;
  for (const std::string& line : Lines(output)) decoded.registers.push_back(Canonical(line));
  if (!sigrok_cli::Run(input + "operation", output, error, VX_DECODERS_DIR)) return false;
  for (const std::string& line : Lines(output)) {
    decoded.operationTexts.push_back(line);
    decoded.operations.push_back(line.substr(0, line.find(':')));
  }
  if (!sigrok_cli::Run(input + "warning", output, error, VX_DECODERS_DIR)) return false;
  decoded.warnings = Lines(output);
  return true;
}

class DecoderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sigrok_cli::Installed()) << "sigrok-cli is not installed (Debian packages sigrok-cli and "
                                            "libsigrokdecode4; scripts/setup.sh installs them)";
    ASSERT_FALSE(folder_.path().empty()) << "no temporary folder";
    dir_ = folder_.path();
  }

  fs::path Save(const sim::TransferLog& log, const std::string& name) {
    const fs::path file = dir_ / name;
    std::string error;
    EXPECT_TRUE(sim::SaveCapture(log, file, sim::CaptureOptions{}, error)) << error;
    return file;
  }

  TemporaryFolder folder_{"vx-v7108-decoder"};
  fs::path dir_;
};

struct SessionCase {
  const char* name;
  Session session;
  const char* extension;
};

constexpr SessionCase kSessions[] = {
    {"DemoVcd", Session::Demo, ".vcd"},
    {"DemoSigrokSession", Session::Demo, ".sr"},
    {"FpgaUpdateVcd", Session::FpgaUpdate, ".vcd"},
    {"FpgaUpdateSigrokSession", Session::FpgaUpdate, ".sr"},
    {"UnpluggedVcd", Session::Unplugged, ".vcd"},
    {"UnpluggedSigrokSession", Session::Unplugged, ".sr"},
    {"SelfTestVcd", Session::SelfTest, ".vcd"},
};

void PrintTo(const SessionCase& session, std::ostream* out) { *out << session.name; }

class DecoderSessionTest : public DecoderTest, public ::testing::WithParamInterface<SessionCase> {};

TEST_P(DecoderSessionTest, ShowsTheLogsAccessesAndTheModelsOperations) {
  const sim::TransferLog& log = LogOf(GetParam().session);
  ASSERT_EQ(log.Entries().size(), log.Count()) << "the whole session is in the log";
  Decoded decoded;
  std::string error;
  ASSERT_TRUE(Decode(Save(log, std::string("capture") + GetParam().extension), "", decoded, error)) << error;

  std::vector<std::string> expected;
  for (const sim::RegisterAccess& access : log.Accesses())
    if (access.ok) expected.push_back(Expected(access));
  const size_t common = std::min(expected.size(), decoded.registers.size());
  for (size_t i = 0; i < common; ++i)
    ASSERT_EQ(decoded.registers[i], expected[i]) << "register access " << i + 1;
  EXPECT_EQ(decoded.registers.size(), expected.size()) << "nothing missing, nothing extra";

  const Ops operations = ExpectedOperations(GetParam().session);
  const auto [decodedAt, expectedAt] = std::mismatch(decoded.operations.begin(), decoded.operations.end(),
                                                     operations.begin(), operations.end());
  if (decodedAt != decoded.operations.end() || expectedAt != operations.end()) {
    const size_t at = static_cast<size_t>(decodedAt - decoded.operations.begin());
    std::string context;
    for (size_t i = at > 3 ? at - 3 : 0; i < std::min(at + 4, decoded.operationTexts.size()); ++i)
      context += "\n  " + std::to_string(i + 1) + ": " + decoded.operationTexts[i];
    ADD_FAILURE() << "operation " << at + 1 << " of " << decoded.operations.size() << " decoded, "
                  << operations.size() << " expected: expected "
                  << (expectedAt != operations.end() ? *expectedAt : "the end")
                  << "; decoded around it:" << context;
  }

  std::vector<std::string> warnings;
  for (uint64_t i = 0; i < log.FailedCount(); ++i)
    warnings.push_back("Not acknowledged: write of address 0x10");  // each a pointer or register write
  EXPECT_EQ(decoded.warnings, warnings);
  if (GetParam().session == Session::Unplugged) {
    EXPECT_GT(log.FailedCount(), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Sessions, DecoderSessionTest, ::testing::ValuesIn(kSessions),
                         [](const auto& info) { return std::string(info.param.name); });

// The operations' texts carry what they did: the identity read, the flash records and the
// stimulus lanes with their sizes.
TEST_F(DecoderTest, OperationsSayWhatTheyDid) {
  Decoded decoded;
  std::string error;
  ASSERT_TRUE(Decode(Save(LogOf(Session::Demo), "demo.sr"), "", decoded, error)) << error;
  const std::string all = [&] {
    std::string text;
    for (const std::string& line : decoded.operationTexts) text += line + "\n";
    return text;
  }();
  // The demo loads each group's four lanes of its own in group order: A to Q, twice (the
  // forced apply and the cable check's).
  std::string lanes;
  for (const std::string& line : decoded.operationTexts)
    if (line.rfind("Stimulus lane: lane ", 0) == 0)
      lanes += line.substr(sizeof "Stimulus lane: lane " - 1, 1);
  EXPECT_EQ(lanes, "ABCDEFGHIJKLMNPQABCDEFGHIJKLMNPQ");
  for (const char* text :
       {"Identify: probe type 2, probe id 0x", "group W", "group Z", "Identity: board revision 1",
        "Cable query: cable 6 (V7131A Midbus Compression Cable)", "FPGA protocol check: protocol 2",
        "FPGA image load: image 2, loaded", "EEPROM write: word 2 = 0x0107 (FPGA bits 1.07)",
        "Flash verify pass: ", "Stimulus lane: lane Q, ", "Trigger routing: 0x",
        "Setup done: stimulus output on"})
    EXPECT_NE(all.find(text), std::string::npos) << text << "\n" << all.substr(0, 4000);
}

// The self test counters read back as each physical lane's five counters.
TEST_F(DecoderTest, TheSelfTestCountersShowEveryLanesFiveCounters) {
  Decoded decoded;
  std::string error;
  ASSERT_TRUE(Decode(Save(LogOf(Session::SelfTest), "selftest.sr"), "", decoded, error)) << error;
  ASSERT_FALSE(decoded.operationTexts.empty());
  const std::string& counters = decoded.operationTexts.back();
  ASSERT_EQ(counters.rfind("Self test counters: ", 0), 0u) << counters;
  std::vector<std::string> lanes;
  std::istringstream in(counters.substr(sizeof "Self test counters: " - 1));
  for (std::string lane; std::getline(in, lane, ';');)
    lanes.push_back(lane.substr(lane.find_first_not_of(' ')));
  ASSERT_EQ(lanes.size(), 16u) << counters;
  const std::string names = "ABCDEFGHIJKLMNPQ";
  for (size_t lane = 0; lane < lanes.size(); ++lane) {
    SCOPED_TRACE(lanes[lane]);
    EXPECT_EQ(lanes[lane][0], names[lane]);
    for (const char* counter : {" cycles ", " errors ", " 8B/10B ", " disparity ", " FIFO "})
      EXPECT_NE(lanes[lane].find(counter), std::string::npos) << counter;
  }
}

// A revision 0 board wires five multiplexer inputs differently; the decoder reads the revision
// from the identification and undoes the exchange, unless the option says otherwise.
TEST_F(DecoderTest, TheLaneMuxFollowsTheBoardRevision) {
  const fs::path file = Save(LogOf(Session::BoardRev0), "rev0.vcd");
  std::string error;
  Decoded fromCapture, rev0, rev1;
  ASSERT_TRUE(Decode(file, "", fromCapture, error)) << error;
  ASSERT_TRUE(Decode(file, ":board_rev=0", rev0, error)) << error;
  ASSERT_TRUE(Decode(file, ":board_rev=1", rev1, error)) << error;
  auto muxLanes = [](const Decoded& decoded) {  // the last one written
    std::string lanes;
    for (const std::string& text : decoded.operationTexts)
      if (text.rfind("Lane MUX: fields 0-15 ", 0) == 0)
        lanes = text.substr(sizeof "Lane MUX: fields 0-15 " - 1);
    return lanes;
  };
  ASSERT_FALSE(muxLanes(rev1).empty());
  EXPECT_EQ(muxLanes(fromCapture), muxLanes(rev0));
  // Lane 9 (J) is written with the code of 12 (M), 12 with 9, 11 (L) with 14 (P), 14 with 15
  // (Q), 15 with 11.
  const std::map<char, char> exchange{{'M', 'J'}, {'J', 'M'}, {'P', 'L'}, {'Q', 'P'}, {'L', 'Q'}};
  std::string undone = muxLanes(rev1);
  for (char& lane : undone)
    if (auto found = exchange.find(lane); found != exchange.end()) lane = found->second;
  EXPECT_EQ(muxLanes(rev0), undone);
  EXPECT_NE(muxLanes(rev0), muxLanes(rev1)) << "the 12x lanes use the exchanged high lanes";
}

// A capture that ends in the middle of a transfer decodes without an error: what came
// before is shown, the cut transfer is not.
TEST_F(DecoderTest, ACaptureCutInATransferDecodes) {
  const fs::path whole = Save(LogOf(Session::FpgaUpdate), "whole.vcd");
  std::ifstream in(whole, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Cut at a time step about halfway through: inside some transfer's bits.
  const size_t cut = text.find("\n#", text.size() / 2);
  ASSERT_NE(cut, std::string::npos);
  const fs::path part = dir_ / "cut.vcd";
  std::ofstream(part, std::ios::binary) << text.substr(0, cut + 1);
  Decoded decoded;
  std::string error;
  ASSERT_TRUE(Decode(part, "", decoded, error)) << error;
  std::vector<std::string> expected;
  for (const sim::RegisterAccess& access : LogOf(Session::FpgaUpdate).Accesses())
    expected.push_back(Expected(access));
  ASSERT_GT(decoded.registers.size(), 100u);
  ASSERT_LT(decoded.registers.size(), expected.size());
  for (size_t i = 0; i < decoded.registers.size(); ++i) ASSERT_EQ(decoded.registers[i], expected[i]) << i;
  for (const std::string& line : decoded.operationTexts)
    EXPECT_EQ(line.find("unexpected"), std::string::npos) << line;
}

}  // namespace

namespace {

// A log of the decoder's own making: transfers that no session of the model makes.
class HandMadeLog {
 public:
  void Write(std::vector<uint8_t> bytes, bool ok = true) { Add(sim::Direction::Write, std::move(bytes), ok); }
  void Read(std::vector<uint8_t> bytes) { Add(sim::Direction::Read, std::move(bytes), true); }
  void Peek(uint8_t reg, std::vector<uint8_t> bytes) {
    Write({0, reg});
    Read(std::move(bytes));
  }
  const sim::TransferLog& log() const { return log_; }

 private:
  void Add(sim::Direction direction, std::vector<uint8_t> bytes, bool ok) {
    sim::Transfer transfer;
    transfer.module = sim_system::kModuleW;
    transfer.direction = direction;
    transfer.address = 0x10;
    transfer.bytes = std::move(bytes);
    transfer.ok = ok;
    transfer.microseconds = microseconds_ += 1000;
    log_.Record(std::move(transfer));
  }
  sim::TransferLog log_;
  uint64_t microseconds_ = 0;
};

TEST_F(DecoderTest, WarnsOfWhatIsNotTheProbesProtocol) {
  HandMadeLog made;
  made.Write({200, 0x01});            // no such register
  made.Peek(0, {0x02});               // Identify begins: the probe type,
  made.Peek(17, {0x40, 0xE2, 1, 0});  // the probe id,
  made.Write({0, 1}, false);          // and the group's pointer write goes unanswered
  made.Read({0x05});                  // a read with no pointer write before it
  made.Write({6, 1});                 // a verified write
  made.Peek(6, {2});                  // that reads back differently
  made.Write({0, 21});                // a pointer write that no read follows
  made.Write({31, 3});                // a capture reset without the control write before it
  made.Write({0, 1, 2});              // two bytes into register 0: no read pointer
  made.Peek(4, {0x08});               // an image load whose image loads at its third poll
  made.Write({3, 0});
  made.Write({4, 2});
  for (const uint8_t status : {0, 0, 1}) made.Peek(4, {status});
  Decoded decoded;
  std::string error;
  ASSERT_TRUE(Decode(Save(made.log(), "made.vcd"), "", decoded, error)) << error;
  EXPECT_EQ(decoded.warnings,
            (std::vector<std::string>{"Unknown register 0xC8", "Not acknowledged: write of address 0x10",
                                      "Cut short: Identify", "Read without a read pointer write before it",
                                      "Read back differs: reference clock output",
                                      "Read pointer written, no read followed"}));
  EXPECT_EQ(decoded.operations, (Ops{"Register access", "Identify", "Reference clock output",
                                     "Register access", "Register access", "FPGA image load"}));
  EXPECT_EQ(decoded.operationTexts.back(), "FPGA image load: image 2, loaded");
  EXPECT_EQ(decoded.registers, (std::vector<std::string>{"W 200 01", "R 0 02", "R 17 0001E240", "W 6 01",
                                                         "R 6 02", "W 31 03", "W 0 0201", "R 4 08", "W 3 00",
                                                         "W 4 02", "R 4 00", "R 4 00", "R 4 01"}));
}

}  // namespace
