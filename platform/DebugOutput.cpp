#include "platform/DebugOutput.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

bool DebugOutputEnabled() {
  const char* value = std::getenv("VX_DEBUG_OUTPUT");
  return value && std::strcmp(value, "1") == 0;
}

void DebugOutput(std::string_view line) {
  if (!DebugOutputEnabled()) return;
  std::fwrite(line.data(), 1, line.size(), stderr);
  if (line.empty() || line.back() != '\n') std::fputc('\n', stderr);
  std::fflush(stderr);
}

void DebugOutput(VxStringView line) {
  if (DebugOutputEnabled()) DebugOutput(std::string_view(TextToUtf8(line)));
}

}  // namespace platform
