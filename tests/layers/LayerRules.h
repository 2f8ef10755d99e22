#pragma once
// The layer table of the source tree and the rules an #include must keep: which folder's
// headers a file of another folder may include, and where Qt headers may appear.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace layers {

struct Include {
  bool quoted = false;  // "..." rather than <...>
  std::string name;
};

// The include a line names, if it is an #include line.
std::optional<Include> ParseInclude(std::string_view line);

// The folder of the layer table a tree path belongs to ("platform/qt", "model", "tests",
// ...); empty when the table does not know it.
std::string_view FolderOf(std::string_view path);

// The rule that `#include "include"` in `file` breaks (both are tree paths), if any.
std::optional<std::string> BrokenIncludeRule(std::string_view file, std::string_view include);

// The rule that `#include <header>` (or a quoted name the tree does not hold) in `file`
// breaks: Qt headers, however written, only where Qt is allowed.
std::optional<std::string> BrokenSystemIncludeRule(std::string_view file, std::string_view header);

// The rule that `include` in `file` breaks, given the tree path a quoted include names
// (none for a header the tree does not hold: it is searched for like a system header).
std::optional<std::string> BrokenRule(std::string_view file, const Include& include,
                                      const std::optional<std::string>& treePath);

// The targets a CMake file defines (add_library, add_executable) and the names its
// target_link_libraries calls link (keywords, variables and generator expressions left out).
std::vector<std::string> DefinedTargets(std::string_view cmakeText);
std::vector<std::string> LinkedNames(std::string_view cmakeText);

// The rule that the CMake file `file` breaks when it links a target defined in the CMake file
// `target` (both tree paths): linking a folder's library counts as including its headers.
std::optional<std::string> BrokenLinkRule(std::string_view file, std::string_view target);

}  // namespace layers
