// The time scale and the virtual time, the same on every system.
#include "platform/Sleep.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace platform {
namespace {

std::atomic<uint64_t> g_virtualMilliseconds{0};

std::mutex g_scaleMutex;
std::optional<double> g_override;

double EnvironmentScale() {
  const char* text = std::getenv("VX_TIME_SCALE");
  if (!text || !*text) return 1.0;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text || *end != '\0' || !(value >= 0) || value > 1000) return 1.0;  // also rejects NaN
  return value;
}

}  // namespace

double TimeScale() {
  std::lock_guard lock(g_scaleMutex);
  return g_override ? *g_override : EnvironmentScale();
}

void SetTimeScaleOverride(std::optional<double> scale) {
  std::lock_guard lock(g_scaleMutex);
  g_override = scale && *scale >= 0 ? scale : std::nullopt;
}

void CountVirtualMilliseconds(uint32_t milliseconds) { g_virtualMilliseconds += milliseconds; }

uint64_t VirtualMilliseconds() { return g_virtualMilliseconds.load(); }

}  // namespace platform
