#include "tools/vxhost/Prompt.h"

// readline's headers need stdio first.
#include <cstdio>
// clang-format off
#include <readline/readline.h>
#include <readline/history.h>
// clang-format on
#include <signal.h>

#include <sys/select.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tools/vxhost/AddInNames.h"
#include "tools/vxhost/ShellCommand.h"

namespace vxhost {
namespace {

volatile std::sig_atomic_t gInterrupted = 0;
// The signal mask while waiting for a key: the program's own, with SIGINT let through.
sigset_t gWaitMask;

void OnInterrupt(int) { gInterrupted = 1; }

void CancelLine() {
  gInterrupted = 0;
  rl_replace_line("", 0);
  rl_crlf();
  rl_on_new_line();
  rl_redisplay();
}

// readline's key reader. SIGINT stays blocked except inside the wait for a key, so a Ctrl-C
// either ends that wait or is still pending at the next one: none can slip in between the
// check and the wait and be lost until the next key.
int ReadKey(FILE* stream) {
  const int fd = fileno(stream);
  for (;;) {
    if (gInterrupted) CancelLine();
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(fd, &ready);
    if (::pselect(fd + 1, &ready, nullptr, nullptr, nullptr, &gWaitMask) < 0) {
      if (errno == EINTR) continue;
      return EOF;
    }
    unsigned char key = 0;
    const ssize_t got = ::read(fd, &key, 1);
    if (got == 1) return key;
    if (got < 0 && errno == EINTR) continue;
    return EOF;
  }
}

// A Ctrl-C that came while no line was being read (a command ran) is dropped.
void DropPendingInterrupt() {
  sigset_t pending;
  sigpending(&pending);
  if (sigismember(&pending, SIGINT)) {
    sigset_t interrupt;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    int signal = 0;
    sigwait(&interrupt, &signal);
  }
  gInterrupted = 0;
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

struct Prompt::Terminal {
  sigset_t previousMask;
  struct sigaction previousAction;
};

Prompt::Prompt(ShellHistory& history) : history_(history), terminal_(std::make_unique<Terminal>()) {
  rl_readline_name = "vxhost";
  rl_attempted_completion_function = Complete;
  rl_catch_signals = 0;  // SIGINT is this prompt's: it cancels the line
  rl_getc_function = ReadKey;
  stifle_history(static_cast<int>(ShellHistory::kMaxEntries));
  for (const std::string& line : history_.Entries()) ::add_history(line.c_str());
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, &terminal_->previousAction);
  sigset_t interrupt;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  ::sigprocmask(SIG_BLOCK, &interrupt, &terminal_->previousMask);
  gWaitMask = terminal_->previousMask;
  sigdelset(&gWaitMask, SIGINT);
}

Prompt::~Prompt() {
  DropPendingInterrupt();
  ::sigprocmask(SIG_SETMASK, &terminal_->previousMask, nullptr);
  ::sigaction(SIGINT, &terminal_->previousAction, nullptr);
  rl_getc_function = rl_getc;
  rl_attempted_completion_function = nullptr;
}

bool Prompt::ReadLine(std::string& line) {
  DropPendingInterrupt();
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

bool ReadReply(const char* prompt, std::string& reply) {
  char* raw = ::readline(prompt);
  if (!raw) return false;
  reply = raw;
  std::free(raw);
  return true;
}

}  // namespace vxhost
