#pragma once
// One analyzer module of the emulated host: its handle, its name ("GetName"), its pods and
// what the add-in did to them, the last probe delay and label symbol document it was sent.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Text.h"

namespace sim {

struct HostPod {
  int32_t words[4] = {0, 0, 0, 0};  // as listed in the PodRecord; words[1] is the pod id
  int32_t flag = 1;                 // the PodRecord flag
  VxString text;                    // the PodRecord text
  int32_t state = 1;                // what QueryPodState answers (1 = set)
  bool attached = false;
  std::array<VxString, 4> labels;  // the last SetPodLabels texts

  int32_t Id() const { return words[1]; }
};

// count pods with ids firstId, firstId + 1, ...; words {index, id, 0, 0}, texts "Pod 1" ...
std::vector<HostPod> MakePods(int32_t count, int32_t firstId);

struct AnalyzerModule {
  int32_t handle = 0;
  VxString name;
  std::vector<HostPod> pods;
  std::optional<int32_t> probeDelay;     // the last "SetProbeDelay"
  std::optional<VxString> labelSymbols;  // the last ApplyModuleSetup document

  HostPod* FindPod(int32_t id);
  const HostPod* FindPod(int32_t id) const;
};

}  // namespace sim
