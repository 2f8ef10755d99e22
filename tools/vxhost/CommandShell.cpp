#include "tools/vxhost/CommandShell.h"

#include <cstdlib>

#include "tools/vxhost/AddInNames.h"
#include "tools/vxhost/Prompt.h"

namespace vxhost {
namespace {

// A script from standard input may go on for ever, but each line is bounded.
constexpr size_t kMaxLineBytes = size_t{64} << 10;

// One line without its end; tooLong when it has more than kMaxLineBytes (the rest of it is
// not read).
bool ReadScriptLine(std::istream& in, std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  std::istream::int_type c;
  while ((c = in.get()) != std::istream::traits_type::eof()) {
    if (c == '\n') return true;
    if (line.size() == kMaxLineBytes) {
      // A CR LF (or a CR at the end of the input) ends a line of the bound; it is no content.
      const auto next = in.peek();
      if (c == '\r' && (next == '\n' || next == std::istream::traits_type::eof())) {
        in.get();
        return true;
      }
      tooLong = true;
      return true;
    }
    line.push_back(static_cast<char>(c));
  }
  return !line.empty();
}

}  // namespace

bool SplitCommandLine(const std::string& line, CommandLine& command, std::string& error) {
  command = {};
  size_t i = 0;
  size_t restStart = std::string::npos;
  while (true) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    if (command.words.size() == 2 && restStart == std::string::npos) restStart = i;
    std::string word;
    if (line[i] == '"') {
      const size_t close = line.find('"', i + 1);
      if (close == std::string::npos) {
        error = "unterminated quote";
        return false;
      }
      word = line.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word.push_back(line[i++]);
    }
    command.words.push_back(word);
  }
  if (restStart != std::string::npos) {
    command.rest = line.substr(restStart);
    while (!command.rest.empty() && (command.rest.back() == ' ' || command.rest.back() == '\t'))
      command.rest.pop_back();
    if (command.rest.size() >= 2 && command.rest.front() == '"' && command.rest.back() == '"' &&
        command.words.size() == 3) {
      command.rest = command.words[2];
    }
  }
  return true;
}

CommandShell::CommandShell(BenchSession& session, Console& console) : session_(session), console_(console) {}

namespace {

std::string NamesText(const char* title, std::span<const AddInName> names) {
  std::string text = title;
  for (const AddInName& entry : names) {
    text += "\n    " + std::string(entry.name) +
            (*entry.arguments ? " " + std::string(entry.arguments) : "") + "\n        " + entry.help;
  }
  return text;
}

std::string AddInNamesText(const std::string& command) {
  if (command == "cmd")
    return NamesText("  The add-in's commands (cmd NAME ARG; names in any case):", AddInCommands());
  if (command == "query")
    return NamesText("  The add-in's queries (query NAME; names in any case):", AddInQueries());
  return {};
}

}  // namespace

std::string CommandShell::HelpText() {
  std::string text =
      "Commands (one per line; '#' starts a comment; a leading '!' expects the call to fail):\n";
  for (const ShellCommand& command : ShellCommands()) {
    text += "  " + UsageOf(command) + "\n      " + command.help + "\n      e.g. " + command.example + "\n";
  }
  return text + AddInNamesText("cmd") + "\n" + AddInNamesText("query") + "\n";
}

std::string CommandShell::HelpFor(const std::string& name) {
  const ShellCommand* command = FindShellCommand(name);
  if (!command) return {};
  const std::string names = AddInNamesText(command->name);
  return UsageOf(*command) + "\n  " + command->help + "\n  e.g. " + command->example +
         (names.empty() ? "" : "\n" + names);
}

CommandStatus CommandShell::Execute(const std::string& line) {
  CommandLine words;
  std::string error;
  if (!SplitCommandLine(line, words, error)) {
    console_.Error(error);
    return CommandStatus::Error;
  }
  if (words.words.empty() || words.words[0].rfind('#', 0) == 0) return CommandStatus::Ok;
  const ShellCommand* command = FindShellCommand(words.words[0]);
  if (!command) {
    console_.Error("unknown command '" + words.words[0] + "' (type help)");
    return CommandStatus::Error;
  }
  CommandContext context(*this, session_, console_, *command, words);
  try {
    return command->run(context);
  } catch (const std::exception& exception) {
    // One failed command must not end an interactive session.
    console_.Error(words.words[0] + ": internal error: " + exception.what());
    return CommandStatus::Error;
  }
}

int CommandShell::RunScript(std::istream& in, const std::string& name, const std::filesystem::path& folder) {
  scriptFolder_ = folder;
  const int status = RunScriptLines(in, name);
  scriptFolder_.clear();
  return status;
}

int CommandShell::RunScriptLines(std::istream& in, const std::string& name) {
  std::string line;
  int lineNumber = 0;
  bool failed = false;
  bool tooLong = false;
  while (ReadScriptLine(in, line, tooLong)) {
    ++lineNumber;
    if (tooLong) {
      console_.Error(name + ":" + std::to_string(lineNumber) + ": the line is longer than " +
                     std::to_string(kMaxLineBytes) + " bytes; script stopped");
      return 2;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    bool expectFailure = false;
    size_t start = line.find_first_not_of(" \t");
    if (start != std::string::npos && line[start] == '!') {
      expectFailure = true;
      line = line.substr(start + 1);
    }
    if (!console_.Json() && !console_.Quiet() && line.find_first_not_of(" \t") != std::string::npos &&
        line[line.find_first_not_of(" \t")] != '#') {
      console_.Result("> " + line, {});
    }
    const CommandStatus status = Execute(line);
    if (status == CommandStatus::Quit) break;
    if (status == CommandStatus::Error) {
      console_.Error(name + ":" + std::to_string(lineNumber) +
                     ": the command above is wrong; script stopped");
      return 2;
    }
    if ((status == CommandStatus::Failed) != expectFailure) {
      failed = true;
      console_.Error(name + ":" + std::to_string(lineNumber) + ": " +
                     (expectFailure ? "expected the call to fail, but it succeeded" : "the call failed"));
    }
  }
  return failed ? 1 : 0;
}

int CommandShell::RunInteractive() {
  console_.Result("vxhost shell: type help for the commands, Tab to complete, quit to leave.", {});
  std::string error;
  if (!history_.Load(error)) console_.Error(error);
  Prompt prompt(history_);
  std::string line;
  while (prompt.ReadLine(line)) {
    if (!prompt.Remember(line, error)) console_.Error(error);
    if (Execute(line) == CommandStatus::Quit) break;
  }
  return 0;
}

}  // namespace vxhost
