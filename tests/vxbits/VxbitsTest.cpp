// vxbits writes the bits file of every name the add-in reads from a version description,
// and only those.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/PlainFileName.h"

namespace fs = std::filesystem;

namespace {

struct BitsName {
  const char* name;
  const char* bitsFile;
  const char16_t* asRead;  // the same name as the add-in reads it
};

class VxbitsName : public testing::TestWithParam<BitsName> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vxbits-test-" + std::to_string(::getpid()) + "-" + GetParam().name);
    fs::create_directories(dir_ / "out");
  }
  void TearDown() override { fs::remove_all(dir_); }

  int Run() const {
    const fs::path description = dir_ / "V7108.ver";
    std::ofstream(description, std::ios::binary)
        << "Version 1.07\r\nProbeType 2\r\nBoardRev 1\r\nV7108.txt\r\n"
        << GetParam().bitsFile << "\r\n";
    const std::string command = "'" + std::string(VXBITS_PATH) + "' '" + description.string() + "' '" +
                                (dir_ / "out").string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
};

TEST_P(VxbitsName, WritesTheBitsOfEveryNameTheAddInTakes) {
  const BitsName& row = GetParam();
  const bool taken = *row.asRead != u'\0' && IsPlainFileName(std::u16string_view(row.asRead));
  ASSERT_EQ(IsPlainFileName(std::string_view(row.bitsFile)),
            IsPlainFileName(std::u16string_view(row.asRead)));
  EXPECT_EQ(Run(), taken ? 0 : 2);
  if (taken) {
    std::ifstream bits(dir_ / "out" / row.bitsFile);
    std::string first;
    ASSERT_TRUE(std::getline(bits, first));
    EXPECT_EQ(first, ":020000040000FA\r");  // the extended address record comes first
  }
  // Nothing is written beside the output folder.
  EXPECT_FALSE(fs::exists(dir_ / "escape.hex"));
}

const BitsName kNames[] = {
    {"Plain", "V7108_0107.hex", u"V7108_0107.hex"},
    {"DotsInside", "a..b.hex", u"a..b.hex"},
    {"DotsOnly", "...", u"..."},
    {"ColonInside", "a:b.hex", u"a:b.hex"},
    {"Parent", "..", u".."},
    {"ParentPath", "../escape.hex", u"../escape.hex"},
    {"Subfolder", "sub/bits.hex", u"sub/bits.hex"},
    {"BackslashSubfolder", "sub\\bits.hex", u"sub\\bits.hex"},
    {"Drive", "C:bits.hex", u"C:bits.hex"},
    {"Empty", "", u""},  // the add-in opens nothing; there is no file to write either
};

INSTANTIATE_TEST_SUITE_P(Names, VxbitsName, testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
