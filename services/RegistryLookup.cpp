#include "services/RegistryLookup.h"

#include <mutex>

#include "platform/Format.h"

namespace {

constexpr char16_t kLocationsKey[] = u"SOFTWARE\\Corvane Technologies\\Logic Analyzer\\1.0\\Locations";

VxString ClassKey(const VxString& classIdText) { return u"CLSID\\" + classIdText; }

}  // namespace

HostLocations& ModuleHostLocations() {
  static HostLocations locations;
  return locations;
}

VxString FormatClassId(const GUID& id) {
  return FormatText(u"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", id.Data1, id.Data2, id.Data3,
                    id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6],
                    id.Data4[7]);
}

bool ReadRegistryText(platform::RegistryRoot root, VxStringView keyPath, VxStringView valueName,
                      VxString& text) {
  VxString value;
  if (!platform::ReadRegistryString(root, keyPath, valueName, value) || value.size() > kRegistryTextLimit)
    return false;
  text = std::move(value);
  return true;
}

VxString HelpFilePath(const VxString& classIdText) {
  VxString path;
  ReadRegistryText(platform::RegistryRoot::ClassesRoot, ClassKey(classIdText) + u"\\HelpFileName", u"", path);
  return path;
}

VxString LocationsValue(VxStringView valueName) {
  const HostLocations& locations = ModuleHostLocations();
  const VxStringView keyPath =
      locations.msoHost ? VxStringView(locations.rootKey) : VxStringView(kLocationsKey);
  VxString value;
  ReadRegistryText(platform::RegistryRoot::LocalMachine, keyPath, valueName, value);
  return value;
}

VxString UnsaidRegistryProblem() {
  static std::mutex mutex;
  static uint64_t saidReading = 0;
  const platform::RegistryFileState state = platform::DefaultRegistryState();
  const std::lock_guard<std::mutex> lock(mutex);
  if (state.problem.empty() || state.reading == saidReading) return VxString();
  saidReading = state.reading;
  return Utf8ToText(state.problem) + u", so the add-ins folder is unknown";
}

VxString ProductName(const GUID& classId) {
  VxString name;
  ReadRegistryText(platform::RegistryRoot::ClassesRoot, ClassKey(FormatClassId(classId)), u"", name);
  return name;
}
