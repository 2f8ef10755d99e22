#include "tools/vxhost/ScratchFolder.h"

#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>

namespace vxhost {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr size_t kPathBytes = 4096;

// What the handler removes, kept in plain arrays: a handler may only call async-signal-safe
// functions (unlink, rmdir, signal, raise), so it builds no strings.
char folderPath[kPathBytes];
char filePaths[ScratchFolder::kMaxFiles][kPathBytes];
volatile sig_atomic_t fileCount = 0;

void RemoveScratch() {
  for (sig_atomic_t i = 0; i < fileCount; ++i) ::unlink(filePaths[i]);
  if (folderPath[0]) ::rmdir(folderPath);
}

extern "C" void EndedBySignal(int signal) {
  RemoveScratch();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

bool CopyPath(char (&target)[kPathBytes], const std::string& path) {
  if (path.size() >= kPathBytes) return false;
  std::memcpy(target, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace

ScratchFolder::~ScratchFolder() {
  if (folder_.empty()) return;
  for (int signal : kSignals) std::signal(signal, SIG_DFL);
  fileCount = 0;
  folderPath[0] = 0;
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

bool ScratchFolder::Make(std::string& error) {
  std::error_code ec;
  std::string folder = (std::filesystem::temp_directory_path(ec) / "vxhost-XXXXXX").string();
  if (ec || !::mkdtemp(folder.data()) || !CopyPath(folderPath, folder)) {
    error = "cannot make a folder of vxhost's own in " + std::filesystem::temp_directory_path(ec).string();
    return false;
  }
  folder_ = folder;
  for (int signal : kSignals) {
    // A signal the caller ignores (nohup) stays ignored.
    if (std::signal(signal, EndedBySignal) == SIG_IGN) std::signal(signal, SIG_IGN);
  }
  return true;
}

std::string ScratchFolder::FilePath(const std::string& name) {
  const std::string path = folder_ + "/" + name;
  for (sig_atomic_t i = 0; i < fileCount; ++i)
    if (path == filePaths[i]) return path;
  if (fileCount < kMaxFiles && CopyPath(filePaths[fileCount], path)) fileCount = fileCount + 1;
  return path;
}

}  // namespace vxhost
