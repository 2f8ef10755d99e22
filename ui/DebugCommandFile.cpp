#include "ui/DebugCommandFile.h"

#include <array>
#include <string>

#include "model/DebugAccess.h"
#include "platform/Sleep.h"
#include "platform/TextNumbers.h"

namespace {

constexpr uint32_t kLongestWait = 30;  // seconds; also the wait of a value outside 1..30

struct Keyword {
  std::string_view word;
  DebugCommand::Kind kind;
};
// In the order they are looked for.
constexpr std::array<Keyword, 5> kKeywords = {{
    {"GROUP", DebugCommand::Kind::Group},
    {"LENGTH", DebugCommand::Kind::Length},
    {"PEEK", DebugCommand::Kind::Peek},
    {"POKE", DebugCommand::Kind::Poke},
    {"WAIT", DebugCommand::Kind::Wait},
}};

std::string UpperCaseUpToLineEnd(std::string_view line) {
  line = line.substr(0, line.find('\r'));
  line = line.substr(0, line.find('\n'));
  std::string upper(line);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

VxString Widened(std::string_view text) {
  VxString wide;
  wide.reserve(text.size());
  for (char c : text) wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
  return wide;
}

// Reads one line (up to a line feed or the end) from the bytes left; false at their end.
// Characters past kMaxDebugCommandLine are read and dropped.
bool ReadBoundedLine(std::FILE* file, uint64_t& left, std::string& line) {
  line.clear();
  auto next = [&]() -> int {
    if (left == 0) return EOF;
    const int c = std::getc(file);
    left = c == EOF ? 0 : left - 1;
    return c;
  };
  int c = next();
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = next())
    if (line.size() < kMaxDebugCommandLine) line.push_back(static_cast<char>(c));
  return true;
}

}  // namespace

DebugCommand ParseDebugCommandLine(std::string_view raw) {
  DebugCommand command;
  if (raw.empty() || raw.find('@') != std::string_view::npos) return command;
  const std::string line = UpperCaseUpToLineEnd(raw);
  for (const Keyword& keyword : kKeywords) {
    const size_t at = line.find(keyword.word);
    if (at == std::string::npos) continue;
    const size_t blank = line.find(' ', at + keyword.word.size());
    const std::string_view argument =
        blank == std::string::npos ? std::string_view(line) : std::string_view(line).substr(blank + 1);
    command.kind = keyword.kind;
    switch (keyword.kind) {
      case DebugCommand::Kind::Group:
      case DebugCommand::Kind::Length:
        command.number = ReadLeadingDecimal(argument);
        break;
      case DebugCommand::Kind::Peek:
        command.address = Widened(argument);
        break;
      case DebugCommand::Kind::Poke:
        if (const size_t split = argument.find(' '); split != std::string_view::npos) {
          command.address = Widened(argument.substr(0, split));
          command.data = Widened(argument.substr(split + 1));
        } else {
          command.data = Widened(line);
        }
        break;
      case DebugCommand::Kind::Wait: {
        const uint32_t seconds = ReadLeadingDecimal(argument);
        command.number = seconds < 1 || seconds > kLongestWait ? kLongestWait : seconds;
        break;
      }
      case DebugCommand::Kind::None:
        break;
    }
    return command;
  }
  return command;
}

void RunDebugCommand(const DebugCommand& command, DebugAccess& debug) {
  switch (command.kind) {
    case DebugCommand::Kind::Group:
      debug.SetDebugGroup(static_cast<int32_t>(command.number));
      break;
    case DebugCommand::Kind::Length:
      debug.SetDebugLength(static_cast<int32_t>(command.number));
      break;
    case DebugCommand::Kind::Peek:
      debug.SetDebugAddress(command.address);
      debug.DebugPeek();
      break;
    case DebugCommand::Kind::Poke:
      debug.SetDebugAddress(command.address);
      debug.SetDebugData(command.data);
      debug.DebugPoke();
      break;
    case DebugCommand::Kind::Wait:
      platform::VxSleep(command.number * 1000);
      break;
    case DebugCommand::Kind::None:
      break;
  }
}

bool RunDebugCommandFile(std::FILE* file, uint64_t length, DebugAccess& debug) {
  std::string line;
  bool read = false;
  while (ReadBoundedLine(file, length, line)) {
    read = true;
    RunDebugCommand(ParseDebugCommandLine(line), debug);
  }
  return read;
}
