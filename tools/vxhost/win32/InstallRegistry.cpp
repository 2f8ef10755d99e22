// The simulated install in the system registry: the Locations keys are written as the host's
// installer writes them, and given back as they were at the end. The add-in reads the system
// registry itself.
#include "tools/vxhost/InstallRegistry.h"

#include "platform/Registry.h"
#include "platform/Text.h"
#include "platform/win32/ComRuntime.h"

namespace vxhost {

InstallRegistry::~InstallRegistry() {
  std::string ignored;  // nothing is left to tell at the end
  for (auto entry = previous_.rbegin(); entry != previous_.rend(); ++entry) {
    const VxString key = Utf8ToText(entry->first);
    if (entry->second)
      platform::win32::WriteMachineText(key, u"AddIns", *entry->second, ignored);
    else
      platform::win32::DeleteMachineValue(key, u"AddIns", ignored);
  }
}

bool InstallRegistry::Write(const std::string& addInsFolder, ScratchFolder&, std::string& error) {
  for (const char* key : {kLogicAnalyzerLocations, kMsoLocations}) {
    VxString before;
    const bool had = platform::ReadRegistryString(platform::RegistryRoot::LocalMachine, Utf8ToText(key),
                                                  u"AddIns", before);
    previous_.emplace_back(key, had ? std::optional<VxString>(before) : std::nullopt);
    if (!platform::win32::WriteMachineText(Utf8ToText(key), u"AddIns", Utf8ToText(addInsFolder), error))
      return false;
  }
  return true;
}

bool InstallRegistry::UseFile(const std::string& path, std::string&, std::string& error) {
  error = "--registry " + path + ": the Windows build reads the system registry, not a registry file";
  return false;
}

std::string InstallRegistry::Problem() const { return {}; }

}  // namespace vxhost
