#pragma once
// The shell's commands on the simulated probe and its traffic.
#include "tools/vxhost/ShellCommand.h"

namespace vxhost::commands {

CommandStatus Probe(CommandContext& c);
CommandStatus Traffic(CommandContext& c);

}  // namespace vxhost::commands
