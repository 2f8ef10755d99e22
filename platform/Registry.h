#pragma once
// The registry stand-in: a text file in the registry editor's export format
// ("Windows Registry Editor Version 5.00", [HKEY_CLASSES_ROOT\Key\Sub] sections,
// @="default" and "Name"="text" string values). Key and value names compare without
// regard to ASCII case, as the platform registry does. Values of other types, comments,
// deleted keys and malformed lines are skipped; a missing or unreadable file is an empty
// registry (an unreadable one says why on the debug output channel).
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/Text.h"

namespace platform {

enum class RegistryRoot { ClassesRoot, LocalMachine };

class Registry {
 public:
  // Parses the file's bytes: UTF-8 (with or without a byte-order mark) or UTF-16LE with one.
  static Registry FromBytes(std::string_view bytes);
  // Files above this size are refused as unreadable.
  static constexpr size_t kMaxFileBytes = size_t{64} << 20;
  // problem, when given, receives the reason a file that exists could not be read (a
  // directory, no permission, too large); a missing file is no problem.
  static Registry FromFile(const std::string& path, std::string* problem = nullptr);
  // VX_REGISTRY, else $XDG_CONFIG_HOME/vx/registry.reg, else ~/.config/vx/registry.reg.
  static std::string DefaultPath();

  bool HasKey(RegistryRoot root, VxStringView keyPath) const;
  // An empty value name reads the key's default value. Whole values, however long.
  bool ReadString(RegistryRoot root, VxStringView keyPath, VxStringView valueName, VxString& value) const;

  using Values = std::map<VxString, VxString>;  // folded value name ("" the default) -> text
  // Every key with its string values, names folded to lower case (a fixture copies the file
  // into a system registry with it).
  void ForEachKey(const std::function<void(RegistryRoot, VxStringView keyPath, const Values&)>& visit) const;

 private:
  // Read-only access for the fuzz target.
  friend class RegistryInspector;

  void ParseLines(VxStringView text);
  std::map<VxString, Values> keys_;  // "root\folded\path" -> values
};

// Reads one string value from the registry file at Registry::DefaultPath(). The file is read
// once and again only when its path, inode, size or modification time (to the nanosecond)
// changed; an unreadable one says why on the debug output channel each time it is read.
bool ReadRegistryString(RegistryRoot root, VxStringView keyPath, VxStringView valueName, VxString& value);

// The registry file at Registry::DefaultPath() as the lookups hold it (read again first if it
// changed): why it could not be read (FromFile's problem; empty when it was read or does not
// exist), and a number that changes with every reading, so that a caller can say the reason
// once per version of the file.
struct RegistryFileState {
  std::string problem;
  uint64_t reading = 0;
};
RegistryFileState DefaultRegistryState();

}  // namespace platform
