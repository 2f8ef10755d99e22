#include "tools/vxcrc/ProtocolLibrary.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace vxcrc {

std::unique_ptr<ProtocolLibrary> ProtocolLibrary::Open(const std::string& path, std::string& error) {
  // A bare file name would make dlopen search the system's library path instead.
  const std::string openPath = path.find('/') == std::string::npos ? "./" + path : path;
  void* handle = dlopen(openPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    error = "cannot load '" + path + "': " + (reason ? reason : "unknown reason");
    return nullptr;
  }
  return std::unique_ptr<ProtocolLibrary>(new ProtocolLibrary(handle, path));
}

ProtocolLibrary::~ProtocolLibrary() { dlclose(handle_); }

vx::crc::ExportFunction ProtocolLibrary::Find(std::string_view name, std::string& error) const {
  const std::string symbol(name);
  void* address = dlsym(handle_, symbol.c_str());
  if (address == nullptr) {
    error = "'" + path_ + "' has no export " + symbol;
    return nullptr;
  }
  return reinterpret_cast<vx::crc::ExportFunction>(address);
}

std::string DefaultLibraryPath() {
  constexpr const char* kLibraryName = "vxProtocols.so";
  std::error_code ec;
  const std::filesystem::path programFolder =
      std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  if (ec) return kLibraryName;
  const std::filesystem::path beside = programFolder / kLibraryName;
  if (std::filesystem::exists(beside, ec)) return beside.string();
  // The build tree keeps the tool in tools/vxcrc/ and the library in crc/.
  return (programFolder / ".." / ".." / "crc" / kLibraryName).lexically_normal().string();
}

}  // namespace vxcrc
