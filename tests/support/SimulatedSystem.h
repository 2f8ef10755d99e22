#pragma once
// The emulated host with four analyzer modules cabled to a simulated V7108, and one instance
// of the real plug-in. Free of any test framework, so that the fuzz targets and the screenshot
// programs share it with the tests; each reports a failure its own way.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sim/host/EmulatedHost.h"
#include "sim/probe/SimProbe.h"

namespace sim_system {

inline constexpr int32_t kModuleW = 11, kModuleX = 12, kModuleY = 13, kModuleZ = 14;
inline constexpr int32_t kModules[] = {kModuleW, kModuleX, kModuleY, kModuleZ};

// The plug-in keeps its own clock, so the probe runs its delays on none: images load, EEPROM
// words program and the flash records settle at once. Without a clock the probe's time stands
// at zero.
sim::ProbeConfig NoDelayConfig(std::function<uint64_t()> clock = {});

// The real plug-in, loaded on the first call with waits not slept and kept for the process;
// null, with the reason in `error`, when it does not load.
const sim::AddInLibrary* PlugIn(std::string& error);

class SimulatedSystem {
 public:
  // The modules added and the probe plugged in; no instance yet.
  explicit SimulatedSystem(sim::ProbeConfig config = NoDelayConfig());
  SimulatedSystem(const SimulatedSystem&) = delete;
  SimulatedSystem& operator=(const SimulatedSystem&) = delete;

  // Makes `instance` (not initialized); false, with the reason in `error`, when the plug-in
  // does not load or makes none.
  bool CreateInstance(std::string& error);

  // Declared in this order so that the instance goes first, then the host, then the probe.
  sim::SimProbe probe;
  sim::EmulatedHost host;
  std::unique_ptr<sim::AddInInstance> instance;
};

}  // namespace sim_system
