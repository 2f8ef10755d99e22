#include "tools/vxhost/InstallRegistry.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/Registry.h"

namespace vxhost {

InstallRegistry::~InstallRegistry() = default;

bool InstallRegistry::Write(const std::string& addInsFolder, ScratchFolder& scratch, std::string& error) {
  const std::string path = scratch.FilePath("registry.reg");
  std::string value;
  for (char c : addInsFolder) {
    if (c == '\\' || c == '"') value += '\\';
    value += c;
  }
  std::ofstream file(path, std::ios::binary);
  file << "Windows Registry Editor Version 5.00\r\n";
  for (const char* key : {kLogicAnalyzerLocations, kMsoLocations}) {
    file << "\r\n[HKEY_LOCAL_MACHINE\\" << key << "]\r\n\"AddIns\"=\"" << value << "\"\r\n";
  }
  file.close();
  if (!file) {
    error = "cannot write " + path;
    return false;
  }
  platform::SetEnvironmentValue("VX_REGISTRY", path);
  return true;
}

bool InstallRegistry::UseFile(const std::string& path, std::string& addInsFolder, std::string&) {
  // The add-in and "fpga list" both take its add-ins folder.
  platform::SetEnvironmentValue("VX_REGISTRY", path);
  VxString named;
  if (platform::Registry::FromFile(path).ReadString(platform::RegistryRoot::LocalMachine,
                                                    Utf8ToText(kLogicAnalyzerLocations), u"AddIns", named))
    addInsFolder = platform::NativePath(named);
  return true;
}

std::string InstallRegistry::Problem() const {
  // The add-in reads the same file and carries on with an empty registry.
  std::string problem;
  platform::Registry::FromFile(platform::Registry::DefaultPath(), &problem);
  return problem;
}

}  // namespace vxhost
