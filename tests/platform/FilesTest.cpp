#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/Files.h"
#include "tests/support/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir_.empty()); }
  VxString WinPath(const std::string& name) const {
    std::string path = (dir_ / name).string();
    std::replace(path.begin(), path.end(), '/', '\\');
    return Utf8ToText(path);
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  TemporaryFolder folder_{"vx-files"};
  const fs::path& dir_ = folder_.path();
};

TEST(Wildcard, MatchesStarAndQuestionMark) {
  struct Case {
    const char16_t* name;
    const char16_t* pattern;
    bool matches;
  };
  const Case cases[] = {
      {u"v7108.ver", u"*.ver", true},
      {u"v7108.hex", u"*.ver", false},
      {u"a.ver", u"?.ver", true},
      {u"ab.ver", u"?.ver", false},
      {u"abc", u"a*c", true},
      {u"ac", u"a*c", true},
      {u"abcbd", u"a*b?", true},
      {u"", u"*", true},
      {u"x", u"", false},
      {u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", u"*a*a*a*a*a*a*a*a*c", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::MatchesWildcard(c.name, c.pattern), c.matches)
        << TextToUtf8(c.name) << " ~ " << TextToUtf8(c.pattern);
  }
}

TEST_F(FilesTest, PathsUseSlashesOnlyWhenOpened) {
  EXPECT_EQ(platform::NativePath(u"a\\b\\c.txt"), "a/b/c.txt");
  Write("x.txt", "1");
  EXPECT_TRUE(platform::FileExists(WinPath("x.txt")));
  EXPECT_FALSE(platform::FileExists(WinPath("y.txt")));
  EXPECT_FALSE(platform::FileExists(u""));
}

TEST_F(FilesTest, FindsRegularFilesMatchingThePattern) {
  Write("one.ver", "");
  Write("two.ver", "");
  Write("bits.hex", "");
  fs::create_directories(dir_ / "sub.ver");
  auto names = platform::FindFiles(WinPath("*.ver"));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<VxString>{u"one.ver", u"two.ver"}));
  EXPECT_TRUE(platform::FindFiles(WinPath("missing\\*.ver")).empty());
}

struct LineCase {
  const char* name;
  std::string content;
  size_t bound;
  std::vector<std::pair<std::string, bool>> lines;  // each line read and whether it was cut
};

class LineReading : public FilesTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineReading, KeepsAtMostTheBoundOfEachLine) {
  Write("lines.txt", GetParam().content);
  platform::TextFileReader file(GetParam().bound);
  ASSERT_TRUE(file.Open(WinPath("lines.txt")));
  std::vector<std::pair<std::string, bool>> lines;
  for (std::string line; file.ReadLine(line);) lines.emplace_back(line, file.LineCut());
  EXPECT_EQ(lines, GetParam().lines);
}

const LineCase kLineCases[] = {
    {"LineEndsRemoved",
     "first\r\nsecond\n\nfourth \xE9",
     16,
     {{"first", false}, {"second", false}, {"", false}, {"fourth \xE9", false}}},
    {"ExactlyTheBound", "abcd\nabcd\r\nabcd", 4, {{"abcd", false}, {"abcd", false}, {"abcd", false}}},
    {"LongerLinesComeInPieces",
     "abcdef\nxy\nabcde\r\nabcd\rz",
     4,
     {{"abcd", true},
      {"ef", false},
      {"xy", false},
      {"abcd", true},
      {"e", false},
      {"abcd", true},
      {"\rz", false}}},
    {"LastLineWithoutEnd", "abcdefgh", 4, {{"abcd", true}, {"efgh", false}}},
    {"CrAtTheBoundAtTheEnd", "xy\nabcd\r", 4, {{"xy", false}, {"abcd", false}}},
    {"CrLfAtTheBoundAtTheEnd", "abcd\r\n", 4, {{"abcd", false}}},
    {"CrBeyondTheBoundAtTheEnd", "abcde\r", 4, {{"abcd", true}, {"e", false}}},
    {"OneLessThanTheBoundWithCr", "abc\r", 4, {{"abc", false}}},
};

INSTANTIATE_TEST_SUITE_P(Bound, LineReading, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

long PeakResidentKiB() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A 1 GiB file of one endless line (sparse: it costs no disk) is read in a bound's worth of
// memory: the reader stops at the bound, and a caller that refuses the line reads no more.
TEST_F(FilesTest, AnEndlessLineCostsOnlyTheBound) {
  const fs::path path = dir_ / "endless.txt";
  Write("endless.txt", "");
  fs::resize_file(path, uint64_t{1} << 30);
  const long before = PeakResidentKiB();
  platform::TextFileReader file(4096);
  ASSERT_TRUE(file.Open(WinPath("endless.txt")));
  std::string line;
  ASSERT_TRUE(file.ReadLine(line));
  EXPECT_TRUE(file.LineCut());
  EXPECT_EQ(line.size(), 4096u);
  EXPECT_EQ(file.Length(), uint64_t{1} << 30);
  EXPECT_LT(PeakResidentKiB() - before, 4 * 1024) << "KiB above the peak before the read";
}

TEST_F(FilesTest, WriterFlushesEveryLineAndAppends) {
  platform::TextFileWriter writer;
  ASSERT_TRUE(writer.Open(WinPath("log.txt"), false));
  EXPECT_TRUE(writer.WriteLine(u"Poke 10 0aff"));
  std::ifstream reader(dir_ / "log.txt", std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(reader)), {});
  EXPECT_EQ(content, "Poke 10 0aff\n");  // visible before the writer closes
  writer.Close();
  ASSERT_TRUE(writer.Open(WinPath("log.txt"), true));
  EXPECT_TRUE(writer.Write(u"\u0141"));  // low byte only
  writer.Close();
  std::ifstream again(dir_ / "log.txt", std::ios::binary);
  content.assign((std::istreambuf_iterator<char>(again)), {});
  EXPECT_EQ(content, "Poke 10 0aff\nA");
  EXPECT_FALSE(writer.Write(u"closed"));
  EXPECT_FALSE(writer.Open(WinPath("no\\such\\dir\\f.txt"), false));
}

TEST_F(FilesTest, ReadsWholeRegularFilesUpToTheLimitAndSaysWhyNot) {
  Write("ten.bin", "0123456789");
  Write("empty.bin", "");
  ::mkfifo((dir_ / "fifo").c_str(), 0600);
  struct Case {
    const char* name;
    std::string path;
    size_t limit;
    const char* reason;  // empty: read
    int errorNumber;
  };
  const Case cases[] = {
      {"UnderTheLimit", (dir_ / "ten.bin").string(), 11, "", 0},
      {"AtTheLimit", (dir_ / "ten.bin").string(), 10, "", 0},
      {"Empty", (dir_ / "empty.bin").string(), 10, "", 0},
      {"OverTheLimit", (dir_ / "ten.bin").string(), 9, "File too large (the limit is 9 bytes)", 0},
      {"Missing", (dir_ / "none").string(), 10, "No such file or directory", ENOENT},
      {"Directory", dir_.string(), 10, "Is a directory", 0},
      {"Device", "/dev/zero", 10, "not a regular file", 0},
      {"FifoWithoutWriter", (dir_ / "fifo").string(), 10, "not a regular file", 0},
  };
  for (const Case& c : cases) {
    std::string bytes = "stale", reason;
    int errorNumber = -1;
    const bool read = platform::ReadWholeFile(c.path, c.limit, bytes, reason, &errorNumber);
    EXPECT_EQ(read, *c.reason == 0) << c.name;
    EXPECT_EQ(errorNumber, c.errorNumber) << c.name;
    if (read) {
      EXPECT_EQ(bytes, c.path.find("ten") != std::string::npos ? "0123456789" : "") << c.name;
    } else {
      EXPECT_EQ(reason, c.reason) << c.name;
      EXPECT_EQ(bytes, "") << c.name;
    }
  }
}

}  // namespace
