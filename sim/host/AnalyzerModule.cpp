/*
 * Builds pod lists and looks pods up by id.
 */
#include "sim/host/AnalyzerModule.h"

#include "platform/Format.h"

namespace sim {

std::vector<HostPod> MakePods(int32_t count, int32_t firstId) {
  std::vector<HostPod> pods;
  for (int32_t index = 0; index < count; ++index) {
    HostPod pod;
    pod.words[0] = index;
    // Ids follow firstId while the texts count from 1: with firstId 5, the second pod has index 1,
    // id 6 and text "Pod 2".
    pod.words[1] = firstId + index;
    pod.text = FormatText(u"Pod %d", index + 1);
    pods.push_back(std::move(pod));
  }
  return pods;
}

// The pointer leads into the pods vector, so adding or removing pods can invalidate it.
HostPod* AnalyzerModule::FindPod(int32_t id) {
  for (HostPod& pod : pods)
    if (pod.Id() == id) return &pod;
  return nullptr;
}

const HostPod* AnalyzerModule::FindPod(int32_t id) const {
  return const_cast<AnalyzerModule*>(this)->FindPod(id);
}

}  // namespace sim
