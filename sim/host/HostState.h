#pragma once
// Everything the emulated host knows and how it is set to answer. EmulatedHost owns it and
// offers the API to set it; the system objects (ProbeSystemObject) answer the add-in from it.
#include <array>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "platform/Text.h"
#include "sim/bus/I2cDevice.h"
#include "sim/host/AnalyzerModule.h"
#include "sim/host/HostConfigStore.h"
#include "sim/host/HostMethod.h"
#include "sim/host/HostRecord.h"

namespace sim {

// Answers no faithful host gives, for playing a host that answers oddly (the host's side of
// fault injection): the add-in must keep its rules whatever the host does. All off by default.
struct HostAnswers {
  bool offerSystem = true;            // false: no IvxProbeSystem (nor IUnknown); fixed at creation
  std::optional<int32_t> resultFlag;  // the flag of every answered call, its out values as usual
  std::optional<int32_t> cancelWord;  // the word UpdateProgress and EndProgress write
  bool nullPodArray = false;          // GetModulePods hands out its count with a null array
};

struct HostState {
  bool offerSystem2 = true;
  bool offerSystem3 = true;

  std::map<VxString, VxString> systemValues;
  std::optional<VxString> instanceName;  // GetInstanceName's answer; nullopt answers null
  std::vector<AnalyzerModule> modules;

  std::deque<int32_t> scriptedAnswers;
  int32_t defaultAnswer = 2;
  std::deque<EventSelection> scriptedSelections;
  EventSelection defaultSelection{E_FAIL, 0, 0, std::nullopt, std::nullopt};
  bool cancelProgress = false;
  HostAnswers answers;

  std::array<Refusal, kHostMethodCount> refusals{};
  I2cDevice* device = nullptr;  // borrowed; null: every transfer fails
  int32_t nextWindowHandle = 1001;

  HostConfigStore store;
  HostRecord record;

  AnalyzerModule* FindModule(int32_t handle) {
    for (AnalyzerModule& module : modules)
      if (module.handle == handle) return &module;
    return nullptr;
  }
  Refusal RefusalOf(HostMethod method) const { return refusals[static_cast<size_t>(method)]; }
};

}  // namespace sim
