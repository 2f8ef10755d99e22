#include "tools/vxcrc/ProtocolLibrary.h"

#include "tools/common/ProgramLayout.h"

namespace vxcrc {

std::unique_ptr<ProtocolLibrary> ProtocolLibrary::Open(const std::string& path, std::string& error) {
  // A bare file name would make dlopen search the system's library path instead.
  const std::string openPath = path.find('/') == std::string::npos ? "./" + path : path;
  std::string reason;
  auto library = platform::SharedLibrary::Load(openPath, reason);
  if (!library) {
    error = "cannot load '" + path + "': " + reason;
    return nullptr;
  }
  return std::unique_ptr<ProtocolLibrary>(new ProtocolLibrary(std::move(library), path));
}

vx::crc::ExportFunction ProtocolLibrary::Find(std::string_view name, std::string& error) const {
  const std::string symbol(name);
  void* address = library_->Symbol(symbol.c_str());
  if (address == nullptr) {
    error = "'" + path_ + "' has no export " + symbol;
    return nullptr;
  }
  return reinterpret_cast<vx::crc::ExportFunction>(address);
}

bool ProtocolLibrary::HasAnyExport() const {
  for (const vx::crc::ExportInfo& info : vx::crc::kExports) {
    if (library_->Symbol(std::string(info.name).c_str()) != nullptr) return true;
  }
  return false;
}

// The build tree keeps vxcrc in tools/vxcrc/ and the library in crc/.
std::string DefaultLibraryPath() {
  return vx::tools::FindLibrary(std::string("vxProtocols") + platform::SharedLibrarySuffix(), "../../crc")
      .string();
}

}  // namespace vxcrc
