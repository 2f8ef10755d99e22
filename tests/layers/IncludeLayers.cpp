// vx_include_layers ROOT: checks every #include of the tracked C++ sources under ROOT
// against the layer table and names each file, include and rule broken. Exit code 0 when
// all keep the rules, 1 when some break one, 2 when the sources cannot be listed. Without git
// (sources from a release tarball) the sources are those of the tree, as the format check
// lists them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tests/layers/LayerRules.h"

namespace fs = std::filesystem;

namespace {

struct Include {
  bool quoted = false;  // "..." rather than <...>
  std::string name;
};

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::optional<std::vector<std::string>> TrackedSources(const fs::path& root) {
  const std::string command = "git -C " + ShellQuoted(root.string()) +
                              " ls-files -z -- '*.h' '*.hpp' '*.c' '*.cc' '*.cpp' 2>/dev/null";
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

bool IsSource(const fs::path& path) {
  for (const char* extension : {".h", ".hpp", ".c", ".cc", ".cpp"}) {
    if (path.extension() == extension) return true;
  }
  return false;
}

// Every source below root but in hidden, build and fuzz corpus folders.
std::optional<std::vector<std::string>> SourcesInTree(const fs::path& root) {
  std::vector<std::string> files;
  std::error_code ec;
  fs::recursive_directory_iterator it(root, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && (name.starts_with(".") || name.starts_with("build") || name == "fuzz-corpus")) {
      it.disable_recursion_pending();
    } else if (it->is_regular_file() && IsSource(it->path())) {
      files.push_back(it->path().lexically_relative(root).generic_string());
    }
  }
  if (ec || files.empty()) return std::nullopt;
  return files;
}

// The include a line names, if it is an #include line.
std::optional<Include> ParseInclude(const std::string& line) {
  size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line[at] != '#') return std::nullopt;
  at = line.find_first_not_of(" \t", at + 1);
  if (at == std::string::npos || line.compare(at, 7, "include") != 0) return std::nullopt;
  at = line.find_first_not_of(" \t", at + 7);
  if (at == std::string::npos || (line[at] != '"' && line[at] != '<')) return std::nullopt;
  const char close = line[at] == '"' ? '"' : '>';
  const size_t end = line.find(close, at + 1);
  if (end == std::string::npos) return std::nullopt;
  return Include{close == '"', line.substr(at + 1, end - at - 1)};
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
  std::optional<std::vector<std::string>> files = TrackedSources(root);
  if (!files) files = SourcesInTree(root);
  if (!files) {
    std::cerr << "vx_include_layers: cannot list the sources of " << root << "\n";
    return 2;
  }
  int broken = 0;
  int checked = 0;
  for (const std::string& file : *files) {
    std::ifstream in(root / file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      const std::optional<Include> include = ParseInclude(line);
      if (!include) continue;
      std::optional<std::string> rule;
      if (include->quoted) {
        const std::optional<std::string> path = TreePath(root, file, include->name);
        if (!path) continue;
        rule = layers::BrokenIncludeRule(file, *path);
      } else {
        rule = layers::BrokenSystemIncludeRule(file, include->name);
      }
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
  std::cout << files->size() << " files, " << checked << " includes checked, " << broken
            << " breaking a rule of the layer table\n";
  return broken == 0 ? 0 : 1;
}
