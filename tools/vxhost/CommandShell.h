#pragma once
// The shell's commands, one for each host call and for each control of the simulated probe.
// The same commands come from the interactive prompt, a script file or standard input.
#include <string>
#include <vector>

#include "tools/vxhost/BenchSession.h"
#include "tools/vxhost/ProbeUpkeep.h"

namespace vxhost {

enum class CommandStatus : int {
  Ok,      // the call was made and answered as a successful host call
  Failed,  // the call was made; the add-in answered result 0 or a failing HRESULT
  Error,   // the command itself was wrong (unknown, bad arguments, missing file): nothing called
  Quit,
};

struct CommandLine {
  std::vector<std::string> words;  // words[0] is the command
  std::string rest;                // everything after words[0] and words[1], unsplit (for "cmd NAME ARG")
};

// Splits on blanks; "double quotes" group words. False for an unterminated quote.
bool SplitCommandLine(const std::string& line, CommandLine& command, std::string& error);

class CommandShell {
 public:
  explicit CommandShell(BenchSession& session, Console& console);

  CommandStatus Execute(const std::string& line);
  // Runs lines until the end or "quit". A command error stops the script with exit code 2;
  // otherwise the exit code is 1 when a call did not answer as expected, else 0. A line
  // starting with "!" expects its call to fail.
  int RunScript(std::istream& in, const std::string& name);
  int RunInteractive();

  static std::string HelpText();
  static std::string HelpFor(const std::string& command);

 private:
  CommandStatus Dispatch(const CommandLine& command);

  BenchSession& session_;
  Console& console_;
  ProbeUpkeep upkeep_;
};

}  // namespace vxhost
