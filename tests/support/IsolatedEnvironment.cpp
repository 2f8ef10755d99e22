#include "tests/support/IsolatedEnvironment.h"

#include <stdlib.h>

#include <cstdio>
#include <string>
#include <system_error>

IsolatedEnvironment::IsolatedEnvironment() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vx-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("vx tests: cannot create a temporary folder");
    std::exit(2);
  }
  folder_ = pattern;
  std::filesystem::create_directories(folder_ / "home");
  std::filesystem::create_directories(folder_ / "config");
  setenv("VX_TIME_SCALE", "0", 1);
  setenv("VX_REGISTRY", (folder_ / "absent" / "registry.reg").string().c_str(), 1);
  setenv("HOME", (folder_ / "home").string().c_str(), 1);
  setenv("XDG_CONFIG_HOME", (folder_ / "config").string().c_str(), 1);
  // No window system: a window opened by mistake is refused with a message instead of
  // waiting for a person. The window tests choose the offscreen platform themselves.
  unsetenv("QT_QPA_PLATFORM");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
}

IsolatedEnvironment::~IsolatedEnvironment() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}
