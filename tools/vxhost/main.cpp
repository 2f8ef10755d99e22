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
  std::string text;
  switch (ParseHostOptions(std::vector<std::string>(argv + 1, argv + argc), options, text)) {
    case ParseOutcome::Wrong:
      std::cerr << "vxhost: " << text << " (vxhost --help shows the usage)\n";
      return 2;
    case ParseOutcome::Shown:
      std::cout << text;
      return 0;
    case ParseOutcome::Run:
      break;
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
  std::string error;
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
    case Mode::Shell:
      return ::isatty(STDIN_FILENO) ? shell.RunInteractive() : shell.RunScript(std::cin, "stdin");
    case Mode::Help:
      break;
  }
  return 0;
}
