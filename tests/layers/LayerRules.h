#pragma once
// The layer table of the source tree and the rules an #include must keep: which folder's
// headers a file of another folder may include, and where Qt headers may appear.
#include <optional>
#include <string>
#include <string_view>

namespace layers {

// The folder of the layer table a tree path belongs to ("platform/qt", "model", "tests",
// ...); empty when the table does not know it.
std::string_view FolderOf(std::string_view path);

// The rule that `#include "include"` in `file` breaks (both are tree paths), if any.
std::optional<std::string> BrokenIncludeRule(std::string_view file, std::string_view include);

// The rule that `#include <header>` in `file` breaks: Qt headers only where Qt is allowed.
std::optional<std::string> BrokenSystemIncludeRule(std::string_view file, std::string_view header);

}  // namespace layers
