// A build without libzip (Debian has none for MinGW): the sigrok session, a zip archive, is
// not written; the Value Change Dump, which holds the same two lines, is.
#include "sim/capture/SigrokSessionWriter.h"

namespace sim {

bool WriteSigrokSession(const TransferLog&, const CaptureOptions&, const std::string&, std::string& error) {
  error =
      "this build writes no sigrok session (libzip was not found for its target); save the capture as .vcd";
  return false;
}

}  // namespace sim
