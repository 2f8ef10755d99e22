#pragma once
// A folder of vxhost's own in TMPDIR for the files of one run (the simulated install's
// registry, the demo's configuration file). It goes when the run ends, also when a signal
// ends it (Ctrl+C in the shell, a closed terminal, SIGTERM): the signal's handler removes the
// files it was told of and the folder, then lets the signal end the program as it would have.
#include <string>

namespace vxhost {

class ScratchFolder {
 public:
  ScratchFolder() = default;
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Makes the folder and installs the signal handlers; false with a one-line reason.
  bool Make(std::string& error);
  bool Made() const { return !folder_.empty(); }

  // The path of a file in the folder, which the folder's removal then includes. At most
  // kMaxFiles names.
  std::string FilePath(const std::string& name);

  static constexpr int kMaxFiles = 4;

 private:
  std::string folder_;
};

}  // namespace vxhost
