#pragma once
// The interactive prompt on readline: line editing, Tab completion of the shell's commands
// and of the add-in's command and query names, the history of earlier runs, and Ctrl-C
// cancelling the line being typed instead of ending the program. Where the build has no
// readline (Windows: PlainPrompt.cpp) it reads plain lines, and keeps the history file.
#include <memory>
#include <string>

#include "tools/vxhost/ShellHistory.h"

namespace vxhost {

class Prompt {
 public:
  explicit Prompt(ShellHistory& history);
  ~Prompt();
  Prompt(const Prompt&) = delete;
  Prompt& operator=(const Prompt&) = delete;

  // False at the end of input (Ctrl-D).
  bool ReadLine(std::string& line);
  // A line that is not blank goes into the history (and its file); false with a one-line
  // reason when the file cannot be written.
  bool Remember(const std::string& line, std::string& error);

 private:
  struct Terminal;  // what the prompt changed of the terminal and the signals, given back
  ShellHistory& history_;
  std::unique_ptr<Terminal> terminal_;
};

// One line typed in answer to a question of the add-in, after the prompt text; false at the
// end of input.
bool ReadReply(const char* prompt, std::string& reply);

}  // namespace vxhost
