#pragma once
// Points the registry stand-in at a file of the test's own for the lifetime of the object.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

class TestRegistry {
 public:
  explicit TestRegistry(const std::string& body) {
    static int serial = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("vx-host-test-" + std::to_string(getpid()) + "-" + std::to_string(++serial) + ".reg");
    std::ofstream(path_, std::ios::binary) << "Windows Registry Editor Version 5.00\r\n\r\n" << body;
    const char* previous = std::getenv("VX_REGISTRY");
    if (previous) previous_ = previous;
    hadPrevious_ = previous != nullptr;
    setenv("VX_REGISTRY", path_.string().c_str(), 1);
  }
  ~TestRegistry() {
    if (hadPrevious_)
      setenv("VX_REGISTRY", previous_.c_str(), 1);
    else
      unsetenv("VX_REGISTRY");
    std::filesystem::remove(path_);
  }
  TestRegistry(const TestRegistry&) = delete;
  TestRegistry& operator=(const TestRegistry&) = delete;

 private:
  std::filesystem::path path_;
  std::string previous_;
  bool hadPrevious_ = false;
};
