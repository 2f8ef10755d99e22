#pragma once
// The shell: reads command lines from the interactive prompt, a script file or standard
// input and runs each through the command table (ShellCommand.h).
#include <filesystem>
#include <istream>
#include <string>

#include "tools/vxhost/BenchSession.h"
#include "tools/vxhost/ShellCommand.h"
#include "tools/vxhost/ShellHistory.h"

namespace vxhost {

// Splits on blanks; "double quotes" group words. False for an unterminated quote.
bool SplitCommandLine(const std::string& line, CommandLine& command, std::string& error);

class CommandShell {
 public:
  explicit CommandShell(BenchSession& session, Console& console);

  CommandStatus Execute(const std::string& line);
  // Runs lines until the end or "quit". A command error stops the script with exit code 2;
  // otherwise the exit code is 1 when a call did not answer as expected, else 0. A line
  // starting with "!" expects its call to fail.
  // Relative file paths in its commands are read from `folder` (empty: the working folder).
  int RunScript(std::istream& in, const std::string& name, const std::filesystem::path& folder = {});
  int RunInteractive();

  ShellHistory& History() { return history_; }
  // The folder of the script running now; empty at the prompt and for standard input.
  const std::filesystem::path& ScriptFolder() const { return scriptFolder_; }

  static std::string HelpText();
  // Empty for an unknown command.
  static std::string HelpFor(const std::string& command);

 private:
  int RunScriptLines(std::istream& in, const std::string& name);

  BenchSession& session_;
  Console& console_;
  ShellHistory history_;
  std::filesystem::path scriptFolder_;
};

}  // namespace vxhost
