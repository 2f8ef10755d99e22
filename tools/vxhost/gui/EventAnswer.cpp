#include "tools/vxhost/gui/EventAnswer.h"

#include <cctype>

namespace vxhost {
namespace {

// Upper-case hexadecimal digits without blanks; empty when a character is neither.
std::optional<std::string> HexDigits(const std::string& text) {
  std::string digits;
  for (const char c : text) {
    if (c == ' ' || c == '\t') continue;
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    digits.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  if (digits.size() % 2 != 0) return std::nullopt;
  return digits;
}

// The name goes into an attribute value in apostrophes.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '\'':
        out += "&apos;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::optional<sim::EventSelection> EventSelectionFrom(const std::string& name, const std::string& value,
                                                      const std::string& mask, std::string& error) {
  error.clear();
  if (name.empty()) return std::nullopt;
  const std::optional<std::string> data = HexDigits(value);
  if (!data || data->empty()) {
    error = "the pattern must be hexadecimal bytes, such as 'BC 4A'";
    return std::nullopt;
  }
  std::optional<std::string> bits = HexDigits(mask);
  if (!bits || bits->size() > data->size()) {
    error = "the mask must be hexadecimal bytes, no more than the pattern has";
    return std::nullopt;
  }
  // The pattern's bytes beyond a shorter mask are compared on every bit, as with no mask.
  bits->resize(data->size(), 'F');
  sim::EventSelection selection;
  selection.eventText = Utf8ToText("<Event Name='" + Escaped(name) + "'/>");
  selection.patternText = Utf8ToText("<PatternData Value='" + *data + "' Mask='" + *bits + "'/>");
  return selection;
}

}  // namespace vxhost
