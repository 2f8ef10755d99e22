#pragma once
// The shell's commands for the probe's upkeep, as the add-in's Update FPGA page, Stimulus
// page and built-in self test dialog would drive it: the FPGA versions of the simulated
// install and an update, loading the stimulus data, and the self test with its counters.
#include "tools/vxhost/ShellCommand.h"

namespace vxhost::commands {

CommandStatus Fpga(CommandContext& c);      // fpga list | fpga update VERSION
CommandStatus Stimulus(CommandContext& c);  // stimulus load
CommandStatus Bist(CommandContext& c);      // bist start | bist read | bist stop

}  // namespace vxhost::commands
