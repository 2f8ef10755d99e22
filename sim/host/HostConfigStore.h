#pragma once
// The host's configuration store: one section of named values per add-in instance (keyed by
// the instance's store key), each value a number or a text, as the add-in stored it.
//
// File form (UTF-8, one item a line, fields separated by a tab):
//   vx-host-configuration 1
//   instance <key>
//   long     <name> <decimal number>
//   string   <name> <text>
// Keys, names and texts escape backslash, tab, CR and LF as \\ \t \r \n, and every other
// control character or unpaired surrogate as \uXXXX, so any text survives a round trip.
// Blank lines and lines starting with '#' are ignored.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "platform/Text.h"

namespace sim {

using ConfigValue = std::variant<int32_t, VxString>;
using ConfigSection = std::map<VxString, ConfigValue>;

class HostConfigStore {
 public:
  void SetLong(const VxString& instance, const VxString& name, int32_t value);
  void SetString(const VxString& instance, const VxString& name, const VxString& text);
  // Null when the name holds no value of that kind.
  const int32_t* FindLong(const VxString& instance, const VxString& name) const;
  const VxString* FindString(const VxString& instance, const VxString& name) const;
  bool Erase(const VxString& instance, const VxString& name);

  // Null when the instance has stored nothing.
  const ConfigSection* Section(const VxString& instance) const;
  const std::map<VxString, ConfigSection>& Sections() const { return sections_; }
  void ClearSection(const VxString& instance) { sections_.erase(instance); }
  void Clear() { sections_.clear(); }

  // The file is written beside its final name and renamed over it, so a failed save keeps
  // the old file. False with a one-line reason in error.
  bool SaveToFile(const std::string& path, std::string& error) const;
  // A file that cannot be read or is malformed leaves the store as it was; the reason
  // names the line.
  bool LoadFromFile(const std::string& path, std::string& error);

  std::string ToText() const;
  bool FromText(std::string_view text, std::string& error);

 private:
  std::map<VxString, ConfigSection> sections_;
};

bool operator==(const HostConfigStore& a, const HostConfigStore& b);

}  // namespace sim
