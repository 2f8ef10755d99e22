// One rule decides which update files fit the probe and where their bits are: the Update
// FPGA page's search and the "UpdateFpga" command's single file agree on every file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/FpgaVersionRule.h"
#include "tests/support/AddInsTree.h"

namespace {

using addins_test::AddInsTree;

// Internal linkage keeps this apart from functions of the same name in other test files.
VxString FolderOf(const AddInsTree& tree) { return Utf8ToText(tree.Fpga().string()); }

struct DescriptionFile {
  const char* name;
  const char* text;
  bool fits;  // for probe kind 2, board revision 1
};

const DescriptionFile kFiles[] = {
    {"fits.ver", "V 1.07\nProbeType 2\nBoardRev 1\nr.txt\nfits.hex\n", true},
    {"dots.ver", "V 1.08\nProbeType 2\nBoardRev 1\nr.txt\na..b.hex\n", true},
    {"otherKind.ver", "V 1.09\nProbeType 3\nBoardRev 1\nr.txt\nk.hex\n", false},
    {"otherBoard.ver", "V 1.10\nProbeType 2\nBoardRev 0\nr.txt\nb.hex\n", false},
    {"noKind.ver", "V 1.11\nProbe 2\nBoardRev 1\nr.txt\nn.hex\n", false},
    {"leaves.ver", "V 1.12\nProbeType 2\nBoardRev 1\nr.txt\n../l.hex\n", false},
    {"empty.ver", "", false},
};

TEST(FpgaVersionRule, TheSearchOffersWhatTheCommandTakes) {
  AddInsTree tree;
  for (const DescriptionFile& file : kFiles) AddInsTree::Write(tree.Fpga() / file.name, file.text);
  const FpgaVersionRule rule(FolderOf(tree), 2, 1);
  std::vector<VxString> offered;
  for (const CvxTamberFpga& record : rule.FindVersions()) offered.push_back(record.VersionFile());
  for (const DescriptionFile& file : kFiles) {
    const VxString name = Utf8ToText(file.name);
    CvxTamberFpga record;
    EXPECT_EQ(rule.ReadVersion(name, record), file.fits) << file.name;
    EXPECT_EQ(std::count(offered.begin(), offered.end(), name), file.fits ? 1 : 0) << file.name;
  }
  // The order goes by name and not by version: f sorts above d, so fits.ver with V 1.07 comes
  // before dots.ver with V 1.08.
  EXPECT_EQ(offered, (std::vector<VxString>{u"fits.ver", u"dots.ver"}));  // highest name first
}

TEST(FpgaVersionRule, TheBitsLieBesideTheDescription) {
  AddInsTree tree;
  tree.WriteVersion("V7108_0107.ver", "V 1.07", "V7108_0107.hex");
  const FpgaVersionRule rule(FolderOf(tree), 2, 1);
  CvxTamberFpga record;
  ASSERT_TRUE(rule.ReadVersion(u"V7108_0107.ver", record));
  // Folder and name are joined with a backslash, whatever separator the folder's own text uses.
  EXPECT_EQ(rule.BitsPath(record), FolderOf(tree) + u"\\V7108_0107.hex");
  EXPECT_EQ(record.VersionText(), u"V 1.07");
}

TEST(FpgaVersionRule, NoFolderOrANameOutsideItOffersNothing) {
  AddInsTree tree;
  tree.WriteVersion("V7108_0107.ver", "V 1.07", "b.hex");
  CvxTamberFpga record;
  EXPECT_FALSE(FpgaVersionRule(u"", 2, 1).ReadVersion(u"V7108_0107.ver", record));
  EXPECT_TRUE(FpgaVersionRule(u"", 2, 1).FindVersions().empty());
  const FpgaVersionRule rule(FolderOf(tree), 2, 1);
  // The name is judged as text and not resolved, so a step up is refused even if the path would
  // lead back into the folder.
  EXPECT_FALSE(rule.ReadVersion(u"..\\FPGA\\V7108_0107.ver", record));
  EXPECT_FALSE(rule.ReadVersion(u"sub/V7108_0107.ver", record));
  // The plain name of the same file is taken, which shows that the two refusals above come from
  // the names.
  EXPECT_TRUE(rule.ReadVersion(u"V7108_0107.ver", record));
}

}  // namespace
