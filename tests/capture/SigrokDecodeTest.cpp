// The captures read by a decoder nobody here wrote: sigrok-cli's I2C decoder must find in the
// demo's capture, in both formats, every transfer of the probe's log in order, with its
// address, direction, bytes and acknowledges, and nothing else.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "sim/capture/CaptureFile.h"
#include "tests/support/DemoTraffic.h"
#include "tests/support/SigrokCli.h"

namespace fs = std::filesystem;

namespace {

std::string Hex(uint8_t byte) {
  char text[4];
  std::snprintf(text, sizeof text, "%02x", byte);
  return text;
}

// "W 10 A 05 A 34 A": direction, 7-bit address, its acknowledge (A) or not (N), then each
// byte with its own. The probe acknowledges every byte written to it; a read is acknowledged
// by the host for all bytes but the last.
std::string Expected(const sim::Transfer& transfer) {
  const bool read = transfer.direction == sim::Direction::Read;
  std::string text = std::string(read ? "R " : "W ") + Hex(static_cast<uint8_t>(transfer.address & 0x7F)) +
                     (transfer.ok ? " A" : " N");
  if (!transfer.ok) return text;
  for (size_t i = 0; i < transfer.bytes.size(); ++i) {
    text += ' ';
    text += Hex(transfer.bytes[i]) + (read && i + 1 == transfer.bytes.size() ? " N" : " A");
  }
  return text;
}

// The decoder's address and data row, one transfer from each start to its stop, in the form
// of Expected. A line it has no place for (a warning) is a transfer of its own.
std::vector<std::string> Parse(const std::string& output) {
  std::vector<std::string> transfers;
  std::string current;
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    std::string line = output.substr(start, end - start);
    start = end + 1;
    const size_t colon = line.find(": ");
    if (line.rfind("i2c-1: ", 0) == 0) line = line.substr(colon + 2);
    auto value = [&](const char* prefix) {
      const std::string text = line.substr(std::string(prefix).size());
      std::string lower;
      for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return lower;
    };
    if (line == "Start" || line == "Start repeat" || line == "Repeat start") {
      current.clear();
    } else if (line.rfind("Address write: ", 0) == 0) {
      current = std::string("W ").append(value("Address write: "));
    } else if (line.rfind("Address read: ", 0) == 0) {
      current = std::string("R ").append(value("Address read: "));
    } else if (line.rfind("Data write: ", 0) == 0) {
      current.append(" ").append(value("Data write: "));
    } else if (line.rfind("Data read: ", 0) == 0) {
      current.append(" ").append(value("Data read: "));
    } else if (line == "ACK" || line == "NACK") {
      current += line == "ACK" ? " A" : " N";
    } else if (line == "Stop") {
      transfers.push_back(current);
    } else if (line != "Write" && line != "Read" && !line.empty()) {
      transfers.push_back("unexpected: " + line);
    }
  }
  return transfers;
}

// sigrok-cli's decoded transfers; empty with the reason in `error` when it failed.
std::vector<std::string> Decode(const fs::path& file, std::string& error) {
  std::string output;
  if (!sigrok_cli::Run(sigrok_cli::InputFormatOf(file) + " -i '" + file.string() +
                           "' -P i2c:scl=SCL:sda=SDA -A i2c=addr-data",
                       output, error))
    return {};
  return Parse(output);
}

// --- The sessions -------------------------------------------------------------------------

enum class Session { Demo, Unplugged };

sim::TransferLog Run(Session session) {
  sim_system::SimulatedSystem system(demo_traffic::DemoProbeConfig());
  std::string error;
  if (!system.CreateInstance(error)) {
    ADD_FAILURE() << error;
    return {};
  }
  if (session == Session::Demo) {
    EXPECT_TRUE(demo_traffic::RunDemoSteps(system, VX_SHIPPED_ADDINS, error)) << error;
  } else {
    EXPECT_TRUE(system.instance->Initialize(sim_system::kModuleW).Ok());
    system.probe.Unplug();
    system.instance->ExecuteCommand(u"FindProbe", u"");
    system.probe.Replug();
    EXPECT_TRUE(system.instance->ExecuteCommand(u"FindProbe", u"").Ok());
  }
  return system.probe.log();
}

// Each session is run once for both formats.
const sim::TransferLog& LogOf(Session session) {
  static std::map<Session, sim::TransferLog> logs;
  auto found = logs.find(session);
  if (found == logs.end()) found = logs.emplace(session, Run(session)).first;
  return found->second;
}

struct DecodeCase {
  const char* name;
  Session session;
  const char* extension;
};

constexpr DecodeCase kCases[] = {
    {"DemoVcd", Session::Demo, ".vcd"},
    {"DemoSigrokSession", Session::Demo, ".sr"},
    {"UnpluggedVcd", Session::Unplugged, ".vcd"},
    {"UnpluggedSigrokSession", Session::Unplugged, ".sr"},
};

class SigrokDecodeTest : public ::testing::TestWithParam<DecodeCase> {
 protected:
  void SetUp() override {
    if (!sigrok_cli::Installed())
      GTEST_SKIP() << "sigrok-cli is not installed (Debian packages sigrok-cli and libsigrokdecode4; "
                      "scripts/setup.sh installs them)";
    dir_ = fs::temp_directory_path() / ("vx-decode-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }

  fs::path dir_;
};

TEST_P(SigrokDecodeTest, TheDecoderFindsEveryTransferOfTheLog) {
  const sim::TransferLog& log = LogOf(GetParam().session);
  ASSERT_EQ(log.Entries().size(), log.Count()) << "the whole session is in the log";
  if (GetParam().session == Session::Demo) {
    EXPECT_GT(log.Count(), 1000u) << "the FPGA update alone is hundreds of transfers";
    EXPECT_EQ(log.FailedCount(), 0u);
  } else {
    EXPECT_GT(log.FailedCount(), 0u) << "FindProbe on the unplugged probe goes unanswered";
  }
  const fs::path file = dir_ / (std::string("capture") + GetParam().extension);
  std::string error;
  ASSERT_TRUE(sim::SaveCapture(log, file, sim::CaptureOptions{}, error)) << error;
  const std::vector<std::string> decoded = Decode(file, error);
  ASSERT_TRUE(error.empty()) << error;
  const size_t common = std::min(decoded.size(), log.Entries().size());
  for (size_t i = 0; i < common; ++i) {
    const sim::Transfer& transfer = log.Entries()[i];
    ASSERT_EQ(decoded[i], Expected(transfer)) << "transfer " << i + 1 << " of " << log.Entries().size()
                                              << ": " << sim::TransferLog::Describe(transfer);
  }
  EXPECT_EQ(decoded.size(), log.Entries().size()) << "nothing missing, nothing extra";
}

INSTANTIATE_TEST_SUITE_P(Captures, SigrokDecodeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

}  // namespace
