// Reads bytes as a registry file, writes what it found as a new file (UTF-16LE with its
// byte-order mark) and reads that: the keys and values must be the same. Every key is
// also found by its path with doubled, leading and trailing separators and in upper case,
// and every value by its name in upper case.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzTargets.h"
#include "platform/Registry.h"

namespace platform {

// Read-only access to what a registry holds.
class RegistryInspector {
 public:
  static const auto& Keys(const Registry& registry) { return registry.keys_; }
};

}  // namespace platform

namespace {

using platform::Registry;
using platform::RegistryInspector;
using platform::RegistryRoot;

VxString Quoted(VxStringView text) {
  VxString out = u"\"";
  for (char16_t c : text) {
    if (c == u'\\' || c == u'"') {
      out.push_back(u'\\');
    }
    out.push_back(c);
  }
  out.push_back(u'"');
  return out;
}

// A key id is "hkcr" or "hklm", then a backslash and the folded path.
RegistryRoot RootOf(const VxString& id) {
  return id.starts_with(u"hkcr") ? RegistryRoot::ClassesRoot : RegistryRoot::LocalMachine;
}
VxStringView PathOf(const VxString& id) {
  return id.size() > 5 ? VxStringView(id).substr(5) : VxStringView();
}

std::string AsUtf16File(const Registry& registry) {
  VxString text = u"Windows Registry Editor Version 5.00\r\n";
  for (const auto& [id, values] : RegistryInspector::Keys(registry)) {
    text += RootOf(id) == RegistryRoot::ClassesRoot ? u"\r\n[HKEY_CLASSES_ROOT" : u"\r\n[HKEY_LOCAL_MACHINE";
    if (!PathOf(id).empty()) {
      text += u"\\";
      text += PathOf(id);
    }
    text += u"]\r\n";
    for (const auto& [name, value] : values) {
      text += name.empty() ? VxString(u"@") : Quoted(name);
      text += u'=';
      text += Quoted(value);
      text += u"\r\n";
    }
  }
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

VxString Upper(VxStringView text) {
  VxString out(text);
  for (char16_t& c : out) {
    if (c >= u'a' && c <= u'z') {
      c = static_cast<char16_t>(c - u'a' + u'A');
    }
  }
  return out;
}

VxString Doubled(VxStringView path) {
  VxString out = u"\\\\";
  for (char16_t c : path) {
    out.push_back(c);
    if (c == u'\\') {
      out.push_back(u'\\');
    }
  }
  return out + u"\\";
}

void CheckSpellings(const Registry& registry) {
  for (const auto& [id, values] : RegistryInspector::Keys(registry)) {
    const RegistryRoot root = RootOf(id);
    for (const VxString& path : {VxString(PathOf(id)), Doubled(PathOf(id)), Upper(PathOf(id))}) {
      if (!registry.HasKey(root, path)) {
        FuzzFailure("a key is not found by another spelling of its path");
      }
      for (const auto& [name, value] : values) {
        VxString read;
        if (!registry.ReadString(root, path, Upper(name), read) || read != value) {
          FuzzFailure("a value is not read back by another spelling of its names");
        }
      }
    }
  }
}

}  // namespace

int FuzzRegistryFile(const uint8_t* data, size_t size) {
  const Registry registry = Registry::FromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  CheckSpellings(registry);
  const Registry rewritten = Registry::FromBytes(AsUtf16File(registry));
  if (RegistryInspector::Keys(rewritten) != RegistryInspector::Keys(registry)) {
    FuzzFailure("the keys and values written anew read back differently");
  }
  return 0;
}

VX_FUZZ_TARGET(FuzzRegistryFile)
