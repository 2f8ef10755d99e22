// Pod labels for the host and the per-group correlation offsets.
#include <iterator>
#include <vector>

#include "model/CvxTamberModel.h"
#include "platform/Format.h"
#include "services/CvxProbeAddInBase.h"
#include "setup/CvxTamberSetup.h"
#include "setup/SetupCodes.h"

namespace {

enum class Numbering { Sequential, Split };

struct PodNumbering {
  int32_t podsPerGroup;
  Numbering numbering;
};

// By LaneMode: x1, x2, x4, x8, x12, x16, "x1 and x2", "x1 and x4".
constexpr PodNumbering kPodNumbering[] = {
    {4, Numbering::Sequential}, {4, Numbering::Sequential}, {4, Numbering::Sequential},
    {8, Numbering::Split},      {10, Numbering::Split},     {16, Numbering::Split},
    {4, Numbering::Sequential}, {4, Numbering::Sequential},
};

// The first pod number of a group, less one.
int32_t BasePodNumber(uint32_t laneMode, int32_t group) {
  if (laneMode >= std::size(kPodNumbering)) return 0;
  const PodNumbering& rule = kPodNumbering[laneMode];
  if (rule.numbering == Numbering::Sequential) return rule.podsPerGroup * group;
  if (laneMode == Code(LaneMode::X8) || laneMode == Code(LaneMode::X12))
    return group == 2 ? rule.podsPerGroup : 0;
  return 0;
}

Numbering NumberingOf(uint32_t laneMode) {
  return laneMode < std::size(kPodNumbering) ? kPodNumbering[laneMode].numbering : Numbering::Sequential;
}

bool UsedUnderReducedRule(size_t index) { return index == 0 || index == 1 || index == 6 || index == 7; }

}  // namespace

bool CvxTamberModel::LabelPods(int32_t module, int32_t group) {
  std::vector<ModulePod> pods;
  if (!addIn_.GetModulePods(module, pods)) return false;
  const uint32_t laneMode = setup_.GetLaneMode();
  const int32_t base = BasePodNumber(laneMode, group);
  const Numbering numbering = NumberingOf(laneMode);
  bool thirdPodSet = true;
  const bool reduced = pods.size() > 4 && ProductKeyPath().find(u"V7108") == VxString::npos && group == 0 &&
                       addIn_.QueryPodState(module, pods[2].words[1], thirdPodSet) && !thirdPodSet;
  bool labelled = true;
  int32_t n = 1;
  for (size_t k = 0; k < pods.size(); ++k) {
    VxString label;
    bool advances = true;
    if (reduced && numbering == Numbering::Sequential && !UsedUnderReducedRule(k)) {
      label = u"Unused";
      advances = false;
    } else {
      if (reduced && numbering == Numbering::Split) {
        if (k == 2) n += 2;
        if (k == 6) n = 3;
      }
      label = group >= kOfflineGroup ? VxString(u"Offline") : FormatText(u"Pod %d", n + base);
    }
    if (!addIn_.SetPodLabels(module, pods[k].words[1], ProbeName_, label, ProductName_, VxString())) {
      labelled = false;
    }
    if (advances) ++n;
  }
  return labelled;
}

bool CvxTamberModel::RelabelConnections() {
  bool labelled = true;
  for (int32_t i = 0; i < connections_.ConnectionCount(); ++i) {
    const int32_t module = connections_.Connection(i);
    if (!LabelPods(module, connections_.GroupOfModule(module))) labelled = false;
  }
  return labelled;
}

void CvxTamberModel::SendProbeDelays() {
  for (int32_t group = 0; group < kGroupCount; ++group) {
    const int32_t module = connections_.GroupModule(group);
    if (module == 0) continue;
    if (addIn_.ModuleCommand(module, u"SetProbeDelay", FormatText(u"%d", ProbeDelay(group)))) continue;
    addIn_.ShowMessage(MessageSeverity::Fatal,
                       u"Failed to set probe correlation offset\nModule \"" + GroupModuleName(group) +
                           u"\"\n\nDisplayed data from this module may not be accurately\n"
                           u"correlated with data from other modules in the system.");
  }
}
