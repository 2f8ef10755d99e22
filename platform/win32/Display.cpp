// Windows has a desktop wherever a program runs interactively; a service or a headless run
// has none, and neither does a window station without monitors.
#include "platform/Display.h"

#include <windows.h>

#include <cstdlib>

namespace platform {

bool DisplayAvailable() {
  const char* qpa = std::getenv("QT_QPA_PLATFORM");
  if (qpa && *qpa) return true;
  return ::GetSystemMetrics(SM_CMONITORS) > 0 && ::GetDesktopWindow() != nullptr;
}

}  // namespace platform
