// The simulated install in the system registry: the Locations keys are written as the host's
// installer writes them, and stay. The add-in reads the system registry itself.
#include "tools/vxhost/InstallRegistry.h"

#include "platform/Text.h"
#include "platform/win32/ComRuntime.h"

namespace vxhost {

InstallRegistry::~InstallRegistry() = default;

bool InstallRegistry::Write(const std::string& addInsFolder, std::string& error) {
  for (const char* key : {kLogicAnalyzerLocations, kMsoLocations}) {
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
