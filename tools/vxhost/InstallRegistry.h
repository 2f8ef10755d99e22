#pragma once
// The registry of the simulated install: the host application's Locations keys (and their
// MSO counterpart) naming the add-ins folder, as the host's installer writes them. On Linux
// a registry file of vxhost's own in its scratch folder (ScratchFolder.h, which goes when
// vxhost ends, however it ends), with VX_REGISTRY pointing at it; on Windows (win32/) the
// system registry, whose values this object gives back as they were before (other programs of
// the machine read them too).
#include <optional>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "tools/vxhost/ScratchFolder.h"

namespace vxhost {

// Where the host application records its install folders; an MSO host names its own key
// through "GetSystemRootKey".
inline constexpr char kLogicAnalyzerLocations[] =
    "SOFTWARE\\Corvane Technologies\\Logic Analyzer\\1.0\\Locations";
inline constexpr char kMsoLocations[] = "SOFTWARE\\Corvane Technologies\\MSO\\1.0\\Locations";

class InstallRegistry {
 public:
  InstallRegistry() = default;
  ~InstallRegistry();
  InstallRegistry(const InstallRegistry&) = delete;
  InstallRegistry& operator=(const InstallRegistry&) = delete;

  // Both Locations keys with "AddIns" naming the folder (on Linux in a file of `scratch`);
  // false with a one-line reason.
  bool Write(const std::string& addInsFolder, ScratchFolder& scratch, std::string& error);
  // A registry file of the user's instead of the written one: the add-in reads it, and its
  // Locations key, when it has one, names the add-ins folder (else the folder is left).
  bool UseFile(const std::string& path, std::string& addInsFolder, std::string& error);
  // Why the registry the add-in reads cannot be read; empty when it can.
  std::string Problem() const;

 private:
  // Windows: each Locations key written, with the "AddIns" value it held before (none: it had
  // none).
  std::vector<std::pair<std::string, std::optional<VxString>>> previous_;
};

}  // namespace vxhost
