#include "tests/support/TestRegistry.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

struct TestRegistry::State {
  std::filesystem::path path;
  std::string previous;
  bool hadPrevious = false;
};

TestRegistry::TestRegistry(const std::string& body) : state_(std::make_unique<State>()) {
  static int serial = 0;
  state_->path = std::filesystem::temp_directory_path() /
                 ("vx-host-test-" + std::to_string(getpid()) + "-" + std::to_string(++serial) + ".reg");
  std::ofstream(state_->path, std::ios::binary) << "Windows Registry Editor Version 5.00\r\n\r\n" << body;
  const char* previous = std::getenv("VX_REGISTRY");
  if (previous) state_->previous = previous;
  state_->hadPrevious = previous != nullptr;
  setenv("VX_REGISTRY", state_->path.string().c_str(), 1);
}

TestRegistry::~TestRegistry() {
  if (state_->hadPrevious)
    setenv("VX_REGISTRY", state_->previous.c_str(), 1);
  else
    unsetenv("VX_REGISTRY");
  std::filesystem::remove(state_->path);
}
