#include "tests/support/SimulatedSystem.h"

#include <cstdlib>
#include <utility>

#include "platform/Format.h"

namespace sim_system {

sim::ProbeConfig NoDelayConfig(std::function<uint64_t()> clock) {
  sim::ProbeConfig config;
  config.moduleGroups = {{kModuleW, 0}, {kModuleX, 1}, {kModuleY, 2}, {kModuleZ, 3}};
  config.clock = clock ? std::move(clock) : [] { return uint64_t{0}; };
  config.fpgaLoadMs = 0;
  config.eepromWriteMs = 0;
  config.flashRecordMs = 0;
  return config;
}

const sim::AddInLibrary* PlugIn(std::string& error) {
  static std::string loadError;
  static const std::unique_ptr<sim::AddInLibrary> library = [] {
    setenv("VX_TIME_SCALE", "0", 1);
    std::string reason;
    auto loaded = sim::AddInLibrary::Load(VX_ADDIN_PATH, reason);
    if (!loaded) loadError = "the plug-in does not load: " + reason;
    return loaded;
  }();
  if (!library) error = loadError;
  return library.get();
}

SimulatedSystem::SimulatedSystem(sim::ProbeConfig config) : probe(std::move(config)) {
  for (int32_t module : kModules) {
    host.AddModule(module, FormatText(u"Module %d", module), sim::MakePods(4, module * 100 + 1));
  }
  host.PlugDevice(&probe);
}

bool SimulatedSystem::CreateInstance(std::string& error) {
  const sim::AddInLibrary* library = PlugIn(error);
  if (library == nullptr) return false;
  std::string reason;
  instance = host.CreateInstance(*library, u"V7108", reason);
  if (!instance) error = "no add-in instance: " + reason;
  return instance != nullptr;
}

}  // namespace sim_system
