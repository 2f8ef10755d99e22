/*
 * Keeps two fixed arrays in which 0 marks a free slot: the connections in order, and the module on
 * each group. Dropping or removing a connection also clears the groups its module held, which
 * keeps the two in step.
 */
#include "model/ProbeConnections.h"

#include <algorithm>

int32_t ProbeConnections::Connection(int32_t index) const {
  return index >= 0 && index < kMaxConnections ? Connections_[index] : 0;
}

int32_t ProbeConnections::GroupModule(int32_t group) const {
  return group >= 0 && group < kGroupCount ? GroupModules_[group] : 0;
}

// Module 0 is caught first because unused groups hold 0 and would match; a module not found gives
// the end index, which equals kOfflineGroup.
int32_t ProbeConnections::GroupOfModule(int32_t module) const {
  if (module == 0) return kOfflineGroup;
  const auto found = std::find(GroupModules_.begin(), GroupModules_.end(), module);
  return static_cast<int32_t>(found - GroupModules_.begin());
}

void ProbeConnections::ConnectPrimary(int32_t module) {
  if (!Full()) ++ConnectionCount_;
  Connections_[0] = module;
}

bool ProbeConnections::Add(int32_t module) {
  if (Full()) return false;
  Connections_[ConnectionCount_++] = module;
  return true;
}

void ProbeConnections::DropLast() {
  if (ConnectionCount_ == 0) return;
  const int32_t module = Connections_[--ConnectionCount_];
  Connections_[ConnectionCount_] = 0;
  ForgetGroupsOf(module);
}

bool ProbeConnections::Remove(int32_t module) {
  const auto last = Connections_.begin() + ConnectionCount_;
  const auto found = std::find(Connections_.begin(), last, module);
  if (module == 0 || found == last) return false;
  // Closes the gap, then clears the vacated slot: removing 7 from 5, 7, 9 leaves 5, 9, 0 with a
  // count of 2.
  std::copy(found + 1, last, found);
  Connections_[--ConnectionCount_] = 0;
  ForgetGroupsOf(module);
  return true;
}

void ProbeConnections::SetGroupModule(int32_t group, int32_t module) {
  if (group >= 0 && group < kGroupCount) GroupModules_[group] = module;
}

void ProbeConnections::ForgetGroupsOf(int32_t module) {
  std::replace(GroupModules_.begin(), GroupModules_.end(), module, 0);
}
