// The FPGA update's files: the version descriptions and their record, the version text, and
// the record lines of a bits file.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "model/CvxTamberFpga.h"
#include "model/FpgaUpdate.h"
#include "tests/support/AddInsTree.h"

namespace {

using addins_test::AddInsTree;

VxString FolderOf(const AddInsTree& tree) { return Utf8ToText(tree.Fpga().string()); }

TEST(CvxTamberFpga, StartsWithItsDefaultsAndCopiesEveryField) {
  CvxTamberFpga record;
  EXPECT_EQ(record.ProbeType(), 1);
  EXPECT_EQ(record.BoardRev(), 0);
  EXPECT_TRUE(record.VersionFile().empty() && record.VersionText().empty() && record.BitsFile().empty() &&
              record.ReleaseTextFile().empty());
  record.SetProbeType(2);
  record.SetBoardRev(1);
  record.SetVersionFile(u"a.ver");
  record.SetVersionText(u"V 1.02");
  record.SetBitsFile(u"a.hex");
  record.SetReleaseTextFile(u"a.txt");
  CvxTamberFpga copy;
  copy = record;
  record.SetBitsFile(u"changed.hex");
  const CvxTamberFpga constructed(copy);
  for (const CvxTamberFpga* r : {static_cast<const CvxTamberFpga*>(&copy), &constructed}) {
    EXPECT_EQ(r->ProbeType(), 2);
    EXPECT_EQ(r->BoardRev(), 1);
    EXPECT_EQ(r->VersionFile(), u"a.ver");
    EXPECT_EQ(r->VersionText(), u"V 1.02");
    EXPECT_EQ(r->BitsFile(), u"a.hex") << "the copy has fields of its own";
    EXPECT_EQ(r->ReleaseTextFile(), u"a.txt");
  }
}

struct VersionCase {
  const char* name;
  const char16_t* text;
  uint16_t word;
};

class FpgaVersionText : public testing::TestWithParam<VersionCase> {};

TEST_P(FpgaVersionText, GivesItsVersionWord) { EXPECT_EQ(FpgaVersionWord(GetParam().text), GetParam().word); }

const VersionCase kVersions[] = {
    {"WordThen81_9", u"Version 81.9", 0x5109},
    {"WordThen1_07", u"V7108 1.07", 0x0107},
    {"NoFirstWord", u"81.09", 0},
    {"NoMinor", u"Version 81", 0},
    {"NoDot", u"Version 81 9", 0},
    {"Empty", u"", 0},
    {"LeadingBlanks", u"  V   2.3 beta", 0x0203},
    {"MasksToBytes", u"V 257.511", 0x01FF},
    {"Negative", u"V -1.2", 0xFF02},
};

INSTANTIATE_TEST_SUITE_P(Texts, FpgaVersionText, testing::ValuesIn(kVersions),
                         [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
  const char* name;
  const char16_t* file;
  bool plain;
};

class FpgaFileName : public testing::TestWithParam<NameCase> {};

TEST_P(FpgaFileName, IsTakenOnlyInsideTheFolder) {
  EXPECT_EQ(IsPlainFileName(GetParam().file), GetParam().plain);
}

const NameCase kNames[] = {
    {"Plain", u"V7108_0107.hex", true},
    {"Empty", u"", true},  // the folder itself: nothing opens, nothing leaves
    {"Absolute", u"/etc/passwd", false},
    {"BackslashRoot", u"\\bits.hex", false},
    {"Drive", u"C:bits.hex", false},
    {"Subfolder", u"sub\\bits.hex", false},
    {"SlashSubfolder", u"sub/bits.hex", false},
    {"Parent", u"..", false},
    {"DotsInside", u"a..b.hex", true},
    {"SingleDots", u"a.b.hex", true},
    {"ParentInAPath", u"..\\bits.hex", false},
    {"DotsOnly", u"...", true},
};

INSTANTIATE_TEST_SUITE_P(Names, FpgaFileName, testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FpgaVersionFile, ReadsFiveLinesWithMissingLinesEmptyAnd255ForBadNumbers) {
  AddInsTree tree;
  AddInsTree::Write(tree.Fpga() / "a.ver", "V 1.01\nProbeTyp 2\nBoardRev x\nrel.txt\nbits.hex");
  CvxTamberFpga record;
  ASSERT_TRUE(ReadFpgaVersionFile(FolderOf(tree), u"a.ver", record));
  EXPECT_EQ(record.VersionFile(), u"a.ver");
  EXPECT_EQ(record.VersionText(), u"V 1.01");
  EXPECT_EQ(record.ProbeType(), 255);
  EXPECT_EQ(record.BoardRev(), 255);
  EXPECT_EQ(record.ReleaseTextFile(), u"rel.txt");
  EXPECT_EQ(record.BitsFile(), u"bits.hex");
  AddInsTree::Write(tree.Fpga() / "short.ver", "V 1.02\r\nProbeType 2\r\n");
  ASSERT_TRUE(ReadFpgaVersionFile(FolderOf(tree), u"short.ver", record)) << "missing lines read as empty";
  EXPECT_EQ(record.VersionText(), u"V 1.02");
  EXPECT_EQ(record.ReleaseTextFile(), u"");
  EXPECT_EQ(record.BitsFile(), u"");
  EXPECT_EQ(ReadFpgaReleaseText(FolderOf(tree), record), u"");
  AddInsTree::Write(tree.Fpga() / "empty.ver", "");
  EXPECT_FALSE(ReadFpgaVersionFile(FolderOf(tree), u"empty.ver", record));
  EXPECT_FALSE(ReadFpgaVersionFile(FolderOf(tree), u"missing.ver", record));
}

TEST(FpgaVersionFile, FilesNamedOutsideTheFolderAreNotOffered) {
  AddInsTree tree;
  for (const char* bits : {"../x.hex", "/tmp/x.hex", "sub\\x.hex", "..", "C:x.hex"}) {
    AddInsTree::Write(tree.Fpga() / "a.ver",
                      std::string("V 1.01\nProbeType 2\nBoardRev 1\nrel.txt\n") + bits + "\n");
    CvxTamberFpga record;
    EXPECT_FALSE(ReadFpgaVersionFile(FolderOf(tree), u"a.ver", record)) << bits;
  }
  AddInsTree::Write(tree.Fpga() / "a.ver", "V 1.01\nProbeType 2\nBoardRev 1\n../rel.txt\nbits.hex\n");
  EXPECT_TRUE(FindFpgaVersions(FolderOf(tree), 2, 1).empty());
}

// Names that stay in the folder are offered, however odd; an empty release text line gives
// an empty text box.
TEST(FpgaVersionFile, NamesInsideTheFolderAreOffered) {
  AddInsTree tree;
  AddInsTree::Write(tree.Fpga() / "a.ver", "V 1.01\nProbeType 2\nBoardRev 1\n\na..b.hex\n");
  AddInsTree::Write(tree.Fpga() / "b.ver", "V 1.02\nProbeType 2\nBoardRev 1\n");
  const std::vector<CvxTamberFpga> versions = FindFpgaVersions(FolderOf(tree), 2, 1);
  ASSERT_EQ(versions.size(), 2u);
  EXPECT_EQ(versions[0].VersionFile(), u"b.ver");
  EXPECT_EQ(versions[0].BitsFile(), u"");
  EXPECT_EQ(versions[1].BitsFile(), u"a..b.hex");
  EXPECT_EQ(ReadFpgaReleaseText(FolderOf(tree), versions[1]), u"");
}

long PeakResidentKiB() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Files of 1 GiB (sparse: no disk) cost no more than the readers' bounds: a description with
// an endless line is not offered, a release text is cut at 1 MiB with a line that says so.
TEST(FpgaVersionFile, HugeFilesAreRefusedOrCutNeverHeld) {
  AddInsTree tree;
  AddInsTree::Write(tree.Fpga() / "huge.ver", "V 1.01\nProbeType 2\nBoardRev 1\nrel.txt\nbits.hex\n");
  AddInsTree::Write(tree.Fpga() / "rel.txt", "Release\n");
  std::filesystem::resize_file(tree.Fpga() / "rel.txt", uint64_t{1} << 30);
  AddInsTree::Write(tree.Fpga() / "endless.ver", "V 1.01 ");
  std::filesystem::resize_file(tree.Fpga() / "endless.ver", uint64_t{1} << 30);
  const long before = PeakResidentKiB();
  CvxTamberFpga record;
  EXPECT_FALSE(ReadFpgaVersionFile(FolderOf(tree), u"endless.ver", record));
  ASSERT_TRUE(ReadFpgaVersionFile(FolderOf(tree), u"huge.ver", record));
  const VxString text = ReadFpgaReleaseText(FolderOf(tree), record);
  EXPECT_LE(text.size(), kMaxReleaseTextBytes + 100);
  EXPECT_EQ(text.substr(0, 9), u"Release\r\n");
  EXPECT_TRUE(text.ends_with(u"[The release text is cut here: it is longer than 1 MiB.]\r\n"));
  // The text is 2 MiB of 16-bit characters; a few MiB more at most.
  EXPECT_LT(PeakResidentKiB() - before, 8 * 1024) << "KiB above the peak before the reads";
}

TEST(FpgaVersions, ThoseOfTheProbeNewestNameFirst) {
  AddInsTree tree;
  tree.WriteVersion("V7108_0109.ver", "V 1.09", "b9.hex");
  tree.WriteVersion("V7108_0110.ver", "V 1.10", "b10.hex");
  tree.WriteVersion("v7108_0200.ver", "V 2.00", "b2.hex");  // lower case sorts after upper case
  tree.WriteVersion("V7108_0300.ver", "V 3.00", "b3.hex", 0);
  AddInsTree::Write(tree.Fpga() / "Other.ver", "V 4.00\nProbeType 1\nBoardRev 1\nr.txt\nb.hex\n");
  AddInsTree::Write(tree.Fpga() / "NotAVersion.txt", "V 5.00\nProbeType 2\nBoardRev 1\nr.txt\nb.hex\n");
  std::vector<VxString> names;
  for (const CvxTamberFpga& record : FindFpgaVersions(FolderOf(tree), 2, 1))
    names.push_back(record.VersionFile());
  EXPECT_EQ(names, (std::vector<VxString>{u"v7108_0200.ver", u"V7108_0110.ver", u"V7108_0109.ver"}));
  EXPECT_TRUE(FindFpgaVersions(u"", 2, 1).empty());
}

TEST(FpgaReleaseText, EveryLineEndsWithCrLf) {
  AddInsTree tree;
  tree.WriteVersion("a.ver", "V 1.01", "a.hex");
  AddInsTree::Write(tree.Fpga() / "a.ver.txt", "first\nsecond\r\n");
  CvxTamberFpga record;
  ASSERT_TRUE(ReadFpgaVersionFile(FolderOf(tree), u"a.ver", record));
  EXPECT_EQ(ReadFpgaReleaseText(FolderOf(tree), record), u"first\r\nsecond\r\n");
  record.SetReleaseTextFile(u"missing.txt");
  EXPECT_EQ(ReadFpgaReleaseText(FolderOf(tree), record), u"");
}

struct RecordCase {
  const char* name;
  std::string line;
  std::vector<uint8_t> bytes;
  bool data;
};

class FpgaRecordLine : public testing::TestWithParam<RecordCase> {};

TEST_P(FpgaRecordLine, GivesTheBytesAfterTheColon) {
  EXPECT_EQ(FpgaUpdate::RecordBytes(GetParam().line), GetParam().bytes);
  EXPECT_EQ(FpgaUpdate::IsDataRecord(GetParam().line), GetParam().data);
}

const RecordCase kRecords[] = {
    {"Data", ":0100100041AE", {0x01, 0x00, 0x10, 0x00, 0x41, 0xAE}, true},
    {"ExtendedAddress", ":020000040001F9", {0x02, 0x00, 0x00, 0x04, 0x00, 0x01, 0xF9}, false},
    {"OddLastDigitIgnored", ":00000001FF0", {0x00, 0x00, 0x00, 0x01, 0xFF}, false},
    {"StopsAtAPairThatIsNotHex", ":0100G00041", {0x01, 0x00}, true},
    {"ColonOnly", ":", {}, false},
    {"TooShortForAType", ":0100", {0x01, 0x00}, false},
    {"LowerCase", ":ab", {0xAB}, false},
};

INSTANTIATE_TEST_SUITE_P(Lines, FpgaRecordLine, testing::ValuesIn(kRecords),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FpgaRecordLine, ALineLongerThanABlockIsCutOneByteBeyondTheLimit) {
  const std::string line = ":" + std::string(2 * 1000, 'A');
  EXPECT_EQ(FpgaUpdate::RecordBytes(line).size(), FpgaUpdate::kMaxRecordBytes + 1);
  EXPECT_EQ(FpgaUpdate::RecordBytes(":" + std::string(2 * 260, 'A')).size(), 260u);
}

}  // namespace
