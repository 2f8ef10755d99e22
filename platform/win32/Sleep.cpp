#include "platform/Sleep.h"

#include <windows.h>

#include <algorithm>
#include <cmath>

namespace platform {

void VxSleep(uint32_t milliseconds) {
  CountVirtualMilliseconds(milliseconds);
  const double scaled = milliseconds * TimeScale();
  if (scaled <= 0) return;
  // Sleep counts whole milliseconds: a wait never ends early, so the part is rounded up.
  ::Sleep(static_cast<DWORD>(std::min(std::ceil(scaled), 4294967294.0)));
}

}  // namespace platform
