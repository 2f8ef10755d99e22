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

unsigned long ProcessId() { return ::GetCurrentProcessId(); }

}  // namespace platform
