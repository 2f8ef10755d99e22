#include "tests/layers/LayerRules.h"

#include <array>
#include <cctype>

namespace layers {
namespace {

// The bench folders sit above every deliverable; a deliverable never includes them.
constexpr int kBenchLayer = 7;
constexpr int kTopLayer = 8;

struct Folder {
  std::string_view name;
  int layer;
  // When not empty: the only folders (besides its own) whose files may include it.
  std::string_view usedOnlyBy;
};

// A folder uses only folders of lower layers (platform/qt before platform: longest match).
constexpr std::array<Folder, 16> kFolders = {{
    {"platform/qt", 1, "ui linktest addin tests tools"},
    {"platform", 0, ""},
    {"contract", 1, "addin sim tests tools bench fuzz"},
    {"crc", 1, "tests tools bench fuzz"},
    {"xml", 1, ""},
    {"setup", 2, ""},
    {"services", 3, ""},
    {"model", 4, ""},
    {"ui", 5, ""},
    {"linktest", 5, ""},
    {"addin", 6, ""},
    {"sim", kBenchLayer, ""},
    {"tools", kTopLayer, ""},
    {"tests", kTopLayer, ""},
    {"bench", kTopLayer, ""},
    {"fuzz", kTopLayer, ""},
}};

constexpr std::string_view kQtFolders = "platform/qt ui linktest addin tests tools";

bool InFolder(std::string_view path, std::string_view folder) {
  return path.size() > folder.size() && path.substr(0, folder.size()) == folder && path[folder.size()] == '/';
}

const Folder* FindFolder(std::string_view path) {
  for (const Folder& folder : kFolders) {
    if (InFolder(path, folder.name)) return &folder;
  }
  return nullptr;
}

// Whether `name` is one of the blank-separated words of `list`.
bool Listed(std::string_view list, std::string_view name) {
  while (!list.empty()) {
    const size_t end = list.find(' ');
    if (list.substr(0, end) == name) return true;
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return false;
}

std::string LayerText(const Folder& folder) {
  return std::string(folder.name) + " (layer " + std::to_string(folder.layer) + ")";
}

}  // namespace

std::string_view FolderOf(std::string_view path) {
  const Folder* folder = FindFolder(path);
  return folder ? folder->name : std::string_view();
}

std::optional<std::string> BrokenIncludeRule(std::string_view file, std::string_view include) {
  const Folder* from = FindFolder(file);
  const Folder* to = FindFolder(include);
  if (!from) return "a file outside the folders of the layer table";
  if (!to) return "a header outside the folders of the layer table";
  if (from == to) return std::nullopt;
  if (!to->usedOnlyBy.empty()) {
    if (Listed(to->usedOnlyBy, from->name)) return std::nullopt;
    return std::string(to->name) + " is used only by " + std::string(to->usedOnlyBy);
  }
  if (from->layer == kTopLayer) return std::nullopt;
  if (to->layer >= kBenchLayer && from->layer < kBenchLayer) {
    return "a deliverable (" + std::string(from->name) + ") never includes the test bench (" +
           std::string(to->name) + ")";
  }
  if (to->layer < from->layer) return std::nullopt;
  return LayerText(*from) + " uses only lower layers, not " + LayerText(*to);
}

std::optional<std::string> BrokenSystemIncludeRule(std::string_view file, std::string_view header) {
  const bool qt =
      header.size() > 1 && header[0] == 'Q' && std::isalpha(static_cast<unsigned char>(header[1]));
  if (!qt) return std::nullopt;
  const Folder* from = FindFolder(file);
  if (from && Listed(kQtFolders, from->name)) return std::nullopt;
  return "Qt headers only in " + std::string(kQtFolders);
}

}  // namespace layers
