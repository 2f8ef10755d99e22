/*
 * Writes each piece of output either as plain text or as a JSON object on its own line, as chosen
 * at construction. Event and Document are filters in front of Result, so --quiet drops their JSON
 * lines as well. Each write is flushed at once, and the streams are used but not closed here.
 */
#include "tools/vxhost/Console.h"

#include <unistd.h>

#include <nlohmann/json.hpp>

namespace vxhost {

Console::Console(bool json, bool quiet, bool showXml, std::FILE* out, std::FILE* err)
    : json_(json),
      quiet_(quiet),
      showXml_(showXml),
      terminal_(::isatty(::fileno(out)) != 0),
      out_(out),
      err_(err) {}

void Console::WriteJson(std::FILE* to, std::initializer_list<JsonField> fields) {
  // Fields keep the order they are given in; a text that is not valid UTF-8 is written with
  // replacement characters rather than refused.
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  for (const JsonField& field : fields) {
    std::visit([&](const auto& value) { line[field.name] = value; }, field.value);
  }
  // An indent of -1 keeps the object on one line; line breaks inside texts are escaped.
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  std::fputs(text.c_str(), to);
  std::fflush(to);
}

void Console::Result(std::string_view text, std::initializer_list<JsonField> fields) {
  if (json_) {
    // Output that passes no fields, such as a script's echo, vanishes in JSON mode.
    if (fields.size() != 0) WriteJson(out_, fields);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fputc('\n', out_);
  std::fflush(out_);
}

void Console::Event(std::string_view text, std::initializer_list<JsonField> fields) {
  if (!quiet_) Result(text, fields);
}

void Console::Document(std::string_view text, std::initializer_list<JsonField> fields) {
  if (!quiet_ || showXml_) Result(text, fields);
}

void Console::Error(std::string_view text) {
  if (json_) {
    WriteJson(err_, {{"error", std::string(text)}});
    return;
  }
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
