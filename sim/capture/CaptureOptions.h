#pragma once
// How the transfer log is drawn as a capture.
#include <cstdint>

namespace sim {

struct CaptureOptions {
  // Idle time between transfers longer than this is drawn this long (and named in the
  // capture's comment), so that an hour of waiting does not become an hour of samples.
  uint64_t longestIdleMicroseconds = 1000000;
};

}  // namespace sim
