#pragma once
// vxProtocols.so loaded the way a host loads it: dlopen, then each export by its name.
#include <memory>
#include <string>
#include <string_view>

#include "crc/ExportList.h"

namespace vxcrc {

class ProtocolLibrary {
 public:
  // nullptr with `error` set when the file cannot be loaded.
  static std::unique_ptr<ProtocolLibrary> Open(const std::string& path, std::string& error);
  ~ProtocolLibrary();
  ProtocolLibrary(const ProtocolLibrary&) = delete;
  ProtocolLibrary& operator=(const ProtocolLibrary&) = delete;

  // nullptr with `error` set when the library lacks the export.
  vx::crc::ExportFunction Find(std::string_view name, std::string& error) const;
  // Whether it has any of the checksum exports: any other library is not the checksum library.
  bool HasAnyExport() const;
  const std::string& path() const { return path_; }

 private:
  ProtocolLibrary(void* handle, std::string path) : handle_(handle), path_(std::move(path)) {}
  void* handle_;
  std::string path_;
};

// vxProtocols.so beside this program, else in the installed library folder, else where the
// build tree puts it.
std::string DefaultLibraryPath();

}  // namespace vxcrc
