// The system registry on Linux: the registry file at Registry::DefaultPath().
#include <mutex>

#include "platform/Files.h"
#include "platform/Registry.h"

namespace platform {

namespace {

// The lookups' copy of the default registry file: a lookup costs a stat of the file, which is
// parsed again only when it changed.
class CachedRegistry {
 public:
  static CachedRegistry& Instance() {
    static CachedRegistry cached;
    return cached;
  }

  bool ReadString(RegistryRoot root, VxStringView keyPath, VxStringView valueName, VxString& value) {
    const std::lock_guard<std::mutex> lock(mutex_);
    Refresh();
    return registry_.ReadString(root, keyPath, valueName, value);
  }

  RegistryFileState State() {
    const std::lock_guard<std::mutex> lock(mutex_);
    Refresh();
    return {problem_, reading_};
  }

 private:
  void Refresh() {
    const std::string path = Registry::DefaultPath();
    const FileStamp stamp = StampOf(path);
    if (reading_ != 0 && path_ == path && stamp_ == stamp) return;
    problem_.clear();
    registry_ = Registry::FromFile(path, &problem_);
    path_ = path;
    stamp_ = stamp;
    ++reading_;
  }

  std::mutex mutex_;
  uint64_t reading_ = 0;  // 0: never read
  std::string path_;
  FileStamp stamp_;
  std::string problem_;
  Registry registry_;
};

}  // namespace

bool ReadRegistryString(RegistryRoot root, VxStringView keyPath, VxStringView valueName, VxString& value) {
  return CachedRegistry::Instance().ReadString(root, keyPath, valueName, value);
}

RegistryFileState DefaultRegistryState() { return CachedRegistry::Instance().State(); }

}  // namespace platform
