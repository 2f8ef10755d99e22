#pragma once
// The environment every test program runs in: no waiting on the hardware, a registry path
// in a folder that does not exist (an empty registry that cannot be written), and a home
// and configuration folder in a temporary folder of the program's own, so that no test
// reads or writes the developer's files. There is no display: a window opened by mistake is
// refused instead of waiting for a person.
// Programs the tests start inherit it.
#include <filesystem>

class IsolatedEnvironment {
 public:
  // Creates the temporary folder and sets the variables.
  IsolatedEnvironment();
  // Removes the temporary folder.
  ~IsolatedEnvironment();
  IsolatedEnvironment(const IsolatedEnvironment&) = delete;
  IsolatedEnvironment& operator=(const IsolatedEnvironment&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};
