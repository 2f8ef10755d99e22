// The FPGA update's files: the version descriptions and their record, the version text, and
// the reading of a bits file before the erase.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "model/BitsFileCheck.h"
#include "model/CvxTamberFpga.h"
#include "model/FpgaUpdate.h"
#include "platform/Files.h"
#include "tests/support/AddInsTree.h"

namespace {

using addins_test::AddInsTree;
using addins_test::HexRecord;

VxString FolderOf(const AddInsTree& tree) { return Utf8ToText(tree.Fpga().string()); }

// The loop at the end checks both ways of copying: copy is filled by assignment, constructed by
// the copy constructor. record changes in between, so copies that shared its string would read
// changed.hex instead of a.hex.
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

// The major number goes into the high byte and the minor into the low byte: 81.9 is 0x51 and 0x09.
// Both are decimal and cut to their low byte, so 257.511, which is 0x101 and 0x1FF, leaves 0x01FF,
// and -1 leaves 0xFF. Text after the minor number is ignored. Without a first word, a dot or a
// minor number the word is 0.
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

// gtest makes each row's name part of the test's name, so a new row needs a name that is unique in
// its table and has only letters, digits and underscores.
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

// Either slash is refused at the start or inside a name, and so is a drive prefix. Two dots are
// refused as the whole name or as a step of a path, while a..b.hex and three dots are ordinary
// names.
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
  // The first keyword lacks its last letter and BoardRev has no number, so both values become 255,
  // yet the file is read. The last line counts although it has no line break.
  AddInsTree::Write(tree.Fpga() / "a.ver", "V 1.01\nProbeTyp 2\nBoardRev x\nrel.txt\nbits.hex");
  CvxTamberFpga record;
  ASSERT_TRUE(ReadFpgaVersionFile(FolderOf(tree), u"a.ver", record));
  EXPECT_EQ(record.VersionFile(), u"a.ver");
  EXPECT_EQ(record.VersionText(), u"V 1.01");
  EXPECT_EQ(record.ProbeType(), 255);
  EXPECT_EQ(record.BoardRev(), 255);
  EXPECT_EQ(record.ReleaseTextFile(), u"rel.txt");
  EXPECT_EQ(record.BitsFile(), u"bits.hex");
  // The same record is filled again, so the missing lines have to overwrite rel.txt and bits.hex;
  // otherwise this version would carry the file names of the one before.
  AddInsTree::Write(tree.Fpga() / "short.ver", "V 1.02\r\nProbeType 2\r\n");
  ASSERT_TRUE(ReadFpgaVersionFile(FolderOf(tree), u"short.ver", record)) << "missing lines read as empty";
  EXPECT_EQ(record.VersionText(), u"V 1.02");
  EXPECT_EQ(record.ReleaseTextFile(), u"");
  EXPECT_EQ(record.BitsFile(), u"");
  EXPECT_EQ(ReadFpgaReleaseText(FolderOf(tree), record), u"");
  // An empty file is refused like a missing one: not even the version line is there.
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
  // The release text on the fourth line is held to the same rule. The bits file is fine here, and
  // the search still drops the whole description instead of offering it without its text.
  AddInsTree::Write(tree.Fpga() / "a.ver", "V 1.01\nProbeType 2\nBoardRev 1\n../rel.txt\nbits.hex\n");
  EXPECT_TRUE(FindFpgaVersions(FolderOf(tree), 2, 1).empty());
}

// Names that stay in the folder are offered, however odd; an empty release text line gives
// an empty text box.
TEST(FpgaVersionFile, NamesInsideTheFolderAreOffered) {
  AddInsTree tree;
  AddInsTree::Write(tree.Fpga() / "a.ver", "V 1.01\nProbeType 2\nBoardRev 1\n\na..b.hex\n");
  // This description ends after its third line, so its file names are empty. It comes first in the
  // result because b.ver sorts above a.ver in descending order.
  AddInsTree::Write(tree.Fpga() / "b.ver", "V 1.02\nProbeType 2\nBoardRev 1\n");
  const std::vector<CvxTamberFpga> versions = FindFpgaVersions(FolderOf(tree), 2, 1);
  ASSERT_EQ(versions.size(), 2u);
  EXPECT_EQ(versions[0].VersionFile(), u"b.ver");
  EXPECT_EQ(versions[0].BitsFile(), u"");
  EXPECT_EQ(versions[1].BitsFile(), u"a..b.hex");
  EXPECT_EQ(ReadFpgaReleaseText(FolderOf(tree), versions[1]), u"");
}

// ru_maxrss is the peak of the process so far, in KiB on Linux, and does not fall when memory is
// freed. The difference of two readings is how far the calls between them raised it, even if their
// buffers are gone by then.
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
  // Growing the file fills it with zero bytes, so the first line is followed by a single line of
  // nearly 1 GiB without a break.
  std::filesystem::resize_file(tree.Fpga() / "rel.txt", uint64_t{1} << 30);
  AddInsTree::Write(tree.Fpga() / "endless.ver", "V 1.01 ");
  std::filesystem::resize_file(tree.Fpga() / "endless.ver", uint64_t{1} << 30);
  const long before = PeakResidentKiB();
  CvxTamberFpga record;
  EXPECT_FALSE(ReadFpgaVersionFile(FolderOf(tree), u"endless.ver", record));
  ASSERT_TRUE(ReadFpgaVersionFile(FolderOf(tree), u"huge.ver", record));
  const VxString text = ReadFpgaReleaseText(FolderOf(tree), record);
  // The 100 characters above the bound leave room for the closing notice and for the CR added to a
  // line end.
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
  // Names are ordered by character code, not by version: v is 0x76 and V is 0x56, so v7108_0200
  // leads, and then 0110 comes before 0109.
  EXPECT_EQ(names, (std::vector<VxString>{u"v7108_0200.ver", u"V7108_0110.ver", u"V7108_0109.ver"}));
  EXPECT_TRUE(FindFpgaVersions(u"", 2, 1).empty());
}

TEST(FpgaReleaseText, EveryLineEndsWithCrLf) {
  AddInsTree tree;
  tree.WriteVersion("a.ver", "V 1.01", "a.hex");
  // The description written above names this file as its release text. One line ends with LF and
  // one with CR LF: the reader adds the missing CR and must not double the one that is there.
  AddInsTree::Write(tree.Fpga() / "a.ver.txt", "first\nsecond\r\n");
  CvxTamberFpga record;
  ASSERT_TRUE(ReadFpgaVersionFile(FolderOf(tree), u"a.ver", record));
  EXPECT_EQ(ReadFpgaReleaseText(FolderOf(tree), record), u"first\r\nsecond\r\n");
  record.SetReleaseTextFile(u"missing.txt");
  EXPECT_EQ(ReadFpgaReleaseText(FolderOf(tree), record), u"");
}

// A bits file read as the update reads it before the erase: the records it would send, or
// the first bad line and why.
struct BitsCase {
  const char* name;
  std::string bits;
  uint64_t badLine;        // 0: the file is taken
  const char16_t* reason;  // for a refused file
};

// HexRecord gives a record without a line end, so the helpers add CR LF and each call makes
// exactly one line. The line numbers expected in the table rest on that.
std::string Data(uint16_t address, std::vector<uint8_t> data) { return HexRecord(0, address, data) + "\r\n"; }
// Makes an extended linear address record: the upper half of a 32-bit address, high byte first.
// Linear(1) holds 00 01, and data at offset 0 after it lies at 0x10000.
std::string Linear(uint16_t upper) {
  const uint8_t word[] = {static_cast<uint8_t>(upper >> 8), static_cast<uint8_t>(upper)};
  return HexRecord(4, 0, word) + "\r\n";
}
std::string Record(uint8_t type, std::vector<uint8_t> data) { return HexRecord(type, 0, data) + "\r\n"; }
// Has to stand above kBitsFiles: both are built at start-up in the order of their definitions, and
// the table's rows are put together from this string.
const std::string kEnd = HexRecord(1, 0, {}) + "\r\n";

class BitsFileReading : public testing::TestWithParam<BitsCase> {};

TEST_P(BitsFileReading, TakesAWholeImageAndNamesTheFirstBadLineOfAnyOther) {
  AddInsTree tree;
  AddInsTree::Write(tree.Fpga() / "bits.hex", GetParam().bits);
  platform::TextFileReader file(kMaxBitsLineBytes);
  ASSERT_TRUE(file.Open(Utf8ToText((tree.Fpga() / "bits.hex").string())));
  CheckedBits bits;
  BitsFileFault fault;
  const bool taken = ReadBitsFile(file, bits, fault);
  if (GetParam().badLine == 0) {
    EXPECT_TRUE(taken) << "refused at line " << fault.line << ": " << TextToUtf8(fault.reason);
    EXPECT_GT(bits.RecordCount(), 0u);
    return;
  }
  ASSERT_FALSE(taken);
  EXPECT_EQ(bits.RecordCount(), 0u) << "nothing of a refused file is kept";
  EXPECT_EQ(fault.where, BitsFileFault::Where::Line);
  EXPECT_EQ(fault.line, GetParam().badLine);
  // The expected reason is a plain pointer. With a VxString on the other side the characters are
  // compared, not the addresses.
  EXPECT_EQ(VxString(fault.reason), GetParam().reason);
}

// Blanks, a tab, a byte order mark or a word before a record make a bad line, while a comment may
// hold a colon. After a word the digits decide: key:123456789 has nine and is a comment,
// x:00000001FF has the ten of the shortest record and is refused. An indented colon is refused
// even with nothing after it.
constexpr const char16_t* kNotAtStart = u"the record does not begin its line";
// The type is judged as a whole byte: 62 and F0 are refused although each has a digit that would
// be a valid type by itself.
constexpr const char16_t* kType = u"the record's type is not one of 00 to 05";
constexpr const char16_t* kDiffers = u"the record's data differs from an earlier record at the same address";

const BitsCase kBitsFiles[] = {
    {"ThreeDataRecords", addins_test::BitsFile(3), 0, nullptr},
    {"ARecordOf255DataBytes", Data(0, std::vector<uint8_t>(255, 0x5A)) + kEnd, 0, nullptr},
    {"OverlapThatAgrees", Data(0x10, {1, 2, 3, 4}) + Data(0x12, {3, 4, 5}) + kEnd, 0, nullptr},
    {"SameOffsetUnderTwoLinearBases", Linear(0) + Data(0, {1}) + Linear(1) + Data(0, {2}) + kEnd, 0, nullptr},
    {"TheLinearBaseIsTheUpperSixteenBits", Linear(0) + Data(0x1000, {1}) + Linear(1) + Data(0, {2}) + kEnd, 0,
     nullptr},
    // A record runs on across 64 KiB, as the probe's flash takes it.
    {"ARecordAcross64KiBMeetsTheNextBase",
     Linear(0) + Data(0xFFF8, std::vector<uint8_t>(16, 1)) + Linear(1) + Data(0, {2}) + kEnd, 4, kDiffers},
    {"SegmentBaseSeparatesTheSameOffset", Data(0, {1}) + Record(2, {0x10, 0x00}) + Data(0, {2}) + kEnd, 0,
     nullptr},
    {"StartAddressRecordsOfFourBytes",
     Record(3, {0, 0, 1, 2}) + Record(5, {0, 0, 1, 2}) + Data(0, {1}) + kEnd, 0, nullptr},
    {"ZeroCountDataBesideData", Data(0, {}) + Data(0, {7}) + kEnd, 0, nullptr},
    {"CommentsWithColons", "# built 12:30\r\nVersion: 1.0\r\nkey:value\r\n" + Data(0, {1}) + kEnd, 0,
     nullptr},
    {"BlanksBeforeTheColon", Data(0, {1}) + "  " + Data(0x20, {0x11, 0x22}) + kEnd, 2, kNotAtStart},
    {"ATabBeforeTheColon", "\t" + Data(0, {1}) + kEnd, 1, kNotAtStart},
    {"AnIndentedColonAlone", Data(0, {1}) + "   :\r\n" + kEnd, 2, kNotAtStart},
    {"AByteOrderMarkBeforeTheFirstRecord", "\xEF\xBB\xBF" + Linear(0) + Data(0, {1}) + kEnd, 1, kNotAtStart},
    {"AWordBeforeARecord", Data(0, {1}) + "x" + Data(1, {2}) + kEnd, 2, kNotAtStart},
    {"AWordBeforeTheShortestRecord", Data(0, {1}) + "x" + kEnd + kEnd, 2, kNotAtStart},
    {"NineDigitsAfterAColonAreAComment", Data(0, {1}) + "key:123456789\r\n" + kEnd, 0, nullptr},
    {"Type06", Data(0, {1}) + Record(6, {}) + kEnd, 2, kType},
    {"Type62", Data(0, {1}) + Record(0x62, {}) + kEnd, 2, kType},
    {"TypeF0", Record(0xF0, {1, 2}) + Data(0, {1}) + kEnd, 1, kType},
    {"AnEndRecordWithData", Data(0, {1}) + Record(1, {0x55}), 2, u"the end-of-file record holds data"},
    {"SegmentAddressOfOneByte", Record(2, {1}) + Data(0, {1}) + kEnd, 1,
     u"the extended segment address record does not hold two bytes"},
    {"LinearAddressOfThreeBytes", Record(4, {0, 0, 1}) + Data(0, {1}) + kEnd, 1,
     u"the extended linear address record does not hold two bytes"},
    {"LinearAddressOfNoBytes", Record(4, {}) + Data(0, {1}) + kEnd, 1,
     u"the extended linear address record does not hold two bytes"},
    {"StartSegmentOfTwoBytes", Record(3, {0, 1}) + Data(0, {1}) + kEnd, 1,
     u"the start segment address record does not hold four bytes"},
    {"StartLinearOfFiveBytes", Record(5, {0, 0, 0, 1, 2}) + Data(0, {1}) + kEnd, 1,
     u"the start linear address record does not hold four bytes"},
    {"OverlapThatDisagrees", Data(0x10, {1, 2, 3, 4}) + Data(0x12, {3, 9}) + kEnd, 2, kDiffers},
    {"TheLaterLineIsNamedWhereItLiesBelow",
     Data(0x20, {1, 2}) + Data(0x11, std::vector<uint8_t>(16, 0)) + kEnd, 2, kDiffers},
    {"TheFirstOfTwoDisagreementsInFileOrder",
     Data(0x40, {1}) + Data(0x10, {1}) + Data(0x40, {2}) + Data(0x10, {2}) + kEnd, 3, kDiffers},
    {"ALaterLineDisagreesWithTheFirstNotTheSecond",
     Data(0x10, {1}) + Data(0x10, {1}) + Data(0x10, {2}) + kEnd, 3, kDiffers},
    {"AnEarlierByteLaterInTheAddressOrder",
     Data(0x10, {5}) + Data(0x08, std::vector<uint8_t>(16, 5)) + Data(0x0F, {6, 5}) + kEnd, 3, kDiffers},
    {"AnEarlierLineAtAHigherStart", Data(0x11, {7}) + Data(0x10, {0, 8}) + kEnd, 2, kDiffers},
    {"TheSameBaseAgain",
     Linear(1) + Data(0, {1}) + Linear(0) + Data(0, {2}) + Linear(1) + Data(0, {3}) + kEnd, 6, kDiffers},
    {"ADisagreementBeforeABadLine", Data(0, {1}) + Data(0, {2}) + ":0100000001FF\r\n" + kEnd, 2, kDiffers},
    {"ABadLineBeforeADisagreement", Data(0, {1}) + ":0100000001FF\r\n" + Data(0, {2}) + kEnd, 2,
     u"the record's checksum is wrong"},
    {"AnOddLastDigit", Data(0, {1}) + ":00000001FF0\r\n", 2,
     u"the record is not pairs of hexadecimal digits"},
    {"ALongCommentLine", Data(0, {1}) + "# " + std::string(4095, 'c') + "\r\n" + kEnd, 2,
     u"the line is longer than 4096 characters"},
    {"ACommentLineAtTheBound", Data(0, {1}) + "# " + std::string(4094, 'c') + "\r\n" + kEnd, 0, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Files, BitsFileReading, testing::ValuesIn(kBitsFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Data records of byte count 0 put nothing into the flash: a file of only those is no image.
TEST(BitsFileReading, AFileWhoseDataRecordsAreAllEmptyIsRefused) {
  AddInsTree tree;
  AddInsTree::Write(tree.Fpga() / "bits.hex", Linear(0) + Data(0, {}) + Data(0x10, {}) + kEnd);
  platform::TextFileReader file(kMaxBitsLineBytes);
  ASSERT_TRUE(file.Open(Utf8ToText((tree.Fpga() / "bits.hex").string())));
  CheckedBits bits;
  BitsFileFault fault;
  EXPECT_FALSE(ReadBitsFile(file, bits, fault));
  // No single line is at fault, so the fault is placed at the end of the file and its line number
  // is not looked at.
  EXPECT_EQ(fault.where, BitsFileFault::Where::End);
  EXPECT_EQ(VxString(fault.reason), u"the file holds no data record");
}

// What the passes replay: every record in file order with its line, the line count and the
// progress position after every 20th line, comments counted.
TEST(BitsFileReading, KeepsTheRecordsWithTheirLinesAndTheStatusPositions) {
  AddInsTree tree;
  std::string text;
  for (int line = 0; line < 19; ++line) text += "# " + std::to_string(line) + "\r\n";
  text += Data(0, {1, 2}) + Data(2, {3}) + kEnd;
  AddInsTree::Write(tree.Fpga() / "bits.hex", text);
  platform::TextFileReader file(kMaxBitsLineBytes);
  ASSERT_TRUE(file.Open(Utf8ToText((tree.Fpga() / "bits.hex").string())));
  CheckedBits bits;
  BitsFileFault fault;
  ASSERT_TRUE(ReadBitsFile(file, bits, fault));
  ASSERT_EQ(bits.RecordCount(), 3u);
  EXPECT_EQ(bits.RecordLine(0), 20u);
  EXPECT_EQ(bits.RecordLine(2), 22u);
  EXPECT_EQ(bits.LineCount(), 22u);
  const std::span<const uint8_t> first = bits.Record(0);
  // The record as bytes without its colon: count 2, address 00 00, type 0, data 1 and 2, checksum.
  // The bytes before the checksum add up to 5, and 0x100 - 5 is 0xFB. The span goes into a vector
  // because std::span has no comparison.
  EXPECT_EQ(std::vector<uint8_t>(first.begin(), first.end()), (std::vector<uint8_t>{2, 0, 0, 0, 1, 2, 0xFB}));
  EXPECT_TRUE(bits.IsDataRecord(1));
  EXPECT_FALSE(bits.IsDataRecord(2));
  EXPECT_EQ(bits.StatusPosition(0), text.substr(0, text.find(Data(2, {3}))).size()) << "20 lines, CR LF each";
  EXPECT_EQ(bits.Length(), text.size());
}

// The bound is the file's length: one byte over 64 MiB is refused before anything is read
// (sparse files: no disk).
TEST(BitsFileReading, AFileOver64MiBIsRefusedUnread) {
  AddInsTree tree;
  // Zero bytes hold no line break, so a file of exactly the permitted size passes the length check
  // and then fails on its first line. That reason shows that reading had begun; with one byte more
  // the size has to be the reason instead.
  for (const auto& [size, reason] : {std::pair{kMaxBitsFileBytes, u"the line is longer than 4096 characters"},
                                     std::pair{kMaxBitsFileBytes + 1, u"the file is larger than 64 MiB"}}) {
    AddInsTree::Write(tree.Fpga() / "bits.hex", "");
    std::filesystem::resize_file(tree.Fpga() / "bits.hex", size);
    platform::TextFileReader file(kMaxBitsLineBytes);
    ASSERT_TRUE(file.Open(Utf8ToText((tree.Fpga() / "bits.hex").string())));
    CheckedBits bits;
    BitsFileFault fault;
    EXPECT_FALSE(ReadBitsFile(file, bits, fault));
    EXPECT_EQ(VxString(fault.reason), reason) << size;
  }
}

}  // namespace
