#pragma once
// The real plug-in loaded into the emulated host, with four analyzer modules cabled to a
// simulated V7108 that runs its delays on no clock, and a test install of the process's own
// (an add-ins folder with the FPGA and Stimulus folders, and a registry naming it). A fuzz
// target makes a new rig for every input, so an input never depends on the ones before.
#include <string>
#include <vector>

#include "tests/support/AddInsTree.h"
#include "tests/support/SimulatedSystem.h"

namespace fuzz_rig {

using sim_system::kModules;
inline constexpr const char* kOfflineMessage =
    "Switching analysis probe to OFFLINE mode due to the following error:\r\n\nAnalyzer Module to Probe "
    "Communication Error.\r\n\nCheck that probe power is on and that it is\r\nproperly connected to the "
    "analyzer.";

// Made on the first call, before the plug-in reads the registry.
const addins_test::AddInsTree& Install();

class ProbeRig : public sim_system::SimulatedSystem {
 public:
  // The instance initialized on module W with the probe online; a broken oracle otherwise.
  ProbeRig();

  // A broken oracle when the host saw a contract violation or the call did not answer a
  // result flag.
  void CheckCall(const sim::AddInInstance::Outcome& outcome, const char* call) const;
  // "GetProperties" must answer one well-formed Properties document.
  VxString CheckedProperties();
  bool Online();
  std::vector<std::string> MessageTexts() const;
};

}  // namespace fuzz_rig
