// The C library's environment, which the add-in DLL reads through the same C library
// (msvcrt.dll): setting it here is seen there.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "platform/Environment.h"

namespace platform {

bool SetEnvironmentValue(const std::string& name, const std::string& value) {
  // An empty value would remove the variable; none of ours is empty.
  return ::_putenv_s(name.c_str(), value.empty() ? " " : value.c_str()) == 0;
}

std::filesystem::path RunningProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return std::filesystem::path(path);
    }
    path.resize(path.size() * 2);  // cut short: a longer buffer
  }
}

unsigned long ProcessId() { return ::GetCurrentProcessId(); }

}  // namespace platform
