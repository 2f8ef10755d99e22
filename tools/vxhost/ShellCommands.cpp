// The shell's command table. A new command is one row here and one handler function.
#include "tools/vxhost/CommandShell.h"
#include "tools/vxhost/HostCommands.h"
#include "tools/vxhost/ProbeCommands.h"
#include "tools/vxhost/UpkeepCommands.h"

namespace vxhost {
namespace commands {
namespace {

CommandStatus Help(CommandContext& c) {
  if (c.Count() > 2) return c.Usage();
  if (c.Count() == 2) {
    const std::string text = CommandShell::HelpFor(c.Word(1));
    if (text.empty()) return c.Fail("no such command: '" + c.Word(1) + "'");
    c.Out().Result(text, {{"help", text}});
    return CommandStatus::Ok;
  }
  const std::string text = CommandShell::HelpText();
  c.Out().Result(text, {{"help", text}});
  return CommandStatus::Ok;
}

CommandStatus Quit(CommandContext&) { return CommandStatus::Quit; }

CommandStatus History(CommandContext& c) {
  if (c.Count() != 1) return c.Usage();
  ShellHistory& history = c.Shell().History();
  std::string error;
  if (!history.Load(error)) return c.Fail(error);
  const std::vector<std::string>& entries = history.Entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    c.Out().Result(std::string(number.size() < 5 ? 5 - number.size() : 0, ' ') + number + "  " + entries[i],
                   {{"history", static_cast<long long>(i + 1)}, {"line", entries[i]}});
  }
  return CommandStatus::Ok;
}

}  // namespace
}  // namespace commands

namespace {

using namespace commands;

constexpr ShellCommand kCommands[] = {
    {"init", "[MODULE]",
     "Initialize: a new add-in instance for the module (default W) finds and programs the probe", "init W",
     Init},
    {"restore", "", "RestoreConfiguration: a new add-in instance from the host configuration store",
     "restore", Restore},
    {"add", "MODULE", "AddConnection: another analyzer module cabled to the probe (W, X, Y, Z or a handle)",
     "add X", Add},
    {"remove", "MODULE", "RemoveConnection: the module leaves the probe", "remove Z", Remove},
    {"props", "get [FILE] | props set FILE",
     "Query \"GetAllSetup\" (the Properties document), shown or written to FILE; or SetProperties from a "
     "file",
     "props set 4x-setup.xml", Props},
    {"cmd", "NAME [ARG]", "ExecuteCommand: a named command of the add-in", "cmd SetDac 3 128", Cmd},
    {"query", "NAME", "Query: a named query of the add-in", "query GetSerial", Query},
    {"save", "[FILE]", "SaveConfiguration, then the host configuration store to FILE (default: --config)",
     "save demo.cfg", Save},
    {"load", "FILE", "reads a host configuration file into the store (for restore)", "load demo.cfg", Load},
    {"terminate", "", "Terminate and release the add-in instance", "terminate", Terminate},
    {"show", "[setup|mux|events|update|debug|stimulus|bist|sert|FLAG]",
     "ShowDialog, or OpenWindow with the handle of the page or link test dialog: the add-in's settings "
     "window or its BIST / SERT dialog (needs a display; returns when it closes); debug and stimulus, which "
     "have no handle, open the settings window with ShowDialog and select their tab; a FLAG other than 0 "
     "asks ShowDialog to show nothing",
     "show mux", Show},
    {"open", "HANDLE",
     "OpenWindow: the window the add-in registered under HANDLE (Initialize shows the RegisterWindow calls)",
     "open 1001", Open},
    {"answer", "yes|no", "the answer to the add-in's next question", "answer yes", Answer},
    {"probe", "unplug|replug|fault ...|cable N|trace on|off|status|regs|capture save FILE",
     "the simulated probe: unplug or replug it; fault N (fail transfer N from now), fault from N, fault type "
     "T, fault id MODULE ID, fault protocol P, fault clear; the cable it senses (0..7 or none); tracing of "
     "its transfers; its identity and programmed state; what the add-in last wrote into each register; its "
     "I2C traffic so far as a logic capture of SCL and SDA (FILE.vcd: Value Change Dump, FILE.sr: sigrok "
     "session; sigrok-cli -P i2c,v7108 and PulseView's V7108 decoder read it as the probe's register "
     "accesses and operations)",
     "probe fault from 1", Probe},
    {"fpga", "list | fpga update VERSION",
     "the FPGA versions of the simulated install that fit the probe (newest first, with their release "
     "texts), or an update of the probe's flash to one of them (VERSION as listed, e.g. 1.07)",
     "fpga update 1.07", Fpga},
    {"stimulus", "load",
     "Stimulus Out on: SetProperties with StimOutMode 1 loads every group's stimulus file into the probe",
     "stimulus load", Stimulus},
    {"bist", "start|read|stop",
     "the built-in self test: AcqMode 4 on (start) or back (stop), or the per-lane counters and error rate",
     "bist read", Bist},
    {"traffic", "", "counts of the probe's transfers and bytes, and the estimated bus time", "traffic",
     Traffic},
    {"history", "",
     "the lines typed at the prompt, in this and earlier runs ($XDG_STATE_HOME/vx/vxhost_history, else "
     "~/.local/state/vx/vxhost_history)",
     "history", History},
    {"help", "[COMMAND]", "this list, or one command", "help probe", Help},
    {"quit", "", "ends the shell (also: exit, end of input)", "quit", Quit, "exit"},
};

}  // namespace

std::span<const ShellCommand> ShellCommands() { return kCommands; }

}  // namespace vxhost
