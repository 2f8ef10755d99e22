// The system registry on Linux: the registry file at Registry::DefaultPath().
#include <mutex>

#include "platform/Files.h"
#include "platform/Registry.h"

namespace platform {

bool ReadRegistryString(RegistryRoot root, VxStringView keyPath, VxStringView valueName, VxString& value) {
  // A lookup costs a stat of the file; it is parsed again only when it changed.
  struct Cached {
    bool read = false;
    std::string path;
    FileStamp stamp;
    Registry registry;
  };
  static std::mutex mutex;
  static Cached cached;
  const std::lock_guard<std::mutex> lock(mutex);
  const std::string path = Registry::DefaultPath();
  const FileStamp stamp = StampOf(path);
  if (!cached.read || cached.path != path || cached.stamp != stamp) {
    cached.registry = Registry::FromFile(path);
    cached.read = true;
    cached.path = path;
    cached.stamp = stamp;
  }
  return cached.registry.ReadString(root, keyPath, valueName, value);
}

}  // namespace platform
