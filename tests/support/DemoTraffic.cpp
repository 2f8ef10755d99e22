#include "tests/support/DemoTraffic.h"

#include <functional>

#include "platform/Format.h"
#include "tests/support/PropertiesText.h"
#include "tests/support/TestRegistry.h"

namespace demo_traffic {
namespace {

constexpr int kLaneMode4x = 2;
constexpr int kFourGroups = 3;

// The demo's packet event on recognizer 0 of group W, driving Trigger Out: its pattern
// travels through group W's own module.
constexpr char kNoEvents[] = "<PacketEventList/>";
constexpr char kEvent[] =
    "<PacketEventList>\r\n<PacketEvent Name='SEND Only'>\r\n<Protocol Name='InfiniBand Packet'/>\r\n"
    "<Event Length='2' Data='0400' Mask='FF00'/>\r\n</PacketEvent>\r\n</PacketEventList>";
constexpr char kIdleRecognizer[] = "<Recognizer Group='0' Index='0' Event='0' Trigger='0'/>";
constexpr char kTriggeredRecognizer[] = "<Recognizer Group='0' Index='0' Event='1' Trigger='1'/>";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

}  // namespace

std::string WithMuxValue(std::string document, int group, const std::string& lanes) {
  const std::string start = "<MuxValue Group='" + std::to_string(group) + "' Value='";
  const size_t at = document.find(start);
  const size_t end = at == std::string::npos ? at : document.find('\'', at + start.size());
  if (end == std::string::npos) return document;
  return document.replace(at + start.size(), end - at - start.size(), lanes);
}

std::string InstallRegistry(const std::string& addInsFolder) {
  return "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Corvane Technologies\\Logic Analyzer\\1.0\\Locations]\r\n"
         "\"AddIns\"=\"" +
         addInsFolder + "\"\r\n";
}

sim::ProbeConfig DemoProbeConfig() {
  sim::ProbeConfig config;
  for (size_t group = 0; group < std::size(sim_system::kModules); ++group)
    config.moduleGroups[sim_system::kModules[group]] = static_cast<uint8_t>(group);
  return config;
}

bool RunDemoSteps(sim_system::SimulatedSystem& system, const std::string& addInsFolder, std::string& error) {
  TestRegistry registry(InstallRegistry(addInsFolder));
  sim::AddInInstance& instance = *system.instance;
  auto apply = [&](const std::function<std::string(const std::string&)>& change) {
    const std::string properties = TextToUtf8(instance.Query(u"GetAllSetup").answer);
    const std::string changed = change(properties);
    return changed != properties && instance.SetProperties(Utf8ToText(changed)).Ok();
  };
  auto setting = [&](const std::string& name, int mode) {
    return apply([&](const std::string& text) { return properties_text::WithMode(text, name, mode); });
  };
  // Four physical lanes of its own on each group, so that every lane loads its stimulus.
  auto lanes = [&] {
    return apply([](std::string text) {
      for (int group = 0; group < 4; ++group) {
        std::string value;
        for (int lane = 0; lane < 16; ++lane)
          value += (lane ? " " : "") +
                   (lane < 4 ? std::string(1, "0123456789ABCDEF"[group * 4 + lane]) : std::string("FF"));
        text = WithMuxValue(text, group, value);
      }
      return text;
    });
  };
  auto event = [&] {
    return apply([](const std::string& text) {
      return Replaced(Replaced(text, kNoEvents, kEvent), kIdleRecognizer, kTriggeredRecognizer);
    });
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
      {"the lane MUX", lanes},
      {"the packet event on recognizer W0", event},
      {"UpdateFpga", [&] { return instance.ExecuteCommand(u"UpdateFpga", kNewestFpgaVersion).Ok(); }},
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
