// The file layer's twin on the Windows file system: UTF-8 paths with non-ASCII names, files
// read in binary (a CR LF file whole), folders searched, devices refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/DisplayPath.h"
#include "platform/Files.h"

namespace {

namespace fs = std::filesystem;

// Gives a test its own folder with a non-ASCII name, so that even plain file names exercise the
// path conversion. The folder goes away with its contents after the test.
class SystemFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / fs::path(u"vx-files-\u00e9t\u00e9");
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The program's text of a path below the folder, with backslashes as the add-in builds it.
  VxString Path(const std::u16string& name) const { return (folder_ / fs::path(name)).u16string(); }

  void Write(const std::u16string& name, const std::string& bytes) const {
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before a test reads it.
    std::ofstream(folder_ / fs::path(name), std::ios::binary) << bytes;
  }

  fs::path folder_;
};

TEST_F(SystemFilesTest, ReadsACrLfFileWholeThroughANonAsciiName) {
  // In text mode Windows would drop the carriage returns and take 0x1A as the end of the file, so
  // this content comes back whole only from a binary read.
  const std::string bytes = "first\r\nsecond\r\n\x1a third";
  Write(u"\u00fcber.txt", bytes);
  std::string read, reason;
  ASSERT_TRUE(platform::ReadWholeFile(platform::NativePath(Path(u"\u00fcber.txt")), 1024, read, reason))
      << reason;
  EXPECT_EQ(read, bytes);
  EXPECT_TRUE(platform::FileExists(Path(u"\u00fcber.txt")));
}

TEST_F(SystemFilesTest, ReadsLinesOfACrLfFileAndKnowsItsLength) {
  Write(u"\u00fcber.txt", "first\r\nsecond\r\nlast");
  platform::TextFileReader reader(100);
  ASSERT_TRUE(reader.Open(Path(u"\u00fcber.txt")));
  // Counts bytes with the line ends: 5 + 2 + 6 + 2 + 4 = 19.
  EXPECT_EQ(reader.Length(), 19u);
  std::string line;
  std::vector<std::string> lines;
  while (reader.ReadLine(line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "last"}));
}

TEST_F(SystemFilesTest, WritesLineFeedsAsTheyAre) {
  {
    // The inner block ends the writer's life before the file is read back.
    platform::TextFileWriter writer;
    ASSERT_TRUE(writer.Open(Path(u"log \u00e9.txt"), false));
    ASSERT_TRUE(writer.WriteLine(u"one"));
    ASSERT_TRUE(writer.Write(u"two\r\n"));
  }
  std::string read, reason;
  ASSERT_TRUE(platform::ReadWholeFile(platform::NativePath(Path(u"log \u00e9.txt")), 1024, read, reason));
  EXPECT_EQ(read, "one\ntwo\r\n");
}

TEST_F(SystemFilesTest, FindsRegularFilesByPatternWithNonAsciiNames) {
  Write(u"a.ver", "1");
  Write(u"\u00e9.ver", "2");
  // Windows wildcards can also match a short 8.3 name, whose extension would be cut to .VER here;
  // this file must still not be found.
  Write(u"a.verbose", "3");
  fs::create_directories(folder_ / "folder.ver");
  auto names = platform::FindFiles(Path(u"*.ver"));
  // The search promises no order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<VxString>{u"a.ver", u"\u00e9.ver"}));
  EXPECT_TRUE(platform::FindFiles(Path(u"none\\*.ver")).empty());
}

struct RefusedCase {
  // Becomes part of the test's name, so it must be unique and use only letters, digits and
  // underscores.
  const char* name;
  const char16_t* path;  // below the folder, or absolute when it starts with a drive or "\\"
  const char* reason;
};

// Adds only the parameter interface, because the fixture already brings testing::Test;
// TestWithParam would bring it in a second time.
class RefusedFiles : public SystemFilesTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFiles, GiveTheirReason) {
  fs::create_directories(folder_ / "sub");
  Write(u"big", std::string(2048, 'x'));
  const VxString given = GetParam().path;
  // The length is checked first, so given[1] is read only when it exists.
  const VxString path = given.size() > 1 && (given[1] == u':' || given[0] == u'\\') ? given : Path(given);
  // Starts with old text to show that a refused read empties it.
  std::string read = "old", reason;
  EXPECT_FALSE(platform::ReadWholeFile(platform::NativePath(path), 1024, read, reason));
  EXPECT_EQ(reason, GetParam().reason);
  EXPECT_TRUE(read.empty());
}

INSTANTIATE_TEST_SUITE_P(Reasons, RefusedFiles,
                         testing::Values(RefusedCase{"Missing", u"absent", "No such file or directory"},
                                         RefusedCase{"Folder", u"sub", "Is a directory"},
                                         RefusedCase{"Device", u"\\\\.\\NUL", "not a regular file"},
                                         RefusedCase{"TooLarge", u"big",
                                                     "File too large (the limit is 1 KiB)"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SystemPaths, AreShownWithBackslashes) {
  EXPECT_EQ(platform::DisplayPath(u"C:/Program Files/LA\\AddIns/Corvane"),
            u"C:\\Program Files\\LA\\AddIns\\Corvane");
}

}  // namespace
