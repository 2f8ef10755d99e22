#include "tools/vxhost/BenchSession.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Environment.h"
#include "platform/Format.h"
#include "platform/TextNumbers.h"
#include "sim/capture/CaptureFile.h"
#include "tools/common/InputFile.h"
#include "tools/common/ProgramLayout.h"

namespace vxhost {
namespace {

constexpr int kPodsPerModule = 4;
constexpr char kGroupLetters[] = "WXYZ";

}  // namespace

// The build tree keeps vxhost in tools/vxhost/ and the add-in in addin/.
std::string DefaultLibraryPath() { return vx::tools::FindPlugin(VX_ADDIN_FILE_NAME, "../../addin").string(); }

// The build tree lays out the add-ins tree in addins/.
std::string DefaultAddInsFolder() { return vx::tools::FindAddInsFolder("../../addins").string(); }

BenchSession::BenchSession(const HostOptions& options, Console& console)
    : options_(options), console_(console), printer_(console, options.mode == Mode::Shell) {}

BenchSession::~BenchSession() { EndInstance(); }

bool BenchSession::WriteInstallRegistry(std::string& error) {
  std::error_code ec;
  addInsFolder_ =
      std::filesystem::absolute(options_.addIns.empty() ? DefaultAddInsFolder() : options_.addIns, ec)
          .lexically_normal()
          .make_preferred()
          .string();
  if (!options_.registry.empty()) return registry_.UseFile(options_.registry, addInsFolder_, error);
  return registry_.Write(addInsFolder_, scratch_, error);
}

void BenchSession::BuildModules() {
  sim::ProbeConfig& config = probe_.config();
  config.boardRev = static_cast<uint8_t>(options_.boardRev);
  config.cable = static_cast<uint8_t>(options_.cable);
  config.i2cClockHz = options_.i2cClockHz;
  probe_.log().SetClockHz(options_.i2cClockHz);
  for (int group = 0; group < options_.modules; ++group) {
    const int32_t handle = ModuleHandle(group);
    host_.AddModule(handle, FormatText(u"Analyzer %c", char16_t(kGroupLetters[group])),
                    sim::MakePods(kPodsPerModule, 1 + group * kPodsPerModule));
    probe_.CableModule(handle, static_cast<uint8_t>(group));
  }
}

bool BenchSession::Open(std::string& error) {
  // The add-in keeps its own copy of the platform layer, so its waits follow the environment.
  platform::SetEnvironmentValue("VX_TIME_SCALE", std::to_string(options_.timeScale));
  host_.SetSystemValue(u"InstrumentType", Utf8ToText(options_.instrument));
  host_.SetSystemValue(u"GetCurrentEnvironment", Utf8ToText(options_.environment));
  if (options_.instrument == "MSO") host_.SetSystemValue(u"GetSystemRootKey", Utf8ToText(kMsoLocations));
  host_.SetDefaultAnswer(options_.defaultAnswer);
  host_.SetListener(&printer_);
  if (!scratch_.Make(error) || !WriteInstallRegistry(error)) return false;
  BuildModules();
  host_.PlugDevice(&probe_);
  const std::string path = options_.library.empty() ? DefaultLibraryPath() : options_.library;
  library_ = sim::AddInLibrary::Load(path, error);
  if (!library_) return false;
  WarnOfUnreadableRegistry();
  if (options_.configFile.empty()) return true;
  // A configuration file that does not exist yet is the one "save" will write.
  int errorNumber = 0;
  return LoadConfigurationFile(options_.configFile, error, &errorNumber) || errorNumber == ENOENT;
}

void BenchSession::WarnOfUnreadableRegistry() {
  // The add-in carries on with an empty registry; the person at the bench should know why it
  // then finds no add-ins folder.
  std::error_code ec;
  if (!options_.registry.empty() && !std::filesystem::exists(options_.registry, ec)) {
    console_.Error("warning: the registry file '" + options_.registry +
                   "' does not exist: the add-in finds no add-ins folder, so no FPGA and no stimulus files");
    return;
  }
  const std::string problem = registry_.Problem();
  if (!problem.empty()) console_.Error("warning: " + problem);
}

bool BenchSession::ParseModule(const std::string& text, int32_t& handle) const {
  if (text.size() == 1) {
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    for (int group = 0; group < 4; ++group) {
      if (letter == kGroupLetters[group]) {
        handle = ModuleHandle(group);
        return true;
      }
    }
  }
  return ReadWholeDecimal(text, handle);
}

bool BenchSession::NewInstance(std::string& error) {
  if (instance_) {
    error = "an add-in instance is running; terminate it first";
    return false;
  }
  instance_ = host_.CreateInstance(*library_, kStoreKey, error);
  return instance_ != nullptr;
}

void BenchSession::EndInstance() {
  if (!instance_) return;
  instance_->Terminate();
  instance_.reset();  // the host's final release
}

bool BenchSession::SaveConfigurationFile(const std::string& path, std::string& error) const {
  if (host_.Configuration().SaveToFile(path, error)) return true;
  // The store names its temporary file; the user gave path.
  const size_t reason = error.rfind(": ");
  error = "cannot write '" + path + "'" + (reason == std::string::npos ? "" : error.substr(reason));
  return false;
}

bool BenchSession::LoadConfigurationFile(const std::string& path, std::string& error, int* errorNumber) {
  std::string text;
  if (!vxtools::ReadInputFile(path, {kMaxDocumentBytes}, text, error, errorNumber)) return false;
  if (host_.Configuration().FromText(text, error)) return true;
  error = path + ": " + error;
  return false;
}

bool BenchSession::SaveCapture(const std::string& file, std::string& error) const {
  return sim::SaveCapture(probe_.log(), file, sim::CaptureOptions{}, error);
}

void BenchSession::ShowTraffic() {
  const sim::TransferLog& log = probe_.log();
  const double busMs = log.BusMicroseconds() / 1000.0;
  const std::string text = "probe I2C traffic: " + std::to_string(log.Count()) + " transfers (" +
                           std::to_string(log.WriteCount()) + " writes, " + std::to_string(log.ReadCount()) +
                           " reads, " + std::to_string(log.FailedCount()) + " failed), " +
                           std::to_string(log.ByteCount()) + " bytes, estimated bus time " +
                           TextToUtf8(FormatText(u"%.1f", busMs)) + " ms at " +
                           std::to_string(log.ClockHz()) + " Hz";
  console_.Result(text, {{"traffic", "I2C"},
                         {"transfers", static_cast<long long>(log.Count())},
                         {"writes", static_cast<long long>(log.WriteCount())},
                         {"reads", static_cast<long long>(log.ReadCount())},
                         {"failed", static_cast<long long>(log.FailedCount())},
                         {"bytes", static_cast<long long>(log.ByteCount())},
                         {"busMicroseconds", static_cast<long long>(log.BusMicroseconds())},
                         {"clockHz", static_cast<long long>(log.ClockHz())}});
}

}  // namespace vxhost
