// The debug output channel on Windows: every line goes to OutputDebugStringW, which a
// debugger or a debug output viewer shows and which costs next to nothing without one; with
// VX_DEBUG_OUTPUT=1 it goes to standard error too, as on Linux.
#include "platform/DebugOutput.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/win32/WideText.h"

namespace platform {
namespace {

bool CopyToStandardError() {
  const char* value = std::getenv("VX_DEBUG_OUTPUT");
  return value && std::strcmp(value, "1") == 0;
}

void WriteLine(VxStringView line, std::string_view utf8) {
  std::wstring wide = win32::ToWide(line);
  if (wide.empty() || wide.back() != L'\n') wide.push_back(L'\n');
  ::OutputDebugStringW(wide.c_str());
  if (!CopyToStandardError()) return;
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
  if (utf8.empty() || utf8.back() != '\n') std::fputc('\n', stderr);
  std::fflush(stderr);
}

}  // namespace

bool DebugOutputEnabled() { return true; }

void DebugOutput(std::string_view line) { WriteLine(Utf8ToText(line), line); }

void DebugOutput(VxStringView line) { WriteLine(line, TextToUtf8(line)); }

}  // namespace platform
