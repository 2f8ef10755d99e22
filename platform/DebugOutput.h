#pragma once
// The debug output channel: lines go to standard error when VX_DEBUG_OUTPUT=1 and are
// dropped otherwise, as they are without a debugger attached.
#include <string_view>

#include "platform/Text.h"

namespace platform {

bool DebugOutputEnabled();
void DebugOutput(VxStringView line);
void DebugOutput(std::string_view line);

}  // namespace platform
