// The prompt without readline: plain lines from standard input, no editing or completion.
// The history file is kept all the same, so a later run with readline has it.
#include <iostream>

#include "tools/vxhost/Prompt.h"

namespace vxhost {

struct Prompt::Terminal {};

Prompt::Prompt(ShellHistory& history) : history_(history) {}

Prompt::~Prompt() = default;

bool ReadReply(const char* prompt, std::string& reply) {
  std::cout << prompt << std::flush;
  if (!std::getline(std::cin, reply)) return false;
  if (!reply.empty() && reply.back() == '\r') reply.pop_back();
  return true;
}

bool Prompt::ReadLine(std::string& line) { return ReadReply("vxhost> ", line); }

bool Prompt::Remember(const std::string& line, std::string& error) {
  const size_t end = line.find_last_not_of(" \t");
  if (end == std::string::npos) return true;
  return history_.Add(line.substr(0, end + 1), error);
}

}  // namespace vxhost
