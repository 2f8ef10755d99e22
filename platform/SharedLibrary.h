#pragma once
// A shared library loaded by path, as a host loads a plug-in: dlopen on Linux, LoadLibrary on
// Windows. Unloaded with the object unless it is kept loaded.
#include <memory>
#include <string>

namespace platform {

class SharedLibrary {
 public:
  // Null with reason set to the system's one-line reason when it cannot be loaded.
  static std::unique_ptr<SharedLibrary> Load(const std::string& path, std::string& reason);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // The address of an export, or null.
  void* Symbol(const char* name) const;
  // The library stays loaded after this object (objects it made may still live).
  void KeepLoaded() { keep_ = true; }

 private:
  explicit SharedLibrary(void* handle) : handle_(handle) {}
  void* handle_;
  bool keep_ = false;
};

// The file name ending of a shared library: ".so" or ".dll".
const char* SharedLibrarySuffix();

}  // namespace platform
