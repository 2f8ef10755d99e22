#include "tools/vxhost/BenchSession.h"

#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "platform/Format.h"

namespace vxhost {
namespace {

constexpr int kPodsPerModule = 4;
constexpr char kGroupLetters[] = "WXYZ";

std::string ExecutableFolder() {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : self.parent_path().string();
}

}  // namespace

std::string DefaultLibraryPath() {
  const std::filesystem::path folder = ExecutableFolder();
  const std::filesystem::path candidates[] = {folder / "vxProbeAddInV7108.so",
                                              folder / "../../addin/vxProbeAddInV7108.so"};
  for (const auto& candidate : candidates) {
    if (std::filesystem::exists(candidate)) return candidate.lexically_normal().string();
  }
  return candidates[0].string();
}

BenchSession::BenchSession(const HostOptions& options, Console& console)
    : options_(options), console_(console), printer_(console, options.mode == Mode::Shell) {}

BenchSession::~BenchSession() { EndInstance(); }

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
  const std::string scale = std::to_string(options_.timeScale);
  ::setenv("VX_TIME_SCALE", scale.c_str(), 1);
  host_.SetSystemValue(u"InstrumentType", Utf8ToText(options_.instrument));
  host_.SetSystemValue(u"GetCurrentEnvironment", Utf8ToText(options_.environment));
  host_.SetDefaultAnswer(options_.defaultAnswer);
  host_.SetListener(&printer_);
  BuildModules();
  host_.PlugDevice(&probe_);
  const std::string path = options_.library.empty() ? DefaultLibraryPath() : options_.library;
  library_ = sim::AddInLibrary::Load(path, error);
  if (!library_) return false;
  if (!options_.configFile.empty() && std::filesystem::exists(options_.configFile)) {
    return LoadConfigurationFile(options_.configFile, error);
  }
  return true;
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
  int32_t number = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  handle = number;
  return true;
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
  return host_.Configuration().SaveToFile(path, error);
}

bool BenchSession::LoadConfigurationFile(const std::string& path, std::string& error) {
  return host_.Configuration().LoadFromFile(path, error);
}

void BenchSession::ShowTraffic() {
  const sim::TransferLog& log = probe_.log();
  const double busMs = log.BusMicroseconds() / 1000.0;
  const std::string text =
      "probe traffic: " + std::to_string(log.Count()) + " transfers (" + std::to_string(log.WriteCount()) +
      " writes, " + std::to_string(log.ReadCount()) + " reads, " + std::to_string(log.FailedCount()) +
      " failed), " + std::to_string(log.ByteCount()) + " bytes, estimated bus time " +
      TextToUtf8(FormatText(u"%.1f", busMs)) + " ms at " + std::to_string(log.ClockHz()) + " Hz";
  console_.Result(text, {{"traffic", true},
                         {"transfers", static_cast<long long>(log.Count())},
                         {"writes", static_cast<long long>(log.WriteCount())},
                         {"reads", static_cast<long long>(log.ReadCount())},
                         {"failed", static_cast<long long>(log.FailedCount())},
                         {"bytes", static_cast<long long>(log.ByteCount())},
                         {"busMicroseconds", static_cast<long long>(log.BusMicroseconds())},
                         {"clockHz", static_cast<long long>(log.ClockHz())}});
}

}  // namespace vxhost
