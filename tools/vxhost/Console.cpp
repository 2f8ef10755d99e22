#include "tools/vxhost/Console.h"

#include <unistd.h>

namespace vxhost {

std::string JsonEscape(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 2);
  for (const char c : utf8) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned char>(c));
          out += buffer;
        } else {
          out.push_back(c);
        }
    }
  }
  return out;
}

Console::Console(bool json, bool quiet, std::FILE* out, std::FILE* err)
    : json_(json), quiet_(quiet), terminal_(::isatty(::fileno(out)) != 0), out_(out), err_(err) {}

void Console::WriteJson(std::initializer_list<JsonField> fields) {
  std::string line = "{";
  bool first = true;
  for (const JsonField& field : fields) {
    if (!first) line += ",";
    first = false;
    line += "\"" + JsonEscape(field.name) + "\":";
    if (const auto* number = std::get_if<long long>(&field.value))
      line += std::to_string(*number);
    else if (const auto* flag = std::get_if<bool>(&field.value))
      line += *flag ? "true" : "false";
    else
      line += "\"" + JsonEscape(std::get<std::string>(field.value)) + "\"";
  }
  line += "}\n";
  std::fputs(line.c_str(), out_);
  std::fflush(out_);
}

void Console::Result(std::string_view text, std::initializer_list<JsonField> fields) {
  if (json_) {
    if (fields.size() != 0) WriteJson(fields);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fputc('\n', out_);
  std::fflush(out_);
}

void Console::Event(std::string_view text, std::initializer_list<JsonField> fields) {
  if (!quiet_) Result(text, fields);
}

void Console::Error(std::string_view text) {
  std::fputs("vxhost: ", err_);
  std::fwrite(text.data(), 1, text.size(), err_);
  std::fputc('\n', err_);
  std::fflush(err_);
}

void Console::Raw(std::string_view text) {
  if (json_ || quiet_) return;
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fflush(out_);
}

}  // namespace vxhost
