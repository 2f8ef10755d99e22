#pragma once
// The traffic of vxhost's demo on the simulated system: the bring-up on four modules, a 4x
// setup with four lanes of its own on each group and the demo's packet event applied, the FPGA update to the
// newest shipped version and the shipped stimulus files loaded, with the probe's own clock and delays as
// vxhost runs it. Free of any test framework, so that the benchmarks share it.
#include <string>

#include "tests/support/SimulatedSystem.h"

namespace demo_traffic {

// The simulated probe as vxhost makes it: its own clock, the delays of a real probe.
sim::ProbeConfig DemoProbeConfig();

// The registry of the simulated install: the host's add-ins folder at addInsFolder.
std::string InstallRegistry(const std::string& addInsFolder);

// The document with the MuxValue of the group replaced by `lanes` ("0 1 2 3 FF ...", one
// hexadecimal physical lane per logical lane); unchanged when it has none.
std::string WithMuxValue(std::string document, int group, const std::string& lanes);

// The newest FPGA version description of the shipped install.
inline constexpr char16_t kNewestFpgaVersion[] = u"V7108_R1_0107.ver";

// Runs the demo's steps on the system (its instance made, not initialized) with the add-ins
// tree at addInsFolder; false with the step that failed. The registry named by VX_REGISTRY is
// replaced for the duration.
bool RunDemoSteps(sim_system::SimulatedSystem& system, const std::string& addInsFolder, std::string& error);

}  // namespace demo_traffic
