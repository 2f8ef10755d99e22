#pragma once
// The interactive prompt on readline: line editing, Tab completion of the shell's commands
// and of the add-in's command and query names, the history of earlier runs, and Ctrl-C
// cancelling the line being typed instead of ending the program.
#include <signal.h>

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
  ShellHistory& history_;
  sigset_t previousMask_;
  struct sigaction previousAction_;
};

}  // namespace vxhost
