// vx_include_layers ROOT: checks every #include of the tracked C++ sources under ROOT and
// every library the tracked CMake files link against the layer table, and names each file,
// include or library and the rule broken. Exit code 0 when all keep the rules, 1 when some
// break one, 2 when the sources cannot be listed. Without git (sources from a release tarball)
// the files are those of the tree, as the format check lists them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/layers/LayerRules.h"

namespace fs = std::filesystem;

namespace {

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The tracked files matching the git path specs (quoted for the shell).
std::optional<std::vector<std::string>> TrackedFiles(const fs::path& root, const std::string& specs) {
  const std::string command =
      "git -C " + ShellQuoted(root.string()) + " ls-files -z -- " + specs + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::vector<std::string> files;
  std::string current;
  for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
    if (c == '\0') {
      files.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(c);
    }
  }
  if (pclose(pipe) != 0 || files.empty()) return std::nullopt;
  return files;
}

// The files below root whose names `wanted` accepts, but in hidden, build and fuzz corpus folders.
template <typename Wanted>
std::optional<std::vector<std::string>> FilesInTree(const fs::path& root, Wanted wanted) {
  std::vector<std::string> files;
  std::error_code ec;
  fs::recursive_directory_iterator it(root, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && (name.starts_with(".") || name.starts_with("build") || name == "fuzz-corpus")) {
      it.disable_recursion_pending();
    } else if (it->is_regular_file() && wanted(it->path())) {
      files.push_back(it->path().lexically_relative(root).generic_string());
    }
  }
  if (ec || files.empty()) return std::nullopt;
  return files;
}

bool IsSource(const fs::path& path) {
  for (const char* extension : {".h", ".hpp", ".c", ".cc", ".cpp"}) {
    if (path.extension() == extension) return true;
  }
  return false;
}

bool IsCMakeFile(const fs::path& path) { return path.filename() == "CMakeLists.txt"; }

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every target_link_libraries of the tracked CMake files against the layer table: a library
// of another folder is used as its headers would be. Answers the number of broken links.
int CheckLinks(const fs::path& root, const std::vector<std::string>& cmakeFiles) {
  std::map<std::string, std::string> definedIn;
  for (const std::string& file : cmakeFiles) {
    for (const std::string& target : layers::DefinedTargets(ReadAll(root / file)))
      definedIn.emplace(target, file);
  }
  int broken = 0;
  for (const std::string& file : cmakeFiles) {
    for (const std::string& name : layers::LinkedNames(ReadAll(root / file))) {
      const auto target = definedIn.find(name);
      if (target == definedIn.end()) continue;  // a library from outside the tree
      if (const std::optional<std::string> rule = layers::BrokenLinkRule(file, target->second)) {
        ++broken;
        std::cout << file << ": links " << name << " (" << target->second
                  << ") and breaks the rule: " << *rule << "\n";
      }
    }
  }
  return broken;
}

// The tree path a quoted include names: from the root, else beside the file; none for a
// header the tree does not hold (one generated at build time).
std::optional<std::string> TreePath(const fs::path& root, const std::string& file, const std::string& name) {
  if (fs::exists(root / name)) return fs::path(name).lexically_normal().generic_string();
  const fs::path beside = fs::path(file).parent_path() / name;
  if (fs::exists(root / beside)) return beside.lexically_normal().generic_string();
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: vx_include_layers ROOT\n";
    return 2;
  }
  const fs::path root = argv[1];
  std::optional<std::vector<std::string>> files = TrackedFiles(root, "'*.h' '*.hpp' '*.c' '*.cc' '*.cpp'");
  std::optional<std::vector<std::string>> cmakeFiles = TrackedFiles(root, "'*CMakeLists.txt'");
  if (!files) files = FilesInTree(root, IsSource);
  if (!cmakeFiles) cmakeFiles = FilesInTree(root, IsCMakeFile);
  if (!files || !cmakeFiles) {
    std::cerr << "vx_include_layers: cannot list the sources of " << root << "\n";
    return 2;
  }
  int broken = 0;
  int checked = 0;
  for (const std::string& file : *files) {
    std::ifstream in(root / file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      const std::optional<layers::Include> include = layers::ParseInclude(line);
      if (!include) continue;
      const std::optional<std::string> path =
          include->quoted ? TreePath(root, file, include->name) : std::nullopt;
      const std::optional<std::string> rule = layers::BrokenRule(file, *include, path);
      ++checked;
      if (rule) {
        ++broken;
        const char open = include->quoted ? '"' : '<';
        const char close = include->quoted ? '"' : '>';
        std::cout << file << ":" << number << ": #include " << open << include->name << close
                  << " breaks the rule: " << *rule << "\n";
      }
    }
  }
  const int brokenLinks = CheckLinks(root, *cmakeFiles);
  broken += brokenLinks;
  std::cout << files->size() << " files, " << checked << " includes checked, " << cmakeFiles->size()
            << " CMake files; " << broken << " breaking a rule of the layer table\n";
  return broken == 0 ? 0 : 1;
}
