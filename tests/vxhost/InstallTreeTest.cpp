// vxhost's own reading of the add-ins tree, the yardstick its demo holds the add-in to.
#include "tools/vxhost/InstallTree.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/AddInsTree.h"
#include "tests/support/RowNames.h"

namespace {

struct VersionCase {
  const char* name;
  const char* versionText;
  const char* number;
  uint16_t word;
};

constexpr VersionCase kVersionCases[] = {
    {.name = "word_then_version", .versionText = "V7108 1.07", .number = "1.07", .word = 0x0107},
    {.name = "two_digit_minor", .versionText = "V7108 2.10", .number = "2.10", .word = 0x020A},
    {.name = "text_after_the_version", .versionText = "V7108 1.07 beta", .number = "1.07", .word = 0x0107},
    {.name = "no_first_word", .versionText = "1.07", .number = "", .word = 0},
    {.name = "no_minor", .versionText = "V7108 1", .number = "", .word = 0},
    {.name = "empty", .versionText = "", .number = "", .word = 0},
};

class VersionTextTest : public testing::TestWithParam<VersionCase> {};

TEST_P(VersionTextTest, GivesNumberAndWord) {
  const VersionCase& c = GetParam();
  EXPECT_EQ(vxhost::VersionNumber(c.versionText), c.number);
  EXPECT_EQ(vxhost::VersionWord(c.versionText), c.word);
}

INSTANTIATE_TEST_SUITE_P(Texts, VersionTextTest, testing::ValuesIn(kVersionCases),
                         NamedRow<&VersionCase::name>());

TEST(FpgaVersionsFor, OffersTheProbesVersionsHighestFileFirst) {
  const addins_test::AddInsTree tree;
  tree.WriteVersion("V7108_R1_0106.ver", "V7108 1.06", "V7108_R1_0106.hex");
  tree.WriteVersion("V7108_R1_0107.ver", "V7108 1.07", "V7108_R1_0107.hex");
  tree.WriteVersion("V7108_R0_0105.ver", "V7108 1.05", "V7108_R0_0105.hex", 0);
  tree.WriteVersion("V7108_R1_0108.ver", "V7108 1.08", "..\\outside.hex");
  tree.WriteVersion("V7108_R1_0109.ver", "V7108 1.09", "sub/inside.hex");
  addins_test::AddInsTree::Write(tree.Fpga() / "V7108_R1_0110.ver",
                                 "V7108 1.10\r\nProbeType 3\r\nBoardRev 1\r\n"
                                 "a.txt\r\na.hex\r\n");
  addins_test::AddInsTree::Write(tree.Fpga() / "V7108_R1_0111.ver", "");
  addins_test::AddInsTree::Write(tree.Fpga() / "notes.txt", "V7108 9.99\r\nProbeType 2\r\nBoardRev 1\r\n");
  addins_test::AddInsTree::Write(tree.Fpga() / "V7108_R1_0107.ver.txt",
                                 "the release text\r\nsecond line\r\n");

  const std::string addIns = tree.Fpga().parent_path().parent_path().parent_path().string();
  const std::vector<vxhost::FpgaVersion> versions = vxhost::FpgaVersionsFor(addIns, 2, 1);
  std::vector<std::string> files;
  for (const vxhost::FpgaVersion& version : versions) files.push_back(version.descriptionFile);
  EXPECT_EQ(files, (std::vector<std::string>{"V7108_R1_0107.ver", "V7108_R1_0106.ver"}));
  ASSERT_FALSE(versions.empty());
  EXPECT_EQ(versions[0].versionText, "V7108 1.07");
  EXPECT_EQ(versions[0].bitsFile, "V7108_R1_0107.hex");
  EXPECT_EQ(vxhost::ReleaseLines(addIns, versions[0]),
            (std::vector<std::string>{"the release text", "second line"}));
  EXPECT_EQ(vxhost::FpgaVersionsFor(addIns, 2, 0).size(), 1u);
  EXPECT_TRUE(vxhost::FpgaVersionsFor(addIns + "/missing", 2, 1).empty());
}

}  // namespace
