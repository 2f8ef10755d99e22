#pragma once
// Every export of a loaded library against its known answer.
#include <ostream>

#include "tools/vxcrc/ProtocolLibrary.h"

namespace vxcrc {

// One line per check on `out`; true when every check passed.
bool RunSelfTest(const ProtocolLibrary& library, std::ostream& out);

}  // namespace vxcrc
