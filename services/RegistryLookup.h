#pragma once
// The add-in's registry reads: its class's product name and help file, and the install
// folders that the host application records.
#include "platform/Com.h"
#include "platform/Registry.h"
#include "platform/Text.h"

// Where the host keeps its install locations; one copy for the whole library, filled in
// when an add-in object is built on an MSO host.
struct HostLocations {
  bool msoHost = false;
  VxString rootKey;
};
HostLocations& ModuleHostLocations();

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hexadecimal.
VxString FormatClassId(const GUID& classId);

// Longer registry values are treated as missing, as the platform's fixed buffer does.
inline constexpr size_t kRegistryTextLimit = 260;

// An empty value name reads the key's default value. On failure the text is left unchanged.
bool ReadRegistryText(platform::RegistryRoot root, VxStringView keyPath, VxStringView valueName,
                      VxString& text);

// The help file named under the class's key; empty when the registry has none.
VxString HelpFilePath(const VxString& classIdText);

// One value of the host's install locations ("AddIns", ...); empty when it is missing.
VxString LocationsValue(VxStringView valueName);

// Why the registry has no add-ins folder, for the user, when the registry file could not be
// read ("... the add-ins folder is unknown"); empty when it was read or does not exist, and
// empty again until the file changes once it has been given, so that a caller that needs the
// folder says the reason once.
VxString UnsaidRegistryProblem();

// The product name registered for the class; empty when none.
VxString ProductName(const GUID& classId);
