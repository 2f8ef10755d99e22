#pragma once
// One command of the shell, and what its handler gets to work with. Every command is one
// row of the table in ShellCommands.cpp and one function.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vxhost/BenchSession.h"

namespace vxhost {

enum class CommandStatus {
  Ok,      // the call was made and answered as a successful host call
  Failed,  // the call was made; the add-in answered result 0 or a failing HRESULT
  Error,   // the command itself was wrong (unknown, bad arguments, missing file): nothing called
  Quit,
};

struct CommandLine {
  std::vector<std::string> words;  // words[0] is the command
  std::string rest;                // everything after words[0] and words[1], unsplit (for "cmd NAME ARG")
};

class CommandContext;
using CommandHandler = CommandStatus (*)(CommandContext&);

struct ShellCommand {
  const char* name;
  const char* arguments;  // as the usage line shows them after the name
  const char* help;
  const char* example;
  CommandHandler run;
  const char* alias = nullptr;  // another name for the same command
};

std::span<const ShellCommand> ShellCommands();
// By name or alias; null for an unknown command.
const ShellCommand* FindShellCommand(std::string_view name);
std::string UsageOf(const ShellCommand& command);

class CommandShell;

class CommandContext {
 public:
  CommandContext(CommandShell& shell, BenchSession& session, Console& console, const ShellCommand& command,
                 const CommandLine& line)
      : shell_(shell), session_(session), console_(console), command_(command), line_(line) {}

  CommandShell& Shell() { return shell_; }
  BenchSession& Session() { return session_; }
  Console& Out() { return console_; }

  size_t Count() const { return line_.words.size(); }  // the command's name included
  // Word i of the line (0 is the command's name), empty when the line has fewer.
  const std::string& Word(size_t i) const;
  const std::string& Rest() const { return line_.rest; }
  // Word i as a file path: a relative path is read from the running script's folder, so a
  // script finds the files beside it wherever it is started from.
  std::string PathWord(size_t i) const;

  // Prints the error and answers CommandStatus::Error.
  CommandStatus Fail(std::string_view error);
  CommandStatus Usage();
  // The running instance; null after printing why there is none.
  sim::AddInInstance* NeedInstance();
  // Word index as a module; the first module when the line has no such word.
  bool Module(size_t index, int32_t& handle);

  CommandStatus Report(const std::string& call, const sim::AddInInstance::Outcome& outcome,
                       const std::string& detail);
  CommandStatus ReportHr(const std::string& call, HRESULT hr, const std::string& detail);

 private:
  CommandShell& shell_;
  BenchSession& session_;
  Console& console_;
  const ShellCommand& command_;
  const CommandLine& line_;
};

// "0x80004005": HRESULTs as people look them up.
std::string HresultText(HRESULT hr);
std::string ResultText(const sim::AddInInstance::Outcome& outcome);
// A whole number in C notation (decimal, 0x hex, 0 octal); false unless all of text is one.
bool ParseNumber(const std::string& text, long long& value);

}  // namespace vxhost
