#pragma once
// Edits of a Properties document as text, for tests that change one setting of the document
// an add-in answered.
#include <string>

namespace properties_text {

// The document with the first empty element of that name ("<Name .../>") replaced by
// "<Name Mode='mode'/>"; the document unchanged when it has none.
inline std::string WithMode(std::string document, const std::string& name, int mode) {
  const size_t start = document.find("<" + name + " ");
  const size_t end = start == std::string::npos ? start : document.find("/>", start);
  if (end == std::string::npos) return document;
  return document.replace(start, end + 2 - start, "<" + name + " Mode='" + std::to_string(mode) + "'/>");
}

}  // namespace properties_text
