#include <unistd.h>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/vxhost/BenchSession.h"
#include "tools/vxhost/CommandShell.h"
#include "tools/vxhost/Demo.h"
#include "tools/vxhost/HostOptions.h"

int main(int argc, char** argv) {
  using namespace vxhost;
  HostOptions options;
  std::string error;
  if (!ParseHostOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::cerr << "vxhost: " << error << "\n";
    return 2;
  }
  if (options.mode == Mode::Help) {
    std::cout << HostUsage() << "\n" << CommandShell::HelpText();
    return 0;
  }
  std::ifstream scriptFile;
  if (options.mode == Mode::Run && options.script != "-") {
    scriptFile.open(options.script);
    if (!scriptFile) {
      std::cerr << "vxhost: cannot read script '" << options.script << "'\n";
      return 2;
    }
  }
  Console console(options.json, options.quiet);
  BenchSession session(options, console);
  if (!session.Open(error)) {
    console.Error(error);
    return 2;
  }
  CommandShell shell(session, console);
  switch (options.mode) {
    case Mode::Demo:
      return RunDemo(session, console);
    case Mode::Run:
      return options.script == "-" ? shell.RunScript(std::cin, "stdin")
                                   : shell.RunScript(scriptFile, options.script);
    case Mode::Gui:
      for (const char* command : {"init", "show"}) {
        const CommandStatus status = shell.Execute(command);
        if (status != CommandStatus::Ok) return status == CommandStatus::Error ? 2 : 1;
      }
      [[fallthrough]];
    case Mode::Shell:
      return ::isatty(STDIN_FILENO) ? shell.RunInteractive() : shell.RunScript(std::cin, "stdin");
    case Mode::Help:
      break;
  }
  return 0;
}
