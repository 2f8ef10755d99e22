#include "sim/host/HostConfigStore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/TextEscapes.h"
#include "platform/TextNumbers.h"

namespace sim {

namespace {

constexpr std::string_view kHeader = "vx-host-configuration 1";

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void AppendHexEscape(VxString& out, char16_t c) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  out += u"\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(c >> shift) & 0xF];
}

// The characters a field writes as a backslash and a letter; other control characters and
// unpaired surrogates are written as \uXXXX.
constexpr CharacterEscape kFieldEscapes[] = {
    {u'\\', u"\\\\"},
    {u'\t', u"\\t"},
    {u'\r', u"\\r"},
    {u'\n', u"\\n"},
};

std::string EscapeField(VxStringView text) {
  VxString out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (const CharacterEscape* escape = EscapeOf(c, kFieldEscapes)) {
      out += escape->escaped;
      continue;
    }
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      out += c;
      out += text[++i];
    } else if (c < 0x20 || c == 0x7F || IsHighSurrogate(c) || IsLowSurrogate(c)) {
      AppendHexEscape(out, c);
    } else {
      out += c;
    }
  }
  return TextToUtf8(out);
}

bool UnescapeField(VxStringView field, VxString& out, std::string& error) {
  out.clear();
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] != u'\\') {
      out += field[i];
      continue;
    }
    if (++i == field.size()) {
      error = "a backslash ends the field";
      return false;
    }
    if (const CharacterEscape* escape = EscapeAtStart(field.substr(i - 1), kFieldEscapes)) {
      out += escape->character;
      continue;
    }
    if (field[i] != u'u') {
      error = "unknown escape \\" + TextToUtf8(VxString(1, field[i]));
      return false;
    }
    int value = 0;
    for (int k = 1; k <= 4; ++k) {
      const int digit = i + k < field.size() ? HexDigitValue(field[i + k]) : -1;
      if (digit < 0) {
        error = "\\u needs four hexadecimal digits";
        return false;
      }
      value = value * 16 + digit;
    }
    out += static_cast<char16_t>(value);
    i += 4;
  }
  return true;
}

std::vector<VxStringView> SplitTabs(VxStringView line) {
  std::vector<VxStringView> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find(u'\t', start);
    fields.push_back(line.substr(start, tab == VxStringView::npos ? VxStringView::npos : tab - start));
    if (tab == VxStringView::npos) return fields;
    start = tab + 1;
  }
}

// The unescaped fields of one line, or the reason it is malformed.
bool ReadFields(std::string_view line, std::vector<VxString>& fields, std::string& error) {
  const VxString text = Utf8ToText(line);
  if (TextToUtf8(text) != line) {
    error = "not valid UTF-8";
    return false;
  }
  fields.clear();
  for (VxStringView raw : SplitTabs(text)) {
    fields.emplace_back();
    if (!UnescapeField(raw, fields.back(), error)) return false;
  }
  return true;
}

}  // namespace

void HostConfigStore::SetLong(const VxString& instance, const VxString& name, int32_t value) {
  sections_[instance][name] = value;
}

void HostConfigStore::SetString(const VxString& instance, const VxString& name, const VxString& text) {
  sections_[instance][name] = text;
}

const int32_t* HostConfigStore::FindLong(const VxString& instance, const VxString& name) const {
  const ConfigSection* section = Section(instance);
  if (!section) return nullptr;
  const auto found = section->find(name);
  return found == section->end() ? nullptr : std::get_if<int32_t>(&found->second);
}

const VxString* HostConfigStore::FindString(const VxString& instance, const VxString& name) const {
  const ConfigSection* section = Section(instance);
  if (!section) return nullptr;
  const auto found = section->find(name);
  return found == section->end() ? nullptr : std::get_if<VxString>(&found->second);
}

bool HostConfigStore::Erase(const VxString& instance, const VxString& name) {
  const auto section = sections_.find(instance);
  return section != sections_.end() && section->second.erase(name) > 0;
}

const ConfigSection* HostConfigStore::Section(const VxString& instance) const {
  const auto found = sections_.find(instance);
  return found == sections_.end() ? nullptr : &found->second;
}

std::string HostConfigStore::ToText() const {
  std::string out(kHeader);
  out += '\n';
  for (const auto& [instance, section] : sections_) {
    out += "instance\t" + EscapeField(instance) + '\n';
    for (const auto& [name, value] : section) {
      if (const int32_t* number = std::get_if<int32_t>(&value))
        out += "long\t" + EscapeField(name) + '\t' + std::to_string(*number) + '\n';
      else
        out += "string\t" + EscapeField(name) + '\t' + EscapeField(std::get<VxString>(value)) + '\n';
    }
  }
  return out;
}

bool HostConfigStore::FromText(std::string_view text, std::string& error) {
  std::map<VxString, ConfigSection> parsed;
  ConfigSection* section = nullptr;
  std::vector<VxString> fields;
  bool headerSeen = false;
  size_t lineNumber = 0;
  auto fail = [&](const std::string& reason) {
    error = "line " + std::to_string(lineNumber) + ": " + reason;
    return false;
  };

  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!headerSeen) {
      if (line != kHeader)
        return fail("not an emulated host configuration (expected \"" + std::string(kHeader) + "\")");
      headerSeen = true;
      continue;
    }
    if (line.empty() || line.front() == '#') continue;

    std::string reason;
    if (!ReadFields(line, fields, reason)) return fail(reason);
    const std::string kind = TextToUtf8(fields[0]);
    if (kind == "instance") {
      if (fields.size() != 2) return fail("an instance line has one key");
      const auto [at, added] = parsed.try_emplace(fields[1]);
      if (!added) return fail("instance \"" + TextToUtf8(fields[1]) + "\" appears twice");
      section = &at->second;
      continue;
    }
    if (kind != "long" && kind != "string") return fail("unknown item \"" + kind + "\"");
    if (fields.size() != 3) return fail("a " + kind + " line has a name and a value");
    if (!section) return fail("a value before the first instance line");
    ConfigValue value;
    if (kind == "long") {
      int32_t number = 0;
      if (!ReadWholeDecimal(fields[2], number))
        return fail("\"" + TextToUtf8(fields[2]) + "\" is not a 32-bit number");
      value = number;
    } else {
      value = fields[2];
    }
    if (!section->try_emplace(fields[1], std::move(value)).second)
      return fail("\"" + TextToUtf8(fields[1]) + "\" appears twice in one instance");
  }
  if (!headerSeen) {
    error = "empty file: not an emulated host configuration";
    return false;
  }
  sections_ = std::move(parsed);
  return true;
}

bool HostConfigStore::SaveToFile(const std::string& path, std::string& error) const {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) {
      error = "cannot write " + temporary + ": " + std::strerror(errno);
      return false;
    }
    file << ToText();
    file.flush();
    if (!file) {
      error = "cannot write " + temporary + ": " + std::strerror(errno);
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = "cannot replace " + path + ": " + std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

bool HostConfigStore::LoadFromFile(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  std::ostringstream bytes;
  bytes << file.rdbuf();
  if (file.bad()) {
    error = "cannot read " + path;
    return false;
  }
  if (!FromText(bytes.str(), error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

bool operator==(const HostConfigStore& a, const HostConfigStore& b) { return a.Sections() == b.Sections(); }

}  // namespace sim
