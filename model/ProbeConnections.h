#pragma once
// The analyzer modules that serve the probe: the connections in the order the host handed
// them (entry 0 is the primary module, through which the register traffic goes) and the
// module on each group W, X, Y, Z as the probe reports it. The lists only; identifying the
// probe behind a module and labelling its pods stay with the model.
#include <array>
#include <cstdint>

#include "setup/SetupCodes.h"

constexpr int32_t kMaxConnections = 4;
// The group of a module that is on no group; its pods are labelled "Offline".
constexpr int32_t kOfflineGroup = kGroupCount;

class ProbeConnections {
 public:
  int32_t ConnectionCount() const { return ConnectionCount_; }
  bool Full() const { return ConnectionCount_ >= kMaxConnections; }
  int32_t Connection(int32_t index) const;  // 0 outside 0..3 and past the count
  int32_t PrimaryModule() const { return Connections_[0]; }
  int32_t GroupModule(int32_t group) const;     // 0 outside 0..3
  int32_t GroupOfModule(int32_t module) const;  // kOfflineGroup for 0 and for a module on no group
  const std::array<int32_t, kGroupCount>& GroupModules() const { return GroupModules_; }

  // Connect's rule: the module becomes entry 0, and the count grows (to at most 4).
  void ConnectPrimary(int32_t module);
  // The module as the next entry; false when all four are taken.
  bool Add(int32_t module);
  // The last entry goes (an addition that failed), and the groups it held.
  void DropLast();
  // The first entry of the module goes, the later ones move up, and the groups it held go;
  // false for module 0 and for a module that is not held.
  bool Remove(int32_t module);

  // The probe reported the module on the group; a group outside 0..3 is ignored.
  void SetGroupModule(int32_t group, int32_t module);
  void ForgetGroupsOf(int32_t module);
  void ClearGroups() { GroupModules_.fill(0); }

 private:
  std::array<int32_t, kMaxConnections> Connections_{};
  int32_t ConnectionCount_ = 0;
  std::array<int32_t, kGroupCount> GroupModules_{};
};
