// The Debug page's command files. Input: the file. Oracles:
// - every line, as the reader cuts it (at each line feed, at most kMaxDebugCommandLine
//   characters kept), parses to what the rules give: lines with "@" and empty lines do
//   nothing; the rest is cut at its first line end and upper-cased, and the first of GROUP,
//   LENGTH, PEEK, POKE, WAIT found decides; its argument starts after the first blank behind
//   the keyword (the whole line when there is none); numbers are leading decimal digits
//   after blanks, capped at 2^31-1, waits outside 1..30 wait 30;
// - running the file on a model online on a simulated probe does exactly what running those
//   commands one by one does on a second one: the same transfers, the same debug fields,
//   and the waits' seconds on the scaled clock.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzTargets.h"
#include "platform/Sleep.h"
#include "tests/support/ProbeBench.h"
#include "ui/DebugCommandFile.h"

namespace {

using Kind = DebugCommand::Kind;

std::vector<std::string> FileLines(std::string_view file) {
  std::vector<std::string> lines;
  while (!file.empty()) {
    const size_t end = std::min(file.find('\n'), file.size());
    lines.emplace_back(file.substr(0, std::min(end, kMaxDebugCommandLine)));
    file.remove_prefix(std::min(end + 1, file.size()));
  }
  return lines;
}

uint32_t Number(std::string_view text) {
  size_t i = text.find_first_not_of(" \t");
  uint64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = std::min<uint64_t>(value * 10 + static_cast<uint64_t>(text[i] - '0'), 0x7FFFFFFF);
  }
  return static_cast<uint32_t>(value);
}

VxString Latin1(std::string_view text) {
  VxString wide;
  for (char c : text) wide.push_back(static_cast<unsigned char>(c));
  return wide;
}

DebugCommand Expected(std::string line) {
  DebugCommand command;
  if (line.empty() || line.find('@') != std::string::npos) return command;
  line = line.substr(0, line.find_first_of("\r\n"));
  for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static constexpr std::pair<std::string_view, Kind> kWords[] = {
      {"GROUP", Kind::Group}, {"LENGTH", Kind::Length}, {"PEEK", Kind::Peek},
      {"POKE", Kind::Poke},   {"WAIT", Kind::Wait},
  };
  for (const auto& [word, kind] : kWords) {
    const size_t at = line.find(word);
    if (at == std::string::npos) continue;
    const size_t blank = line.find(' ', at + word.size());
    const std::string argument = blank == std::string::npos ? line : line.substr(blank + 1);
    command.kind = kind;
    if (kind == Kind::Group || kind == Kind::Length) command.number = Number(argument);
    if (kind == Kind::Peek) command.address = Latin1(argument);
    if (kind == Kind::Poke) {
      const size_t split = argument.find(' ');
      command.address = split == std::string::npos ? VxString() : Latin1(argument.substr(0, split));
      command.data = split == std::string::npos ? Latin1(line) : Latin1(argument.substr(split + 1));
    }
    if (kind == Kind::Wait) {
      const uint32_t seconds = Number(argument);
      command.number = seconds >= 1 && seconds <= 30 ? seconds : 30;
    }
    return command;
  }
  return command;
}

bool operator==(const DebugCommand& a, const DebugCommand& b) {
  return a.kind == b.kind && a.number == b.number && a.address == b.address && a.data == b.data;
}

// A model online on groups W..Z of its probe.
struct OnlineBench {
  OnlineBench() { bench.model.AttachOnline({{11, 0}, {12, 1}, {13, 2}, {14, 3}}, 1); }
  bench::Bench bench{model_test::Bench::DefaultConfig()};
};

bool SameTransfers(const sim::TransferLog& a, const sim::TransferLog& b) {
  if (a.Count() != b.Count() || a.Entries().size() != b.Entries().size()) return false;
  for (size_t i = 0; i < a.Entries().size(); ++i) {
    const sim::Transfer &x = a.Entries()[i], &y = b.Entries()[i];
    if (x.module != y.module || x.direction != y.direction || x.address != y.address || x.bytes != y.bytes ||
        x.ok != y.ok) {
      return false;
    }
  }
  return true;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

int FuzzDebugCommandFile(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  OnlineBench byCommand, byFile;
  uint64_t waited = 0;
  for (const std::string& line : FileLines(file)) {
    const DebugCommand command = ParseDebugCommandLine(line);
    if (!(command == Expected(line))) FuzzFailure("a line parsed to another command than its rules give");
    if (command.kind == Kind::Wait) waited += command.number * 1000ull;
    RunDebugCommand(command, byCommand.bench.model);
  }

  std::unique_ptr<std::FILE, FileCloser> commands(std::tmpfile());
  if (!commands || std::fwrite(data, 1, size, commands.get()) != size) FuzzFailure("no temporary file");
  std::rewind(commands.get());
  const uint64_t before = platform::VirtualMilliseconds();
  const bool read = RunDebugCommandFile(commands.get(), size, byFile.bench.model);
  if (read != (size > 0)) FuzzFailure("the file's bytes were not all read");
  if (platform::VirtualMilliseconds() - before != waited) FuzzFailure("the file waited another time");
  const CvxTamberModel &a = byCommand.bench.model, &b = byFile.bench.model;
  if (a.DebugGroup() != b.DebugGroup() || a.DebugLength() != b.DebugLength() ||
      a.DebugAddress() != b.DebugAddress() || a.DebugData() != b.DebugData()) {
    FuzzFailure("the file left other debug fields than its commands");
  }
  if (!SameTransfers(byCommand.bench.probe.log(), byFile.bench.probe.log())) {
    FuzzFailure("the file made other transfers than its commands");
  }
  return 0;
}

VX_FUZZ_TARGET(FuzzDebugCommandFile)
