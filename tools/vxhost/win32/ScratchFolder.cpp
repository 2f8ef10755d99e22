// Windows: a folder named by the process id and a serial in the temporary folder. No signal
// handlers: a console program ended by Ctrl+C on Windows ends through its control handler,
// which the bench leaves to the system.
#include <atomic>
#include <filesystem>
#include <string>

#include "platform/Environment.h"
#include "tools/vxhost/ScratchFolder.h"

namespace vxhost {

ScratchFolder::~ScratchFolder() {
  if (folder_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

bool ScratchFolder::Make(std::string& error) {
  static std::atomic<unsigned> serial{0};
  std::error_code ec;
  const std::filesystem::path temporary = std::filesystem::temp_directory_path(ec);
  for (int attempt = 0; !ec && attempt < 100; ++attempt) {
    const std::filesystem::path folder =
        temporary / ("vxhost-" + std::to_string(platform::ProcessId()) + "-" + std::to_string(serial++));
    if (std::filesystem::create_directory(folder, ec)) {
      folder_ = folder.string();
      return true;
    }
  }
  error = "cannot make a folder of vxhost's own in " + temporary.string();
  return false;
}

std::string ScratchFolder::FilePath(const std::string& name) { return folder_ + "/" + name; }

}  // namespace vxhost
