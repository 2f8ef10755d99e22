#pragma once
// The emulated host with up to four analyzer modules cabled to a simulated V7108, and one
// add-in instance loaded from the real plug-in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Format.h"
#include "sim/host/EmulatedHost.h"
#include "sim/probe/SimProbe.h"

namespace e2e_model {

constexpr int32_t kModuleW = 11, kModuleX = 12, kModuleY = 13, kModuleZ = 14;
constexpr int32_t kModules[] = {kModuleW, kModuleX, kModuleY, kModuleZ};

// The plug-in keeps its own clock, so the probe runs its delays on none: images load, EEPROM
// words program and the flash settles at once. Waits are not slept either.
inline sim::ProbeConfig RigConfig() {
  sim::ProbeConfig config;
  config.moduleGroups = {{kModuleW, 0}, {kModuleX, 1}, {kModuleY, 2}, {kModuleZ, 3}};
  config.clock = [] { return uint64_t{0}; };
  config.fpgaLoadMs = 0;
  config.eepromWriteMs = 0;
  config.flashRecordMs = 0;
  return config;
}

inline const sim::AddInLibrary& Library() {
  static std::unique_ptr<sim::AddInLibrary> library = [] {
    setenv("VX_TIME_SCALE", "0", 1);
    std::string error;
    auto loaded = sim::AddInLibrary::Load(VX_ADDIN_PATH, error);
    if (!loaded) ADD_FAILURE() << error;
    return loaded;
  }();
  return *library;
}

class Rig {
 public:
  explicit Rig(sim::ProbeConfig config = RigConfig()) : probe(std::move(config)) {
    for (int32_t module : kModules) {
      host.AddModule(module, FormatText(u"Module %d", module), sim::MakePods(4, module * 100 + 1));
    }
    host.PlugDevice(&probe);
    std::string error;
    instance = host.CreateInstance(Library(), u"V7108", error);
    if (!instance) ADD_FAILURE() << error;
  }
  ~Rig() { instance.reset(); }

  std::vector<VxString> Labels(int32_t module) {
    std::vector<VxString> labels;
    for (const sim::HostPod& pod : host.Module(module)->pods) labels.push_back(pod.labels[1]);
    return labels;
  }
  std::vector<sim::Message> MessagesOfSeverity(int32_t severity) const {
    std::vector<sim::Message> found;
    for (const sim::Message& message : host.Record().Messages()) {
      if (message.severity == severity) found.push_back(message);
    }
    return found;
  }
  VxString Answer(const VxString& query) {
    const auto outcome = instance->Query(query);
    EXPECT_TRUE(outcome.Ok()) << TextToUtf8(query);
    return outcome.answer;
  }
  uint64_t Transfers() const { return host.Record().I2c().writes + host.Record().I2c().reads; }

  sim::SimProbe probe;
  sim::EmulatedHost host;
  std::unique_ptr<sim::AddInInstance> instance;
};

inline std::vector<VxString> PodNumbers(int first, int count) {
  std::vector<VxString> labels;
  for (int n = first; n < first + count; ++n) labels.push_back(FormatText(u"Pod %d", n));
  return labels;
}

inline const char* const kOfflineIntro =
    "Switching analysis probe to OFFLINE mode due to the following error:\r\n\n";
inline const char* const kCommunicationError =
    "Analyzer Module to Probe Communication Error.\r\n\nCheck that probe power is on and that it is\r\n"
    "properly connected to the analyzer.";

}  // namespace e2e_model
