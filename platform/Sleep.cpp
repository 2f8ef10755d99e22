#include <chrono>
#include <thread>

#include "platform/Sleep.h"

namespace platform {

void VxSleep(uint32_t milliseconds) {
  CountVirtualMilliseconds(milliseconds);
  const double scaled = milliseconds * TimeScale();
  if (scaled > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(scaled));
}

}  // namespace platform
