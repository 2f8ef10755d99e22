#include "tests/layers/LayerRules.h"

#include <array>
#include <cctype>

namespace layers {
namespace {

// The bench folders sit above every deliverable; a deliverable never includes them.
constexpr int kBenchLayer = 7;
constexpr int kTopLayer = 8;

// The lists are blank-separated folders or single headers; a folder stands for all of its
// files and sub-folders.
struct Folder {
  std::string_view name;
  int layer;
  // When not empty: the only folders (besides its own) whose files may include it.
  std::string_view usedOnlyBy = "";
  // When not empty: the only folders and headers (besides its own) its files may include.
  std::string_view usesOnly = "";
  // Folders and headers its files never include.
  std::string_view neverUses = "";
};

// The windows see the model only through its parts (model/ModelParts.h), never as the
// concrete class.
constexpr std::string_view kConcreteModel =
    "model/CvxTamberModel.h model/CvxTamberBModel.h model/CvxV7108Model.h";

// A folder uses only folders of lower layers. The longest folder that holds a path is its
// folder, so a sub-folder comes before its parent. The add-in base classes (services) call
// the host's interfaces of the contract themselves; the model and the windows reach the host
// only through those services. The host emulator reaches the add-in
// only through the contract (and the codes of the Properties document it edits), so that
// it checks the add-in from outside.
constexpr std::array<Folder, 19> kFolders = {{
    {"platform/qt", 1, "ui linktest addin tests tools/vxhost/gui"},
    {"platform", 0},
    {"contract", 1, "services addin sim tests tools bench fuzz"},
    {"crc", 1, "tests tools python bench fuzz"},
    {"xml", 1},
    {"setup", 2},
    {"services", 3},
    {"model", 4},
    {"ui", 5, "", "", kConcreteModel},
    {"linktest", 5, "", "", kConcreteModel},
    {"addin", 6},
    {"sim", kBenchLayer, "", "platform contract"},
    {"tools/vxhost/gui", kTopLayer, "",
     "platform platform/qt contract sim tools/common tools/vxhost setup/SetupCodes.h"},
    {"tools/vxhost", kTopLayer, "", "platform contract sim tools/common tools/vxhost/gui setup/SetupCodes.h"},
    {"tools", kTopLayer, "", "", "tests"},
    {"python", kTopLayer, "", "crc"},
    {"tests", kTopLayer},
    {"bench", kTopLayer},
    {"fuzz", kTopLayer},
}};

// Qt headers only in the window folders, the tests that drive them and the host's window.
constexpr std::string_view kQtFolders = "platform/qt ui linktest addin tests tools/vxhost/gui";

bool InFolder(std::string_view path, std::string_view folder) {
  return path.size() > folder.size() && path.substr(0, folder.size()) == folder && path[folder.size()] == '/';
}

const Folder* FindFolder(std::string_view path) {
  for (const Folder& folder : kFolders) {
    if (InFolder(path, folder.name)) return &folder;
  }
  return nullptr;
}

// Whether `path` is one of the blank-separated entries of `list` or lies in one of them.
bool Listed(std::string_view list, std::string_view path) {
  while (!list.empty()) {
    const size_t end = list.find(' ');
    const std::string_view entry = list.substr(0, end);
    if (path == entry || InFolder(path, entry)) return true;
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return false;
}

std::string LayerText(const Folder& folder) {
  return std::string(folder.name) + " (layer " + std::to_string(folder.layer) + ")";
}

bool IsQtHeader(std::string_view header) {
  const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  // QDialog, QtWidgets/QWidget, QtCore/qobject.h
  if (header.size() > 1 && header[0] == 'Q' && letter(header[1])) return true;
  // the lower-case headers: qwidget.h
  const size_t slash = header.rfind('/');
  const std::string_view file = slash == std::string_view::npos ? header : header.substr(slash + 1);
  return file.size() > 3 && file[0] == 'q' && letter(file[1]) && file.ends_with(".h") && file != "quadmath.h";
}

}  // namespace

std::optional<Include> ParseInclude(std::string_view line) {
  size_t at = line.find_first_not_of(" \t");
  if (at == std::string_view::npos || line[at] != '#') return std::nullopt;
  at = line.find_first_not_of(" \t", at + 1);
  if (at == std::string_view::npos || line.substr(at, 7) != "include") return std::nullopt;
  at = line.find_first_not_of(" \t", at + 7);
  if (at == std::string_view::npos || (line[at] != '"' && line[at] != '<')) return std::nullopt;
  const char close = line[at] == '"' ? '"' : '>';
  const size_t end = line.find(close, at + 1);
  if (end == std::string_view::npos) return std::nullopt;
  return Include{close == '"', std::string(line.substr(at + 1, end - at - 1))};
}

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
  if (!to->usedOnlyBy.empty() && !Listed(to->usedOnlyBy, from->name)) {
    return std::string(to->name) + " is used only by " + std::string(to->usedOnlyBy);
  }
  if (!from->usesOnly.empty() && !Listed(from->usesOnly, include)) {
    return std::string(from->name) + " uses only its own files and " + std::string(from->usesOnly);
  }
  if (Listed(from->neverUses, include)) {
    return std::string(from->name) + " never uses " + std::string(from->neverUses);
  }
  if (from->layer == kTopLayer || !to->usedOnlyBy.empty()) return std::nullopt;
  if (to->layer >= kBenchLayer && from->layer < kBenchLayer) {
    return "a deliverable (" + std::string(from->name) + ") never includes the test bench (" +
           std::string(to->name) + ")";
  }
  if (to->layer < from->layer) return std::nullopt;
  return LayerText(*from) + " uses only lower layers, not " + LayerText(*to);
}

std::optional<std::string> BrokenSystemIncludeRule(std::string_view file, std::string_view header) {
  if (!IsQtHeader(header)) return std::nullopt;
  const Folder* from = FindFolder(file);
  if (from && Listed(kQtFolders, from->name)) return std::nullopt;
  return "Qt headers only in " + std::string(kQtFolders);
}

namespace {

// The arguments of every call of `command` in a CMake text, comments left out.
std::vector<std::vector<std::string>> CallArguments(std::string_view text, std::string_view command) {
  std::string code;
  bool comment = false;
  for (char c : text) {
    if (c == '#') comment = true;
    if (c == '\n') comment = false;
    if (!comment) code += c;
  }
  std::vector<std::vector<std::string>> calls;
  const std::string opener = std::string(command) + "(";
  for (size_t at = code.find(opener); at != std::string::npos; at = code.find(opener, at + 1)) {
    if (at > 0 && (std::isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_')) continue;
    const size_t end = code.find(')', at);
    if (end == std::string::npos) break;
    std::vector<std::string> arguments;
    std::string word;
    for (size_t i = at + opener.size(); i <= end; ++i) {
      const char c = i < end ? code[i] : ' ';
      if (std::isspace(static_cast<unsigned char>(c))) {
        if (!word.empty()) arguments.push_back(word);
        word.clear();
      } else {
        word += c;
      }
    }
    calls.push_back(arguments);
  }
  return calls;
}

bool IsLinkKeyword(std::string_view word) {
  return word == "PUBLIC" || word == "PRIVATE" || word == "INTERFACE" ||
         word.find('$') != std::string_view::npos;
}

}  // namespace

std::vector<std::string> DefinedTargets(std::string_view cmakeText) {
  std::vector<std::string> targets;
  for (std::string_view command : {"add_library", "add_executable"}) {
    for (const std::vector<std::string>& arguments : CallArguments(cmakeText, command)) {
      if (!arguments.empty() && !IsLinkKeyword(arguments[0])) targets.push_back(arguments[0]);
    }
  }
  return targets;
}

std::vector<std::string> LinkedNames(std::string_view cmakeText) {
  std::vector<std::string> names;
  for (const std::vector<std::string>& arguments : CallArguments(cmakeText, "target_link_libraries")) {
    for (size_t i = 1; i < arguments.size(); ++i) {
      if (!IsLinkKeyword(arguments[i])) names.push_back(arguments[i]);
    }
  }
  return names;
}

std::optional<std::string> BrokenLinkRule(std::string_view file, std::string_view target) {
  if (!FindFolder(file) || !FindFolder(target)) return std::nullopt;  // the top-level files
  return BrokenIncludeRule(file, target);
}

std::optional<std::string> BrokenRule(std::string_view file, const Include& include,
                                      const std::optional<std::string>& treePath) {
  if (include.quoted && treePath) return BrokenIncludeRule(file, *treePath);
  return BrokenSystemIncludeRule(file, include.name);
}

}  // namespace layers
