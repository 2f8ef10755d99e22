#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "setup/CvxTamberLog.h"
#include "tests/setup/CountingView.h"

namespace {

namespace fs = std::filesystem;

class LogFile : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vx_log_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The system names files with backslashes.
  VxString SystemPath(const std::string& name) const {
    std::string path = folder_.string() + "/" + name;
    for (char& c : path) {
      if (c == '/') c = '\\';
    }
    return WidenLatin1(path);
  }
  std::string Contents(const std::string& name) const {
    std::ifstream file(folder_ / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }

  fs::path folder_;
};

TEST_F(LogFile, AppendWithoutFileKeepsTextAndNotifies) {
  CvxTamberLog log;
  CountingView view;
  log.AddView(&view);
  log.AppendLine(u"first");
  log.AppendLine(u"\u4e2d");
  EXPECT_EQ(log.GetLogText(), u"first\n\u4e2d\n");
  EXPECT_EQ(view.updates, 2);
  EXPECT_TRUE(log.GetLogFileName().empty());
}

TEST_F(LogFile, OpenEmptiesTextAndFileGetsLowBytesFlushed) {
  { std::ofstream(folder_ / "trace.log") << "old contents\n"; }
  CvxTamberLog log;
  log.AppendLine(u"before");
  CountingView view;
  log.AddView(&view);
  ASSERT_TRUE(log.OpenLogFile(SystemPath("trace.log")));
  EXPECT_EQ(view.updates, 0);
  EXPECT_EQ(log.GetLogText(), u"");
  EXPECT_EQ(log.GetLogFileName(), SystemPath("trace.log"));

  log.AppendLine(u"Poke 10 0004");
  log.AppendLine(u"wide \u0141\u00e9");  // U+0141 keeps its low byte 0x41
  // Flushed after each line: visible while the log is still open.
  EXPECT_EQ(Contents("trace.log"), "Poke 10 0004\nwide A\xe9\n");
  EXPECT_EQ(log.GetLogText(), u"Poke 10 0004\nwide \u0141\u00e9\n");
}

TEST_F(LogFile, SecondFileClosesTheFirstWhichKeepsItsLines) {
  CvxTamberLog log;
  ASSERT_TRUE(log.OpenLogFile(SystemPath("one.log")));
  log.AppendLine(u"to one");
  ASSERT_TRUE(log.OpenLogFile(SystemPath("two.log")));
  EXPECT_TRUE(log.GetLogText().empty());
  log.AppendLine(u"to two");
  EXPECT_EQ(Contents("one.log"), "to one\n");
  EXPECT_EQ(Contents("two.log"), "to two\n");
}

TEST_F(LogFile, FailedOpenKeepsTheFileOpenBeforeAndTheText) {
  CvxTamberLog log;
  ASSERT_TRUE(log.OpenLogFile(SystemPath("one.log")));
  log.AppendLine(u"kept");
  EXPECT_FALSE(log.OpenLogFile(SystemPath("missing/folder/x.log")));
  EXPECT_EQ(log.GetLogFileName(), SystemPath("one.log"));
  EXPECT_EQ(log.GetLogText(), u"kept\n");
  log.AppendLine(u"still to one");
  EXPECT_EQ(Contents("one.log"), "kept\nstill to one\n");
  EXPECT_EQ(log.GetLogText(), u"kept\nstill to one\n");
}

TEST_F(LogFile, LongLineIsWholeInTextAndCutInFile) {
  CvxTamberLog log;
  ASSERT_TRUE(log.OpenLogFile(SystemPath("long.log")));
  const VxString line(3000, u'x');
  log.AppendLine(line);
  log.AppendLine(VxString(2047, u'y'));
  EXPECT_EQ(log.GetLogText(), line + u'\n' + VxString(2047, u'y') + u'\n');
  EXPECT_EQ(Contents("long.log"), std::string(2047, 'x') + "\n" + std::string(2047, 'y') + "\n");
}

TEST_F(LogFile, TheFileHasOneLineEndingThroughout) {
  CvxTamberLog log;
  ASSERT_TRUE(log.OpenLogFile(SystemPath("trace.log")));
  log.AppendLine(u"\r\nGroup 1");
  log.AppendLine(u"Peek 18\r\n@  = 00");
  EXPECT_EQ(Contents("trace.log"), "\nGroup 1\nPeek 18\n@  = 00\n");
  EXPECT_EQ(log.GetLogText(), u"\r\nGroup 1\nPeek 18\r\n@  = 00\n") << "the text keeps the pieces";
}

TEST_F(LogFile, AnythingButARegularFileIsRefused) {
  ASSERT_EQ(::mkfifo((folder_ / "pipe").c_str(), 0600), 0);
  fs::create_directory(folder_ / "folder");
  CvxTamberLog log;
  EXPECT_FALSE(log.OpenLogFile(SystemPath("pipe"))) << "and does not wait for a reader";
  EXPECT_FALSE(log.OpenLogFile(SystemPath("folder")));
  EXPECT_TRUE(log.GetLogFileName().empty());
}

}  // namespace
