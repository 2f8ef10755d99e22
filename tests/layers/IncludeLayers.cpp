// vx_include_layers ROOT [COMPILED]: checks every #include of the C++ sources under ROOT and
// every library the CMake files link against the layer table, and names each file, include or
// library and the rule broken. Exit code 0 when all keep the rules, 1 when some break one, 2
// when the sources cannot be listed. The files are the tracked ones, and those the build
// compiles (COMPILED: one tree path a line, the targets' sources and the folders' CMake files,
// written by CMake; a file git does not track yet is compiled all the same), and every header
// of the tree that one of them includes. Without git (sources from a release tarball) the
// tracked files are those of the tree, as the format check lists them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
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

// The lines of the build's list of what it compiles; none when there is no list.
std::vector<std::string> ListedFiles(const fs::path& list) {
  std::vector<std::string> files;
  std::ifstream in(list);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) files.push_back(line);
  }
  return files;
}

// `files` with `more` added, each file once, in the order first seen.
void AddFiles(std::vector<std::string>& files, const std::vector<std::string>& more) {
  std::set<std::string> known(files.begin(), files.end());
  for (const std::string& file : more) {
    if (known.insert(file).second) files.push_back(file);
  }
}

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

// Checks the includes of one file; answers the number of broken ones, and hands every
// header of the tree it includes to `reached`.
template <typename Reached>
int CheckIncludes(const fs::path& root, const std::string& file, int& checked, Reached reached) {
  int broken = 0;
  std::ifstream in(root / file);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::optional<layers::Include> include = layers::ParseInclude(line);
    if (!include) continue;
    const std::optional<std::string> path =
        include->quoted ? TreePath(root, file, include->name) : std::nullopt;
    if (path) reached(*path);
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
  return broken;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::cerr << "usage: vx_include_layers ROOT [COMPILED]\n";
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
  if (argc == 3) {
    const std::vector<std::string> compiled = ListedFiles(argv[2]);
    if (compiled.empty()) {
      std::cerr << "vx_include_layers: the build's list " << argv[2] << " names no file\n";
      return 2;
    }
    std::vector<std::string> sources, lists;
    for (const std::string& file : compiled) (IsCMakeFile(file) ? lists : sources).push_back(file);
    AddFiles(*files, sources);
    AddFiles(*cmakeFiles, lists);
  }
  int broken = 0;
  int checked = 0;
  std::set<std::string> seen(files->begin(), files->end());
  // The list grows while it is walked: a header reached by an include is checked too.
  for (size_t i = 0; i < files->size(); ++i) {
    const std::string file = (*files)[i];
    broken += CheckIncludes(root, file, checked, [&](const std::string& header) {
      if (IsSource(header) && seen.insert(header).second) files->push_back(header);
    });
  }
  const int brokenLinks = CheckLinks(root, *cmakeFiles);
  broken += brokenLinks;
  std::cout << files->size() << " files, " << checked << " includes checked, " << cmakeFiles->size()
            << " CMake files; " << broken << " breaking a rule of the layer table\n";
  return broken == 0 ? 0 : 1;
}
