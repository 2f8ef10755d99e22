#pragma once
// The shell's commands that make one host call on the add-in instance (or on the host's
// configuration store).
#include "tools/vxhost/ShellCommand.h"

namespace vxhost::commands {

CommandStatus Init(CommandContext& c);
CommandStatus Restore(CommandContext& c);
CommandStatus Add(CommandContext& c);
CommandStatus Remove(CommandContext& c);
CommandStatus Props(CommandContext& c);
CommandStatus Cmd(CommandContext& c);
CommandStatus Query(CommandContext& c);
CommandStatus Save(CommandContext& c);
CommandStatus Load(CommandContext& c);
CommandStatus Terminate(CommandContext& c);
CommandStatus Answer(CommandContext& c);
CommandStatus Show(CommandContext& c);
CommandStatus Open(CommandContext& c);

}  // namespace vxhost::commands
