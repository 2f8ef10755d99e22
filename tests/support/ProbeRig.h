#pragma once
// The simulated system with its add-in instance made, failing the test when there is none,
// and what the end-to-end tests ask of it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Format.h"
#include "tests/support/SimulatedSystem.h"

namespace e2e_model {

using sim_system::kModules;
using sim_system::kModuleW;
using sim_system::kModuleX;
using sim_system::kModuleY;
using sim_system::kModuleZ;

inline sim::ProbeConfig RigConfig() { return sim_system::NoDelayConfig(); }

class Rig : public sim_system::SimulatedSystem {
 public:
  explicit Rig(sim::ProbeConfig config = RigConfig()) : SimulatedSystem(std::move(config)) {
    std::string error;
    if (!CreateInstance(error)) ADD_FAILURE() << error;
  }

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
