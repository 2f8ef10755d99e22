#include "platform/SharedLibrary.h"

#include <windows.h>

#include "platform/win32/WideText.h"

namespace platform {

std::unique_ptr<SharedLibrary> SharedLibrary::Load(const std::string& path, std::string& reason) {
  // A path with a folder resolves the library's own imports beside it first, as a host
  // loading a plug-in from its folder expects.
  const std::wstring wide = win32::Utf8ToWide(path);
  const DWORD flags = wide.find_first_of(L"\\/") == std::wstring::npos ? 0 : LOAD_WITH_ALTERED_SEARCH_PATH;
  HMODULE module = ::LoadLibraryExW(wide.c_str(), nullptr, flags);
  if (!module) {
    reason = win32::SystemErrorText(::GetLastError());
    return nullptr;
  }
  return std::unique_ptr<SharedLibrary>(new SharedLibrary(module));
}

SharedLibrary::~SharedLibrary() {
  if (!keep_) ::FreeLibrary(static_cast<HMODULE>(handle_));
}

void* SharedLibrary::Symbol(const char* name) const {
  return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle_), name));
}

const char* SharedLibrarySuffix() { return ".dll"; }

}  // namespace platform
