#include "platform/Registry.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "platform/DebugOutput.h"
#include "platform/Files.h"

namespace platform {
namespace {

struct RootName {
  const char16_t* name;
  RegistryRoot root;
};

constexpr RootName kRootNames[] = {
    {u"HKEY_CLASSES_ROOT", RegistryRoot::ClassesRoot},
    {u"HKCR", RegistryRoot::ClassesRoot},
    {u"HKEY_LOCAL_MACHINE", RegistryRoot::LocalMachine},
    {u"HKLM", RegistryRoot::LocalMachine},
};

char16_t FoldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

VxString Fold(VxStringView text) {
  VxString out(text);
  for (auto& c : out) c = FoldAscii(c);
  return out;
}

VxStringView Trim(VxStringView text) {
  while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t' || text.back() == u'\r'))
    text.remove_suffix(1);
  return text;
}

// Strips separators at both ends and collapses doubled ones, so "A\\B\" and "A\B" are one key.
VxString NormalizePath(VxStringView path) {
  VxString out;
  for (char16_t c : path) {
    if (c == u'\\' && (out.empty() || out.back() == u'\\')) continue;
    out.push_back(FoldAscii(c));
  }
  if (!out.empty() && out.back() == u'\\') out.pop_back();
  return out;
}

VxString RootPrefix(RegistryRoot root) { return root == RegistryRoot::ClassesRoot ? u"hkcr" : u"hklm"; }

VxString KeyId(RegistryRoot root, VxStringView keyPath) {
  VxString path = NormalizePath(keyPath);
  return path.empty() ? RootPrefix(root) : RootPrefix(root) + u"\\" + path;
}

// "[HKEY_LOCAL_MACHINE\SOFTWARE\X]" -> its key id; nullopt for unknown roots or deletions.
std::optional<VxString> ParseSection(VxStringView line) {
  if (line.size() < 2 || line.back() != u']') return std::nullopt;
  VxStringView inner = line.substr(1, line.size() - 2);
  if (!inner.empty() && inner.front() == u'-') return std::nullopt;
  const size_t sep = inner.find(u'\\');
  const VxString rootName = Fold(inner.substr(0, sep));
  for (const auto& entry : kRootNames) {
    if (rootName == Fold(entry.name)) {
      return KeyId(entry.root, sep == VxStringView::npos ? VxStringView() : inner.substr(sep + 1));
    }
  }
  return std::nullopt;
}

// Reads a quoted string with \\ and \" escapes starting at text[pos] == '"'.
std::optional<VxString> ReadQuoted(VxStringView text, size_t& pos) {
  if (pos >= text.size() || text[pos] != u'"') return std::nullopt;
  VxString out;
  for (++pos; pos < text.size(); ++pos) {
    const char16_t c = text[pos];
    if (c == u'"') {
      ++pos;
      return out;
    }
    if (c == u'\\' && pos + 1 < text.size()) {
      out.push_back(text[++pos]);
      continue;
    }
    out.push_back(c);
  }
  return std::nullopt;  // unterminated
}

struct StringValue {
  VxString name;
  VxString text;
};

// @="..." or "Name"="..."; nullopt for other value types and malformed lines.
std::optional<StringValue> ParseStringValue(VxStringView line) {
  StringValue value;
  size_t pos = 0;
  if (line.front() == u'@') {
    pos = 1;
  } else {
    auto name = ReadQuoted(line, pos);
    if (!name) return std::nullopt;
    value.name = *name;
  }
  while (pos < line.size() && (line[pos] == u' ' || line[pos] == u'\t')) ++pos;
  if (pos >= line.size() || line[pos] != u'=') return std::nullopt;
  ++pos;
  while (pos < line.size() && (line[pos] == u' ' || line[pos] == u'\t')) ++pos;
  auto text = ReadQuoted(line, pos);
  if (!text || !Trim(line.substr(pos)).empty()) return std::nullopt;
  value.text = *text;
  return value;
}

VxString DecodeUtf16Le(std::string_view bytes) {
  VxString out;
  out.reserve(bytes.size() / 2);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    out.push_back(
        static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8)));
  }
  return out;
}

VxString DecodeFile(std::string_view bytes) {
  if (bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFF && static_cast<uint8_t>(bytes[1]) == 0xFE) {
    return DecodeUtf16Le(bytes.substr(2));
  }
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  return Utf8ToText(bytes);
}

}  // namespace

Registry Registry::FromBytes(std::string_view bytes) {
  Registry registry;
  registry.ParseLines(DecodeFile(bytes));
  return registry;
}

Registry Registry::FromFile(const std::string& path, std::string* problem) {
  std::string bytes, reason;
  int errorNumber = 0;
  if (ReadWholeFile(path, kMaxFileBytes, bytes, reason, &errorNumber)) return FromBytes(bytes);
  if (errorNumber != ENOENT) {
    const std::string text =
        "cannot read the registry file '" + path + "': " + reason + "; the registry is empty";
    DebugOutput(std::string_view(text));
    if (problem) *problem = text;
  }
  return Registry();
}

std::string Registry::DefaultPath() {
  if (const char* explicitPath = std::getenv("VX_REGISTRY"); explicitPath && *explicitPath)
    return explicitPath;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
    return std::string(config) + "/vx/registry.reg";
  }
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.config/vx/registry.reg";
}

void Registry::ParseLines(VxStringView text) {
  Values* current = nullptr;
  bool continuation = false;  // inside a multi-line hex value of another type
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(u'\n', start);
    if (end == VxStringView::npos) end = text.size();
    const VxStringView line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (continuation) {
      continuation = !line.empty() && line.back() == u'\\';
      continue;
    }
    if (line.empty() || line.front() == u';') continue;
    if (line.front() == u'[') {
      const auto key = ParseSection(line);
      current = key ? &keys_[*key] : nullptr;
      continue;
    }
    if (!current || (line.front() != u'@' && line.front() != u'"')) continue;
    if (auto value = ParseStringValue(line)) {
      (*current)[Fold(value->name)] = std::move(value->text);
    } else {
      continuation = line.back() == u'\\';
    }
  }
}

bool Registry::HasKey(RegistryRoot root, VxStringView keyPath) const {
  return keys_.count(KeyId(root, keyPath)) != 0;
}

bool Registry::ReadString(RegistryRoot root, VxStringView keyPath, VxStringView valueName,
                          VxString& value) const {
  const auto key = keys_.find(KeyId(root, keyPath));
  if (key == keys_.end()) return false;
  const auto found = key->second.find(Fold(valueName));
  if (found == key->second.end()) return false;
  value = found->second;
  return true;
}

void Registry::ForEachKey(
    const std::function<void(RegistryRoot, VxStringView keyPath, const Values&)>& visit) const {
  for (const auto& [id, values] : keys_) {
    const VxStringView rest = VxStringView(id).substr(4);  // after "hkcr" or "hklm"
    const RegistryRoot root = VxStringView(id).substr(0, 4) == RootPrefix(RegistryRoot::ClassesRoot)
                                  ? RegistryRoot::ClassesRoot
                                  : RegistryRoot::LocalMachine;
    visit(root, rest.empty() ? rest : rest.substr(1), values);
  }
}

}  // namespace platform
