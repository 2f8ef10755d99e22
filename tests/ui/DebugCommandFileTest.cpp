// The command file rules of the Debug page, line by line, and files of any content.
#include "ui/DebugCommandFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/Sleep.h"
#include "tests/ui/support/SheetBench.h"

namespace {

using Kind = DebugCommand::Kind;

// One line of a command file with the command it must parse to. The test compares all four result
// fields, so a row also shows that the fields its command does not use stay 0 or empty.
struct LineCase {
  const char* name;
  std::string line;
  Kind kind;
  // The group, the length or the seconds to wait; rows of the other kinds expect 0.
  uint32_t number;
  const char16_t* address;
  const char16_t* data;
};

class CommandLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLine, DoesWhatItsFirstKeywordSays) {
  const DebugCommand command = ParseDebugCommandLine(GetParam().line);
  EXPECT_EQ(command.kind, GetParam().kind);
  EXPECT_EQ(command.number, GetParam().number);
  EXPECT_EQ(command.address, GetParam().address);
  EXPECT_EQ(command.data, GetParam().data);
}

// The rows fix which keyword wins: an "@" anywhere voids the line, even inside a POKE, and LENGTH
// beats a PEEK that stands before it. A number ends at the first non-digit ("2x7" gives 2), GROUP
// without digits gives 0, and 99999999999999999999 is held at 2147483647. A wait of 0, of 45 or
// without digits becomes 30. A POKE with no blank after its address leaves the address empty and
// carries the whole line as data. Row names become test names, so they must be unique.
INSTANTIATE_TEST_SUITE_P(
    Rules, CommandLine,
    ::testing::Values(LineCase{"Empty", "", Kind::None, 0, u"", u""},
                      LineCase{"ResultLineOfATrace", "@  = 1234", Kind::None, 0, u"", u""},
                      LineCase{"AtAnywhere", "POKE 18 12@34", Kind::None, 0, u"", u""},
                      LineCase{"Comment", "# reset the capture FPGA", Kind::None, 0, u"", u""},
                      LineCase{"Group", "Group 1", Kind::Group, 1, u"", u""},
                      LineCase{"GroupWithCrLf", "Group 3\r\n", Kind::Group, 3, u"", u""},
                      LineCase{"GroupStopsAtANonDigit", "group 2x7", Kind::Group, 2, u"", u""},
                      LineCase{"GroupWithoutDigits", "GROUP W", Kind::Group, 0, u"", u""},
                      LineCase{"GroupWithoutBlankReadsTheWholeLine", "GROUP7", Kind::Group, 0, u"", u""},
                      LineCase{"GroupTooLarge", "GROUP 99999999999999999999", Kind::Group, 2147483647, u"",
                               u""},
                      LineCase{"Length", "Length 2", Kind::Length, 2, u"", u""},
                      LineCase{"LengthBeforePeek", "PEEK 10 ; LENGTH 4", Kind::Length, 4, u"", u""},
                      LineCase{"Peek", "Peek 18", Kind::Peek, 0, u"18", u""},
                      LineCase{"PeekUpperCased", "peek 1a", Kind::Peek, 0, u"1A", u""},
                      LineCase{"Poke", "Poke 18 1234", Kind::Poke, 0, u"18", u"1234"},
                      LineCase{"PokeKeepsTheRestAsData", "poke 18 12 34", Kind::Poke, 0, u"18", u"12 34"},
                      LineCase{"PokeWithoutData", "POKE 18", Kind::Poke, 0, u"", u"POKE 18"},
                      LineCase{"PokeAlone", "POKE", Kind::Poke, 0, u"", u"POKE"},
                      LineCase{"WaitLowerCaseTooLong", "wait 45", Kind::Wait, 30, u"", u""},
                      LineCase{"WaitZero", "WAIT 0", Kind::Wait, 30, u"", u""},
                      LineCase{"WaitFive", "WAIT 5", Kind::Wait, 5, u"", u""},
                      LineCase{"WaitWithoutDigits", "WAIT a while", Kind::Wait, 30, u"", u""},
                      LineCase{"CutAtTheCarriageReturn", "LENGTH 8\rGROUP 1", Kind::Length, 8, u"", u""},
                      LineCase{"HighBytesPassThrough", "PEEK \xff\xfe", Kind::Peek, 0, u"\u00ff\u00fe", u""}),
    [](const auto& info) { return std::string(info.param.name); });

struct TemporaryFile {
  // Writes by size and not as a C string, so NUL bytes in the content reach the file too.
  explicit TemporaryFile(const std::string& content) : file(std::tmpfile()), length(content.size()) {
    std::fwrite(content.data(), 1, content.size(), file.get());
    // The run reads from where the stream stands, which after the write is the end of the content.
    // C also requires a repositioning between writing and reading the same stream.
    std::rewind(file.get());
  }
  // Closing a stream made by tmpfile also deletes its file, so nothing stays on disk after a test.
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file;
  // Kept beside the stream because RunDebugCommandFile takes the length as an argument, and a test
  // may pass a smaller one.
  uint64_t length;
};

// 45 and 0 both turn into 30 seconds and 5 stays as it is, so the clock must advance by 30 + 30 +
// 5 = 65 seconds.
TEST(CommandFile, WaitsGoThroughTheScaledSleep) {
  SheetBench bench;
  TemporaryFile commands("wait 45\nWAIT 0\nWAIT 5\n");
  const uint64_t before = platform::VirtualMilliseconds();
  EXPECT_TRUE(RunDebugCommandFile(commands.file.get(), commands.length, *bench.model));
  EXPECT_EQ(platform::VirtualMilliseconds() - before, 65000u);
}

TEST(CommandFile, EndsAtTheLengthItHadWhenOpened) {
  SheetBench bench;
  TemporaryFile commands("GROUP 1\nGROUP 2\nGROUP 3\n");
  // Each line takes 8 bytes with its newline, so 16 covers the first two. GROUP 3 is in the file
  // but must not run.
  EXPECT_TRUE(RunDebugCommandFile(commands.file.get(), 16, *bench.model));
  EXPECT_EQ(bench.model->DebugGroup(), 2);
}

TEST(CommandFile, SetsTheDebugFieldsLineByLine) {
  SheetBench bench;
  // The last two lines are a trace result and an unknown word: they must neither change a field
  // nor make the run return false.
  TemporaryFile commands("Group 2\r\nLength 4\r\nPoke 18 12345678\r\n@  = 0\r\nnonsense\r\n");
  EXPECT_TRUE(RunDebugCommandFile(commands.file.get(), commands.length, *bench.model));
  EXPECT_EQ(bench.model->DebugGroup(), 2);
  EXPECT_EQ(bench.model->DebugLength(), 4);
  EXPECT_EQ(bench.model->DebugAddress(), u"18");
  EXPECT_EQ(bench.model->DebugData(), u"12345678");
}

struct ContentCase {
  const char* name;
  std::string content;
  int32_t group;  // DebugGroup after the run
};

class CommandFileContent : public ::testing::TestWithParam<ContentCase> {};

// Only the group is checked, not the return value. A group set by a line behind the odd content
// shows that the run got past it; 0 is the group of a fresh model.
TEST_P(CommandFileContent, RunsToTheEndWithoutHarm) {
  SheetBench bench;
  TemporaryFile commands(GetParam().content);
  RunDebugCommandFile(commands.file.get(), commands.length, *bench.model);
  EXPECT_EQ(bench.model->DebugGroup(), GetParam().group);
}

// 37 is odd, so i * 37 modulo 256 takes every byte value once in 256 steps, 16 times over in 4096
// bytes, with NUL and line ends among them. The newline before GROUP 3 gives that command a line
// of its own.
std::string Binary() {
  std::string bytes;
  for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>((i * 37) & 0xFF));
  return bytes + "\nGROUP 3\n";
}

// NulBytes needs its explicit size, since a plain literal would end at the first NUL; 18 takes in
// the literal's closing NUL as well. In LongLineWithoutEnd, GROUP 3 follows 3145728 characters on
// the same line, far behind the part that is kept, so the group stays 0. UnknownCommands ends
// without a newline, and its last line must still run.
INSTANTIATE_TEST_SUITE_P(
    Contents, CommandFileContent,
    ::testing::Values(ContentCase{"Empty", "", 0}, ContentCase{"Binary", Binary(), 3},
                      ContentCase{"NulBytes", std::string("GROUP\0 2\nGROUP 1\n", 18), 1},
                      ContentCase{"LongLineIsCutAndTheNextOneRuns",
                                  "POKE 18 " + std::string(1 << 20, '7') + "\nGROUP 2\n", 2},
                      ContentCase{"LongLineWithoutEnd", std::string(3 << 20, 'x') + "GROUP 3", 0},
                      ContentCase{"HugeLengthIsRefusedByTheModel", "LENGTH 99999999999\nPEEK 18\nGROUP 1\n",
                                  1},
                      ContentCase{"UnknownCommands", "JUMP 4\nRESET\n\n\r\nGROUP 2", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A line keeps kMaxDebugCommandLine (4096) characters: a POKE line of that length keeps all
// its data, a longer one only what fits; the line after it runs either way.
struct BoundCase {
  const char* name;
  size_t lineLength;  // "POKE 18 " and the data
  const char* lineEnd;
  size_t dataKept;
};

constexpr size_t kPokePrefix = 8;  // "POKE 18 "

// The line end does not count towards the bound: 4096 characters plus "\r\n" still keep 4096 - 8 =
// 4088 characters of data. One more character also gives 4088, one less gives 4087.
constexpr BoundCase kBounds[] = {
    {"AtTheBound", kMaxDebugCommandLine, "\n", kMaxDebugCommandLine - kPokePrefix},
    {"AtTheBoundWithCrLf", kMaxDebugCommandLine, "\r\n", kMaxDebugCommandLine - kPokePrefix},
    {"AtTheBoundWithCrAtTheEnd", kMaxDebugCommandLine, "\r", kMaxDebugCommandLine - kPokePrefix},
    {"OneMore", kMaxDebugCommandLine + 1, "\n", kMaxDebugCommandLine - kPokePrefix},
    {"OneLess", kMaxDebugCommandLine - 1, "\n", kMaxDebugCommandLine - 1 - kPokePrefix},
};

class CommandFileLineBound : public ::testing::TestWithParam<BoundCase> {};

TEST_P(CommandFileLineBound, KeepsTheBoundOfEachLine) {
  const BoundCase& row = GetParam();
  SheetBench bench;
  const std::string line = "POKE 18 " + std::string(row.lineLength - kPokePrefix, '7');
  // Compared as a string, because == on two char pointers would compare addresses.
  const bool atTheEnd = std::string(row.lineEnd) == "\r";
  // A lone carriage return does not start a new line, and the parser drops what follows it. In
  // that row GROUP 2 therefore goes first and the long line ends the file.
  TemporaryFile commands(atTheEnd ? "GROUP 2\n" + line + row.lineEnd : line + row.lineEnd + "GROUP 2\n");
  EXPECT_TRUE(RunDebugCommandFile(commands.file.get(), commands.length, *bench.model));
  EXPECT_EQ(bench.model->DebugAddress(), u"18");
  EXPECT_EQ(bench.model->DebugData(), VxString(row.dataKept, u'7'));
  EXPECT_EQ(bench.model->DebugGroup(), 2);
}

INSTANTIATE_TEST_SUITE_P(Lines, CommandFileLineBound, ::testing::ValuesIn(kBounds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
