#include "tests/support/DemoTraffic.h"

#include <functional>

#include "platform/Format.h"
#include "tests/support/PropertiesText.h"
#include "tests/support/TestRegistry.h"

namespace demo_traffic {
namespace {

constexpr char16_t kNewestVersion[] = u"V7108_R1_0107.ver";
constexpr int kLaneMode4x = 2;
constexpr int kFourGroups = 3;

std::string Registry(const std::string& addInsFolder) {
  return "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Corvane Technologies\\Logic Analyzer\\1.0\\Locations]\r\n"
         "\"AddIns\"=\"" +
         addInsFolder + "\"\r\n";
}

}  // namespace

sim::ProbeConfig DemoProbeConfig() {
  sim::ProbeConfig config;
  for (size_t group = 0; group < std::size(sim_system::kModules); ++group)
    config.moduleGroups[sim_system::kModules[group]] = static_cast<uint8_t>(group);
  return config;
}

bool RunDemoSteps(sim_system::SimulatedSystem& system, const std::string& addInsFolder, std::string& error) {
  TestRegistry registry(Registry(addInsFolder));
  sim::AddInInstance& instance = *system.instance;
  auto setting = [&](const std::string& name, int mode) {
    const std::string properties = TextToUtf8(instance.Query(u"GetAllSetup").answer);
    return instance.SetProperties(Utf8ToText(properties_text::WithMode(properties, name, mode))).Ok();
  };
  const struct {
    const char* name;
    std::function<bool()> run;
  } steps[] = {
      {"Initialize", [&] { return instance.Initialize(sim_system::kModuleW).Ok(); }},
      {"AddConnection",
       [&] {
         bool ok = true;
         for (int32_t module : {sim_system::kModuleX, sim_system::kModuleY, sim_system::kModuleZ})
           ok = instance.AddConnection(module).Ok() && ok;
         return ok;
       }},
      {"the 4x setup", [&] { return setting("LaneMode", kLaneMode4x) && setting("PhysMode", kFourGroups); }},
      {"UpdateFpga", [&] { return instance.ExecuteCommand(u"UpdateFpga", kNewestVersion).Ok(); }},
      {"Stimulus Out", [&] { return setting("StimOutMode", 1); }},
  };
  for (const auto& step : steps) {
    if (!step.run()) {
      error = std::string("the demo's step failed: ") + step.name;
      return false;
    }
  }
  return true;
}

}  // namespace demo_traffic
