#pragma once
// Where vxhost's output goes: plain lines for a person, or one JSON object a line with
// --json. Errors always go to standard error as one line ({"error": ...} with --json).
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/Text.h"

namespace vxhost {

// One field of a JSON line: a number, a flag or a text.
struct JsonField {
  std::string name;
  std::variant<long long, bool, std::string> value;
  JsonField(std::string n, long long v) : name(std::move(n)), value(v) {}
  JsonField(std::string n, int v) : name(std::move(n)), value(static_cast<long long>(v)) {}
  JsonField(std::string n, bool v) : name(std::move(n)), value(v) {}
  JsonField(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  JsonField(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
  JsonField(std::string n, const VxString& v) : name(std::move(n)), value(TextToUtf8(v)) {}
};

class Console {
 public:
  // showXml: XML documents are shown even with quiet.
  Console(bool json, bool quiet, bool showXml = false, std::FILE* out = stdout, std::FILE* err = stderr);

  bool Json() const { return json_; }
  bool Quiet() const { return quiet_; }
  bool IsTerminal() const { return terminal_; }

  // A result the user asked for: printed even with --quiet.
  void Result(std::string_view text, std::initializer_list<JsonField> fields);
  // Something the add-in or the bench did: dropped with --quiet.
  void Event(std::string_view text, std::initializer_list<JsonField> fields);
  // An XML document the add-in wrote or read: dropped with --quiet unless --show-xml.
  void Document(std::string_view text, std::initializer_list<JsonField> fields);
  void Error(std::string_view text);
  // Raw text for a person (a progress bar redraw); nothing in JSON mode.
  void Raw(std::string_view text);

 private:
  void WriteJson(std::FILE* to, std::initializer_list<JsonField> fields);

  bool json_;
  bool quiet_;
  bool showXml_;
  bool terminal_;
  std::FILE* out_;
  std::FILE* err_;
};

}  // namespace vxhost
