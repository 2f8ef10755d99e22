#pragma once
// Paths as a person reads them. The add-in builds its paths with backslashes, whatever the
// system; every path a message, a page or a tool shows is in the system's own form.
#include "platform/Text.h"

namespace platform {

// The path with the system's separators ("/usr/share/vx/addins/Corvane/V7108/FPGA").
VxString DisplayPath(VxStringView path);

}  // namespace platform
