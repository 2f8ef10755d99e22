#pragma once
// The checksum library loaded the way a host loads it: by path, then each export by its name.
#include <memory>
#include <string>
#include <string_view>

#include "crc/ExportList.h"
#include "platform/SharedLibrary.h"

namespace vxcrc {

class ProtocolLibrary {
 public:
  // nullptr with `error` set when the file cannot be loaded.
  static std::unique_ptr<ProtocolLibrary> Open(const std::string& path, std::string& error);
  ProtocolLibrary(const ProtocolLibrary&) = delete;
  ProtocolLibrary& operator=(const ProtocolLibrary&) = delete;

  // nullptr with `error` set when the library lacks the export.
  vx::crc::ExportFunction Find(std::string_view name, std::string& error) const;
  // Whether it has any of the checksum exports: any other library is not the checksum library.
  bool HasAnyExport() const;
  const std::string& path() const { return path_; }

 private:
  ProtocolLibrary(std::unique_ptr<platform::SharedLibrary> library, std::string path)
      : library_(std::move(library)), path_(std::move(path)) {}
  std::unique_ptr<platform::SharedLibrary> library_;
  std::string path_;
};

// vxProtocols.so (vxProtocols.dll) beside this program, else in the installed library folder, else where the
// build tree puts it.
std::string DefaultLibraryPath();

}  // namespace vxcrc
