#include "tools/vxhost/Prompt.h"

// readline's headers need stdio first.
#include <cstdio>
// clang-format off
#include <readline/readline.h>
#include <readline/history.h>
// clang-format on
#include <signal.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tools/vxhost/AddInNames.h"
#include "tools/vxhost/ShellCommand.h"

namespace vxhost {
namespace {

volatile std::sig_atomic_t gInterrupted = 0;

void OnInterrupt(int) { gInterrupted = 1; }

// readline calls this when a signal interrupted its read; it handles the terminal itself.
int CancelLineOnInterrupt() {
  if (!gInterrupted) return 0;
  gInterrupted = 0;
  rl_replace_line("", 0);
  rl_crlf();
  rl_on_new_line();
  rl_redisplay();
  return 0;
}

bool StartsWithIgnoringCase(const std::string& name, const char* text) {
  return strncasecmp(name.c_str(), text, std::strlen(text)) == 0;
}

// The words that may follow a command, by its name.
std::vector<std::string> ArgumentWords(const std::string& command) {
  std::vector<std::string> words;
  auto names = [&](auto table) {
    for (const AddInName& entry : table) words.push_back(entry.name);
  };
  if (command == "cmd") names(AddInCommands());
  if (command == "query") names(AddInQueries());
  if (command == "help")
    for (const ShellCommand& entry : ShellCommands()) words.push_back(entry.name);
  if (command == "probe") words = {"unplug", "replug", "fault", "cable", "trace", "status"};
  if (command == "props") words = {"get", "set"};
  if (command == "answer") words = {"yes", "no"};
  if (command == "init" || command == "add" || command == "remove") words = {"W", "X", "Y", "Z"};
  return words;
}

std::vector<std::string> gCandidates;

char* NextCandidate(const char* text, int state) {
  static size_t next = 0;
  if (state == 0) next = 0;
  while (next < gCandidates.size()) {
    const std::string& candidate = gCandidates[next++];
    if (StartsWithIgnoringCase(candidate, text)) return strdup(candidate.c_str());
  }
  return nullptr;
}

char** Complete(const char* text, int start, int) {
  const std::string before(rl_line_buffer, static_cast<size_t>(start));
  const size_t first = before.find_first_not_of(" \t");
  gCandidates.clear();
  if (first == std::string::npos) {
    for (const ShellCommand& entry : ShellCommands()) gCandidates.push_back(entry.name);
  } else {
    const size_t end = before.find_first_of(" \t", first);
    const std::string command = before.substr(first, end - first);
    // Only the word right after the command; file names elsewhere.
    if (before.find_first_not_of(" \t", end) == std::string::npos) gCandidates = ArgumentWords(command);
  }
  if (gCandidates.empty()) return nullptr;  // readline completes a file name
  rl_attempted_completion_over = 1;
  return rl_completion_matches(text, NextCandidate);
}

}  // namespace

Prompt::Prompt(ShellHistory& history) : history_(history) {
  rl_readline_name = "vxhost";
  rl_attempted_completion_function = Complete;
  rl_signal_event_hook = CancelLineOnInterrupt;
  stifle_history(static_cast<int>(ShellHistory::kMaxEntries));
  for (const std::string& line : history_.Entries()) ::add_history(line.c_str());
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, nullptr);
}

Prompt::~Prompt() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, nullptr);
  rl_signal_event_hook = nullptr;
  rl_attempted_completion_function = nullptr;
}

bool Prompt::ReadLine(std::string& line) {
  gInterrupted = 0;  // a Ctrl-C while a command ran is not for this line
  char* raw = ::readline("vxhost> ");
  if (!raw) return false;
  line = raw;
  std::free(raw);
  return true;
}

bool Prompt::Remember(const std::string& line, std::string& error) {
  const size_t end = line.find_last_not_of(" \t");
  if (end == std::string::npos) return true;
  const std::string entry = line.substr(0, end + 1);  // Tab completion leaves a blank behind
  ::add_history(entry.c_str());
  return history_.Add(entry, error);
}

}  // namespace vxhost
