#include "tools/vxhost/ShellHistory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "tools/common/InputFile.h"

// Windows has no exec that would inherit the descriptor.
#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif

namespace vxhost {
namespace {

constexpr size_t kMaxFileBytes = size_t{4} << 20;

bool WriteLines(const std::string& path, int flags, const std::vector<std::string>& lines,
                std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0600);
  bool ok = fd >= 0;
  for (size_t i = 0; ok && i < lines.size(); ++i) {
    const std::string text = lines[i] + "\n";
    ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }
  if (!ok) error = "cannot write the history '" + path + "': " + std::strerror(errno);
  if (fd >= 0) ::close(fd);
  return ok;
}

}  // namespace

std::string ShellHistory::DefaultPath() {
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state)
    return std::string(state) + "/vx/vxhost_history";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/state/vx/vxhost_history";
  return {};
}

bool ShellHistory::Load(std::string& error) {
  if (loaded_ || path_.empty()) return true;
  loaded_ = true;
  std::string text;
  int errorNumber = 0;
  if (!vxtools::ReadInputFile(path_, {kMaxFileBytes}, text, error, &errorNumber)) {
    if (errorNumber == ENOENT) return true;
    path_.clear();  // said once; the session goes on without a history file
    return false;
  }
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) entries_.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (entries_.size() <= kMaxEntries) return true;
  entries_.erase(entries_.begin(), entries_.end() - kMaxEntries);
  return Rewrite(error);
}

bool ShellHistory::Add(const std::string& line, std::string& error) {
  entries_.push_back(line);
  if (path_.empty()) return true;
  if (WriteLines(path_, O_APPEND, {line}, error)) return true;
  path_.clear();
  return false;
}

bool ShellHistory::Rewrite(std::string& error) const { return WriteLines(path_, O_TRUNC, entries_, error); }

}  // namespace vxhost
