// The FPGA folder's readers at their exact bounds: the largest value each bound allows is
// read whole, one more is refused or cut.
#include <gtest/gtest.h>

#include <string>

#include "model/CvxTamberFpga.h"
#include "tests/support/AddInsTree.h"

namespace {

using addins_test::AddInsTree;

VxString FolderOf(const AddInsTree& tree) { return Utf8ToText(tree.Fpga().string()); }

// A description whose first line (the version text) has this many characters.
std::string DescriptionWithVersionLine(size_t characters, const char* lineEnd) {
  return std::string(characters, 'V') + lineEnd + "ProbeType 2" + lineEnd + "BoardRev 1" + lineEnd +
         "rel.txt" + lineEnd + "bits.hex" + lineEnd;
}

struct DescriptionCase {
  const char* name;
  size_t versionLine;
  const char* lineEnd;
  bool offered;
};

// A description line holds at most 1024 characters, its line end apart.
constexpr DescriptionCase kDescriptions[] = {
    {"AtTheBoundWithLf", 1024, "\n", true},
    {"AtTheBoundWithCrLf", 1024, "\r\n", true},
    {"OneMoreWithLf", 1025, "\n", false},
    {"OneMoreWithCrLf", 1025, "\r\n", false},
};

class DescriptionLineBound : public testing::TestWithParam<DescriptionCase> {};

TEST_P(DescriptionLineBound, IsReadWholeOrTheFileIsNotOffered) {
  const DescriptionCase& row = GetParam();
  AddInsTree tree;
  AddInsTree::Write(tree.Fpga() / "a.ver", DescriptionWithVersionLine(row.versionLine, row.lineEnd));
  CvxTamberFpga record;
  EXPECT_EQ(ReadFpgaVersionFile(FolderOf(tree), u"a.ver", record), row.offered);
  if (!row.offered) return;
  EXPECT_EQ(record.VersionText(), VxString(row.versionLine, u'V'));
  EXPECT_EQ(record.BitsFile(), u"bits.hex");
}

INSTANTIATE_TEST_SUITE_P(Lines, DescriptionLineBound, testing::ValuesIn(kDescriptions),
                         [](const auto& info) { return std::string(info.param.name); });

// The last line of a description at the bound, ending in a CR at the end of the file.
TEST(DescriptionLineBound, ALastLineAtTheBoundEndingInCrIsWhole) {
  AddInsTree tree;
  AddInsTree::Write(tree.Fpga() / "a.ver",
                    "V 1.07\r\nProbeType 2\r\nBoardRev 1\r\nrel.txt\r\n" + std::string(1024, 'b') + "\r");
  CvxTamberFpga record;
  ASSERT_TRUE(ReadFpgaVersionFile(FolderOf(tree), u"a.ver", record));
  EXPECT_EQ(record.BitsFile(), VxString(1024, u'b'));
}

constexpr char16_t kCutLine[] = u"[The release text is cut here: it is longer than 1 MiB.]\r\n";

// A release text of lines of this length with this line end, `bytes` long in all (the
// last line shorter where the length asks for it).
std::string ReleaseText(size_t bytes, const std::string& lineEnd, size_t lineLength) {
  std::string text;
  text.reserve(bytes);
  while (text.size() < bytes) {
    const size_t room = bytes - text.size();
    const size_t length =
        room >= lineLength + lineEnd.size() ? lineLength : room - std::min(room, lineEnd.size());
    text.append(length, 'r');
    text += room > length ? lineEnd.substr(0, room - length) : "";
  }
  return text;
}

// The text as the page shows it: every line followed by CR LF.
VxString Shown(const std::string& text) {
  VxString shown;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t stop = end;
    if (stop > start && text[stop - 1] == '\r') --stop;
    shown += VxString(stop - start, u'r') + u"\r\n";
    start = end + 1;
  }
  return shown;
}

struct ReleaseCase {
  const char* name;
  size_t bytes;
  const char* lineEnd;
  bool cut;
};

constexpr size_t kMiB = size_t{1} << 20;

const ReleaseCase kReleaseTexts[] = {
    {"ExactlyOneMiBWithCrLf", kMiB, "\r\n", false},
    {"ExactlyOneMiBWithLf", kMiB, "\n", false},
    {"OneByteMoreWithCrLf", kMiB + 1, "\r\n", true},
    {"OneByteMoreWithLf", kMiB + 1, "\n", true},
};

class ReleaseTextBound : public testing::TestWithParam<ReleaseCase> {};

TEST_P(ReleaseTextBound, IsShownWholeUpToOneMiBAndCutWithItsLineBeyond) {
  const ReleaseCase& row = GetParam();
  AddInsTree tree;
  const std::string text = ReleaseText(row.bytes, row.lineEnd, 1000);
  ASSERT_EQ(text.size(), row.bytes);
  AddInsTree::Write(tree.Fpga() / "rel.txt", text);
  CvxTamberFpga record;
  record.SetReleaseTextFile(u"rel.txt");
  const VxString shown = ReadFpgaReleaseText(FolderOf(tree), record);
  const VxString tail = shown.substr(shown.size() - std::min<size_t>(shown.size(), 80));
  if (!row.cut) {
    EXPECT_TRUE(shown == Shown(text)) << shown.size() << " characters, ending in " << TextToUtf8(tail);
    return;
  }
  ASSERT_TRUE(shown.ends_with(kCutLine)) << TextToUtf8(tail);
  const VxString before = shown.substr(0, shown.size() - std::char_traits<char16_t>::length(kCutLine));
  EXPECT_TRUE(before.empty() || before.ends_with(u"\r\n")) << "the cut comes after a whole line";
  EXPECT_TRUE(Shown(text).starts_with(before)) << "what is shown is the file's start";
  EXPECT_GT(before.size(), kMiB - 2100) << "no more than the last line or two is left out";
}

INSTANTIATE_TEST_SUITE_P(Texts, ReleaseTextBound, testing::ValuesIn(kReleaseTexts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
