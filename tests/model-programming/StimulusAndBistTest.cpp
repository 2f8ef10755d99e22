// Stimulus data loading and the built-in self test counters against the simulated probe.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "model/LaneTables.h"
#include "model/NumberText.h"
#include "platform/TextNumbers.h"
#include "tests/support/AddInsTree.h"
#include "tests/support/ProbeBench.h"
#include "tests/support/RegisterSequence.h"

namespace bench {
namespace {

using addins_test::AddInsTree;

// Lane mode numbers as SetLaneMode takes them. Mode 7 mixes two widths: groups W and Y use four
// lanes, X and Z one.
constexpr uint32_t kX1 = 0, kX2 = 1, kX4 = 2, kX1AndX4 = 7;

// The newline follows each copy, so the result has exactly as many complete lines, and so symbols
// per lane, as times says.
std::string Repeat(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line + "\n";
  return text;
}

// An online probe on module 11 (group W); stimulus files in a test install.
class Stimulus : public testing::Test {
 protected:
  Stimulus() {
    bench_.probe.CableModule(11, 0);
    bench_.model.AttachOnline({{11, 0}}, 1);
  }

  // Group W with the given lane mode, its logical lanes fed by these physical lanes, and
  // its stimulus file holding text.
  void Use(uint32_t laneMode, const std::vector<uint32_t>& lanes, const std::string& text) {
    // A failed ASSERT leaves only this helper, not the test that called it; gtest marks the test
    // as failed, but its remaining lines still run.
    ASSERT_TRUE(setup_.SetLaneMode(laneMode));
    for (size_t k = 0; k < lanes.size(); ++k) setup_.SetMuxValue(0, static_cast<int32_t>(k), lanes[k]);
    const auto path = tree_.Stimulus() / "w.txt";
    AddInsTree::Write(path, text);
    setup_.SetStimulusFile(0, Utf8ToText(path.string()));
    // Cleared last, so the counts of a test start after the preparation; a second Use in the same
    // test starts them again.
    probe_.log().Clear();
  }
  std::vector<uint8_t> Memory(int lane) const { return probe_.StimulusMemory(lane); }
  // Writes into a register since the last Use.
  size_t Writes(uint8_t reg) const {
    size_t count = 0;
    for (const auto& access : probe_.log().Accesses())
      count += access.direction == sim::Direction::Write && access.reg == reg;
    return count;
  }

  // Declared before bench_, so the folders exist before the model is built and are removed only
  // after it is gone. bench_ in turn must precede the references bound to its parts.
  AddInsTree tree_;
  Bench bench_;
  BenchModel& model_ = bench_.model;
  CvxTamberSetup& setup_ = bench_.setup;
  sim::SimProbe& probe_ = bench_.probe;
};

TEST_F(Stimulus, ControlNamesAndHexValuesAfterCommentAndEmptyLines) {
  // Column k feeds logical lane k: COM goes to physical lane 2 and 4A to lane 5. The comment, the
  // empty line and the line of blanks yield no symbol, so one symbol remains and the last index is
  // 0.
  Use(kX2, {2, 5}, "# two lanes\n\n   \nCOM 4A\n");
  ASSERT_TRUE(model_.LoadStimulus());
  // A symbol takes two bytes, its code and then a flag that is 1 for a control name and 0 for a
  // plain value.
  EXPECT_EQ(Memory(2), (std::vector<uint8_t>{0xBC, 1}));
  EXPECT_EQ(Memory(5), (std::vector<uint8_t>{0x4A, 0}));
  EXPECT_EQ(probe_.StimulusLastIndex(2), 0);
  // Lane select (verified), data, last index; all through the primary module.
  EXPECT_EQ(Lines(probe_.log().Accesses()), Sequence(11)
                                                .VW8(115, 1 << LaneBitPosition(2))
                                                .Block(11, 149, {0xBC, 1})
                                                .W16(151, 0)
                                                .VW8(115, 1 << LaneBitPosition(5))
                                                .Block(11, 149, {0x4A, 0})
                                                .W16(151, 0)
                                                .Lines());
}

// A file that loads: what each lane's memory holds afterwards, and no message.
struct LoadedFileCase {
  const char* name;
  uint32_t laneMode;
  std::vector<uint32_t> lanes;
  std::string text;
  std::vector<std::vector<uint8_t>> memories;  // of the lanes above, in their order
};

class LoadedStimulusFile : public Stimulus, public testing::WithParamInterface<LoadedFileCase> {};

TEST_P(LoadedStimulusFile, FillsEveryLaneAndSaysNothing) {
  const LoadedFileCase& c = GetParam();
  Use(c.laneMode, c.lanes, c.text);
  EXPECT_TRUE(model_.LoadStimulus());
  EXPECT_TRUE(bench_.connection.messages.empty());
  for (size_t k = 0; k < c.lanes.size(); ++k) {
    EXPECT_EQ(Memory(static_cast<int>(c.lanes[k])), c.memories[k]) << "lane " << c.lanes[k];
    EXPECT_EQ(probe_.StimulusLastIndex(static_cast<int>(c.lanes[k])), c.memories[k].size() / 2 - 1);
  }
}

std::vector<uint8_t> Repeated(std::vector<uint8_t> symbol, int times) {
  std::vector<uint8_t> image;
  for (int i = 0; i < times; ++i) image.insert(image.end(), symbol.begin(), symbol.end());
  return image;
}

// Bytes of every value but the line end, 256 a line: no token reads as a name or as more
// than its first hexadecimal digits, and nothing is read out of bounds.
std::string BinaryLines() {
  std::string binary;
  for (int i = 0; i < 5000; ++i) binary += static_cast<char>((i * 37) % 256);
  return binary;
}

std::vector<uint8_t> BinaryImage() {
  std::vector<uint8_t> image;
  const std::string lines = BinaryLines();
  std::string_view text = lines;
  while (!text.empty()) {
    const std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(text.size(), line.size() + 1));
    const size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) continue;
    const int digit = HexDigitValue(static_cast<unsigned char>(line[start]));
    const int second =
        start + 1 < line.size() ? HexDigitValue(static_cast<unsigned char>(line[start + 1])) : -1;
    image.push_back(static_cast<uint8_t>(digit < 0 ? 0 : second < 0 ? digit : digit << 4 | second));
    image.push_back(0);
  }
  return image;
}

const LoadedFileCase kLoadedFiles[] = {
    // Names compare case and all: "sdp" is no name, and no hexadecimal either.
    {"InfiniBandNamesAndTheirCodes",
     kX4,
     {0, 1, 2, 3},
     "SDP EGP EBP SLP\nsdp SKP 1ff 0x1F\n",
     {{0xFB, 1, 0, 0}, {0xFD, 1, 0x1C, 1}, {0xFE, 1, 0xFF, 0}, {0x5C, 1, 0x1F, 0}}},
    {"HexWithEitherPrefix", kX4, {0, 1, 2, 3}, "0x4a 0X4B 0X 0xG1\n", {{0x4A, 0}, {0x4B, 0}, {0, 0}, {0, 0}}},
    {"PhyIsTheLaneCodeOfThePhysicalLane", kX1, {5}, "PHY\n", {{10, 0}}},
    {"TwoThousandFortyEightSymbolsFit", kX1, {4}, Repeat("COM", 2048), {Repeated({0xBC, 1}, 2048)}},
    {"BinaryLinesAreReadSafely", kX1, {3}, BinaryLines(), {BinaryImage()}},
};

INSTANTIATE_TEST_SUITE_P(Files, LoadedStimulusFile, testing::ValuesIn(kLoadedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stimulus, AnImageOf600BytesGoesOutAs256And256And88) {
  // 300 symbols of two bytes make 600 bytes, sent as 256 + 256 + 88. Lane 9 takes its data through
  // register 148 and its last index through 150, where lanes 2 and 5 above used 149 and 151.
  Use(kX1, {9}, Repeat("IDL", 300));
  ASSERT_TRUE(model_.LoadStimulus());
  std::vector<size_t> blocks;
  for (const auto& access : probe_.log().Accesses())
    if (access.reg == 148) blocks.push_back(access.data.size());
  EXPECT_EQ(blocks, (std::vector<size_t>{256, 256, 88}));
  EXPECT_EQ(probe_.StoredValue(150), 299u);
  EXPECT_EQ(probe_.StimulusLastIndex(9), 299);
  EXPECT_EQ(Memory(9).size(), 600u);
}

// A file that cannot be loaded is refused whole before any of its lanes is selected, with
// one message naming the file, its first bad line and why; the setup goes on.
struct RefusedFileCase {
  const char* name;
  uint32_t laneMode;
  std::vector<uint32_t> lanes;
  std::string text;
  std::string why;  // the message's end
};

class RefusedStimulusFile : public Stimulus, public testing::WithParamInterface<RefusedFileCase> {};

TEST_P(RefusedStimulusFile, IsNamedWithItsLineAndTouchesNoLane) {
  const RefusedFileCase& c = GetParam();
  Use(c.laneMode, c.lanes, c.text);
  EXPECT_TRUE(model_.LoadStimulus());
  ASSERT_EQ(bench_.connection.messages.size(), 1u);
  EXPECT_EQ(bench_.connection.messages[0].severity, 1);
  EXPECT_EQ(TextToUtf8(bench_.connection.messages[0].text),
            "Unable to load the stimulus data file at:\n\n  " + (tree_.Stimulus() / "w.txt").string() +
                "\n\n" + c.why);
  EXPECT_EQ(probe_.log().Count(), 0u);
  EXPECT_TRUE(model_.Online());
}

std::string WideLine(int tokens) {
  std::string line;
  for (int i = 0; i < tokens; ++i) line += "4A ";
  return line;
}

const RefusedFileCase kRefusedFiles[] = {
    {"TooFewColumns",
     kX4,
     {0, 1, 2, 3},
     "COM COM COM COM\n# fine\nCOM COM\n",
     "Line 3: the line has 2 symbols, the group loads 4 lanes.\n"},
    {"OneSymbolTooMany",
     kX1,
     {4},
     "# 2049\n" + Repeat("COM", 2049),
     "Line 2050: more than 2048 symbol lines (a lane holds at most 2048 symbols).\n"},
    {"TooFewColumnsBeforeTooMany",
     kX2,
     {4, 5},
     "COM\n" + Repeat("COM COM", 2049),
     "Line 1: the line has 1 symbols, the group loads 2 lanes.\n"},
    {"LineLongerThanTheBound",
     kX4,
     {0, 1, 2, 3},
     "COM COM COM COM\n" + WideLine(2000) + "\n",
     "Line 2: the line is longer than 4096 characters.\n"},
    {"SymbolsAfterLongBlanks",
     kX1,
     {0},
     "COM\n" + std::string(5000, ' ') + "COM\n",
     "Line 2: the line is longer than 4096 characters.\n"},
    {"Empty", kX1, {0}, "", "The file holds no symbol line.\n"},
    {"CommentsOnly",
     kX1,
     {0},
     "# nothing\n\n   \n# " + std::string(10000, '#') + "\n",
     "The file holds no symbol line.\n"},
    {"BinaryWithoutLineEnds",
     kX1,
     {0},
     std::string(5000, '\x01'),
     "Line 1: the line is longer than 4096 characters.\n"},
};

INSTANTIATE_TEST_SUITE_P(Files, RefusedStimulusFile, testing::ValuesIn(kRefusedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Lines may hold more symbols than the group has lanes, and a long comment line is skipped.
TEST_F(Stimulus, ExtraColumnsAndLongCommentsAreNoFault) {
  Use(kX1, {3},
      "# " + std::string(9000, 'c') + "\n" + std::string(5000, ' ') + "# late\n" + std::string(9000, ' ') +
          "\nCOM 4A 4A 4A\n");
  ASSERT_TRUE(model_.LoadStimulus());
  EXPECT_EQ(Memory(3), (std::vector<uint8_t>{0xBC, 1}));
  EXPECT_TRUE(bench_.connection.messages.empty());
}

// A logical lane fed by no physical lane (16 or more) ends the group: the lanes after it
// get no lane select, no data and no last index, and need no column in the file.
TEST_F(Stimulus, ALaneWithoutAPhysicalLaneEndsTheGroup) {
  Use(kX4, {6, 16, 2, 3}, "COM\nSKP\n");
  ASSERT_TRUE(model_.LoadStimulus());
  EXPECT_EQ(
      Lines(probe_.log().Accesses()),
      Sequence(11).VW8(115, 1 << LaneBitPosition(6)).Block(11, 149, {0xBC, 1, 0x1C, 1}).W16(151, 1).Lines());
  EXPECT_TRUE(bench_.connection.messages.empty());
}

// An endless file (1 GiB, sparse: no disk) is refused at its first line in the reader's
// bound, never held.
TEST_F(Stimulus, AnEndlessFileIsRefusedWithoutBeingHeld) {
  Use(kX1, {0}, "COM");
  std::filesystem::resize_file(tree_.Stimulus() / "w.txt", uint64_t{1} << 30);
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const long before = usage.ru_maxrss;
  EXPECT_TRUE(model_.LoadStimulus());
  ::getrusage(RUSAGE_SELF, &usage);
  EXPECT_LT(usage.ru_maxrss - before, 4 * 1024) << "KiB above the peak before the load";
  ASSERT_EQ(bench_.connection.messages.size(), 1u);
  EXPECT_TRUE(TextToUtf8(bench_.connection.messages[0].text)
                  .ends_with("Line 1: the line is longer than 4096 characters.\n"));
}

// A missing file is said, named in the system's form, and the loading stops with success.
struct MissingFileCase {
  const char* name;
  const char16_t* path;
  std::string shown;
};

class MissingStimulusFile : public Stimulus, public testing::WithParamInterface<MissingFileCase> {};

TEST_P(MissingStimulusFile, IsShownAndTheLoadingStopsWithSuccess) {
  Use(kX1, {0}, "COM\n");
  setup_.SetStimulusFile(0, GetParam().path);
  EXPECT_TRUE(model_.LoadStimulus());
  ASSERT_EQ(bench_.connection.messages.size(), 1u);
  EXPECT_EQ(bench_.connection.messages[0].severity, 1);
  EXPECT_EQ(TextToUtf8(bench_.connection.messages[0].text),
            "Unable to open the stimulus data file at:\n\n  " + GetParam().shown + "\n");
  EXPECT_EQ(probe_.log().Count(), 0u);
}

const MissingFileCase kMissingFiles[] = {
    {"Slashes", u"/nonexistent/stim.txt", "/nonexistent/stim.txt"},
    {"Backslashes", u"/nonexistent\\Corvane\\V7108\\Stimulus\\x1StimData.txt",
     "/nonexistent/Corvane/V7108/Stimulus/x1StimData.txt"},
};

INSTANTIATE_TEST_SUITE_P(Paths, MissingStimulusFile, testing::ValuesIn(kMissingFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stimulus, ABoardRevision0ProbeLoadsNothing) {
  Use(kX1, {0}, "COM\n");
  // Attaches again after Use, now as revision 0. The log must stay empty although the file is
  // valid, so the check of the revision comes before any access, and the skipped load still counts
  // as success.
  model_.AttachOnline({{11, 0}}, 0);
  EXPECT_TRUE(model_.LoadStimulus());
  EXPECT_EQ(probe_.log().Count(), 0u);
}

// Through the setup: StimOutMode 1 loads the data; a file that cannot be loaded is said once
// and the probe stays online (the offline message is for a probe that stopped answering).
TEST_F(Stimulus, WriteStimulusLoadsAndARefusedFileKeepsTheModelOnline) {
  Use(kX1, {0}, "COM\nSKP\n");
  setup_.SetStimOutMode(1);
  ASSERT_TRUE(model_.ApplySetup(false));
  EXPECT_EQ(Memory(0), (std::vector<uint8_t>{0xBC, 1, 0x1C, 1}));
  EXPECT_EQ(probe_.StoredValue(116), 0xFFu);
  EXPECT_EQ(probe_.StoredValue(117), 0xFFu);
  AddInsTree::Write(tree_.Stimulus() / "w.txt", Repeat("COM", 2049));
  model_.ResendSetup();
  EXPECT_TRUE(model_.Online());
  ASSERT_EQ(bench_.connection.messages.size(), 1u);
  EXPECT_EQ(bench_.connection.messages[0].severity, 1);
  EXPECT_EQ(probe_.StoredValue(116), 0xFFu) << "the setup went on";
}

// An apply reads each file once: the cable check after it loads what the apply read (and
// does not say again what the apply said), unless the file changed; every other load reads
// the file anew.
TEST_F(Stimulus, TheCableCheckLoadsWhatTheApplyRead) {
  const auto path = tree_.Stimulus() / "w.txt";
  Use(kX1, {0}, "COM\n");
  setup_.SetStimOutMode(1);
  model_.ResendSetup();
  ASSERT_EQ(Memory(0), (std::vector<uint8_t>{0xBC, 1}));
  // The same size, inode and time: only a new read can see the new symbol.
  const auto written = std::filesystem::last_write_time(path);
  std::ofstream(path, std::ios::binary | std::ios::in) << "SKP\n";
  std::filesystem::last_write_time(path, written);
  model_.CheckCable();
  EXPECT_EQ(Memory(0), (std::vector<uint8_t>{0xBC, 1}));
  model_.ResendSetup();
  EXPECT_EQ(Memory(0), (std::vector<uint8_t>{0x1C, 1}));
  // A changed file is read again by the cable check too.
  AddInsTree::Write(path, "IDL IDL\n");
  model_.CheckCable();
  EXPECT_EQ(Memory(0), (std::vector<uint8_t>{0x7C, 1}));
  // A refused file is said by the apply, not again by its cable check.
  AddInsTree::Write(path, "");
  model_.ResendSetup();
  model_.CheckCable();
  EXPECT_EQ(bench_.connection.messages.size(), 1u);
  model_.ResendSetup();
  EXPECT_EQ(bench_.connection.messages.size(), 2u) << "the next apply says it again";
  EXPECT_TRUE(model_.Online());
}

// One lane mode with the default file name expected for each group; an empty name stands for an
// empty path. The name field becomes part of the test name.
struct DefaultFileCase {
  const char* name;
  uint32_t laneMode;
  std::vector<std::string> files;  // groups W, X, Y, Z
};

class StimulusDefaults : public testing::TestWithParam<DefaultFileCase> {};

TEST_P(StimulusDefaults, FollowTheLaneModeAndGroup) {
  AddInsTree tree;
  Bench bench;
  ASSERT_TRUE(bench.setup.SetLaneMode(GetParam().laneMode));
  for (int32_t g = 0; g < 4; ++g) {
    // Three parent steps go from the stimulus folder back to the root of the install, and the rest
    // is added with backslashes as the model builds it. The path is compared as text only; no file
    // needs to exist.
    const std::string expected = GetParam().files[g].empty()
                                     ? ""
                                     : (tree.Stimulus().parent_path().parent_path().parent_path().string() +
                                        "\\Corvane\\V7108\\Stimulus\\" + GetParam().files[g]);
    EXPECT_EQ(TextToUtf8(bench.model.StimulusFilePath(g)), expected) << g;
  }
  // A file set in the setup replaces the default of its group and is returned unchanged.
  bench.setup.SetStimulusFile(1, u"C:\\own.txt");
  EXPECT_EQ(bench.model.StimulusFilePath(1), u"C:\\own.txt");
}

// Modes 0 to 5 give all groups the same file. In the two mixed modes groups W and Y take the wider
// file and X and Z the x1 file.
const DefaultFileCase kDefaultFiles[] = {
    {"x1", 0, {"x1StimData.txt", "x1StimData.txt", "x1StimData.txt", "x1StimData.txt"}},
    {"x2", 1, {"x2StimData.txt", "x2StimData.txt", "x2StimData.txt", "x2StimData.txt"}},
    {"x4", 2, {"x4StimData.txt", "x4StimData.txt", "x4StimData.txt", "x4StimData.txt"}},
    {"x8", 3, {"x8StimData.txt", "x8StimData.txt", "x8StimData.txt", "x8StimData.txt"}},
    {"x12", 4, {"x12StimData.txt", "x12StimData.txt", "x12StimData.txt", "x12StimData.txt"}},
    {"x16", 5, {"x16StimData.txt", "x16StimData.txt", "x16StimData.txt", "x16StimData.txt"}},
    {"x1AndX2", 6, {"x2StimData.txt", "x1StimData.txt", "x2StimData.txt", "x1StimData.txt"}},
    {"x1AndX4", kX1AndX4, {"x4StimData.txt", "x1StimData.txt", "x4StimData.txt", "x1StimData.txt"}},
};

// gtest accepts only letters, digits and underscores in a generated name and needs each to be
// unique, so a new row must keep to both.
INSTANTIATE_TEST_SUITE_P(LaneModes, StimulusDefaults, testing::ValuesIn(kDefaultFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StimulusFolder, IsEmptyWithoutTheAddInFolder) {
  // false builds the tree without the add-in folder. The folders are then empty texts, and the
  // file path is empty as well instead of a bare file name.
  AddInsTree tree(false);
  Bench bench;
  EXPECT_EQ(bench.model.StimulusFolder(), u"");
  EXPECT_EQ(bench.model.StimulusFilePath(0), u"");
  EXPECT_EQ(bench.model.FpgaFolder(), u"");
}

// Four groups of four lanes: the group step 1 walks W, X, Y, Z; a missing file of group X
// stops the loading there.
TEST(StimulusGroups, AMissingFileSkipsTheRemainingGroups) {
  AddInsTree tree;
  Bench bench;
  // One module for each group, 11 for W up to 14 for Z, matching the list passed to AttachOnline
  // below.
  for (int32_t g = 0; g < 4; ++g) bench.probe.CableModule(11 + g, static_cast<uint8_t>(g));
  ASSERT_TRUE(bench.setup.SetLaneMode(kX4));
  ASSERT_TRUE(bench.setup.SetPhysMode(3));
  for (int32_t g = 0; g < 4; ++g)
    for (int32_t k = 0; k < 4; ++k) bench.setup.SetMuxValue(g, k, static_cast<uint32_t>(4 * g + k));
  // No group has a file of its own yet, so all four read this default; its single line puts one
  // symbol, 2 bytes, into each of the 16 lanes.
  AddInsTree::Write(tree.Stimulus() / "x4StimData.txt", "COM COM COM COM\n");
  bench.model.AttachOnline({{11, 0}, {12, 1}, {13, 2}, {14, 3}}, 1);
  ASSERT_TRUE(bench.model.LoadStimulus());
  for (int lane = 0; lane < 16; ++lane) EXPECT_EQ(bench.probe.StimulusMemory(lane).size(), 2u) << lane;
  bench.setup.SetStimulusFile(1, u"/nonexistent/x.txt");
  for (int lane = 0; lane < 16; ++lane)
    bench.setup.SetMuxValue(lane / 4, lane % 4, static_cast<uint32_t>(lane));
  // Empties the memories filled by the first load; otherwise lanes 4 to 15 would still hold old
  // data and hide that the second load skipped them.
  bench.probe.PowerCycle();
  ASSERT_TRUE(bench.model.LoadStimulus());
  for (int lane = 0; lane < 16; ++lane)
    EXPECT_EQ(bench.probe.StimulusMemory(lane).empty(), lane >= 4) << lane;
  // One message only: Y and Z are not tried after X, although their default file is present.
  EXPECT_EQ(bench.connection.messages.size(), 1u);
}

// Four groups of four lanes on the group step 1, every lane its own physical lane.
class StimulusFourGroups : public testing::Test {
 protected:
  StimulusFourGroups() {
    for (int32_t g = 0; g < 4; ++g) bench.probe.CableModule(11 + g, static_cast<uint8_t>(g));
    EXPECT_TRUE(bench.setup.SetLaneMode(kX4));
    EXPECT_TRUE(bench.setup.SetPhysMode(3));
    for (int32_t lane = 0; lane < 16; ++lane)
      bench.setup.SetMuxValue(lane / 4, lane % 4, static_cast<uint32_t>(lane));
  }
  std::vector<VxString> Messages() const {
    std::vector<VxString> texts;
    for (const auto& m : bench.connection.messages) texts.push_back(m.text);
    return texts;
  }

  AddInsTree tree;
  Bench bench;
};

// A group that loads more lanes of a file than the group before it can be refused where
// that one was not: the refusal is said (once per load) and the earlier group stays loaded.
TEST_F(StimulusFourGroups, AFileRefusedOnlyForALaterGroupIsSaidOncePerLoad) {
  const auto path = tree.Stimulus() / "shared.txt";
  AddInsTree::Write(path, "# one column\nCOM\n");
  for (int32_t g = 0; g < 4; ++g) bench.setup.SetStimulusFile(g, Utf8ToText(path.string()));
  bench.setup.SetMuxValue(0, 1, 255);  // W loads one lane, X four
  bench.setup.SetStimOutMode(1);
  bench.model.AttachOnline({{11, 0}, {12, 1}, {13, 2}, {14, 3}}, 1);
  const VxString refusal = Utf8ToText("Unable to load the stimulus data file at:\n\n  " + path.string() +
                                      "\n\nLine 2: the line has 1 symbols, the group loads 4 lanes.\n");
  bench.connection.messages.clear();
  EXPECT_TRUE(bench.model.LoadStimulus());
  EXPECT_EQ(Messages(), std::vector<VxString>{refusal});
  for (int lane = 0; lane < 16; ++lane)
    EXPECT_EQ(bench.probe.StimulusMemory(lane).empty(), lane != 0) << lane;
  bench.model.CheckCable();
  EXPECT_EQ(Messages(), std::vector<VxString>{refusal}) << "the cable check after a load does not repeat it";
  EXPECT_TRUE(bench.model.LoadStimulus());
  EXPECT_EQ(Messages(), (std::vector<VxString>{refusal, refusal})) << "the next load says it again";
  EXPECT_TRUE(bench.model.Online());
}

// The progress counts the lanes of the groups with a module; a group without one loads
// nothing and counts nothing.
TEST_F(StimulusFourGroups, TheProgressCountsOnlyGroupsWithAModule) {
  AddInsTree::Write(tree.Stimulus() / "x4StimData.txt", "COM COM COM COM\n");
  bench.model.AttachOnline({{11, 0}, {13, 2}}, 1);
  bench.connection.progressMaxima.clear();
  bench.connection.progressPositions.clear();
  ASSERT_TRUE(bench.model.LoadStimulus());
  EXPECT_EQ(bench.connection.progressMaxima, std::vector<int32_t>{8});
  EXPECT_EQ(bench.connection.progressPositions, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  for (int lane = 0; lane < 16; ++lane)
    EXPECT_EQ(bench.probe.StimulusMemory(lane).empty(), lane / 4 == 1 || lane / 4 == 3) << lane;
}

// Takes over the online probe of Stimulus; the tests below read counters and load no stimulus
// file.
class Bist : public Stimulus {};

// Each counter of each lane distinct, with a high half, so the lane order and the assembly
// of both halves show.
TEST_F(Bist, CountersComeFromTheirChannelAndPage) {
  auto& counters = probe_.config().bistCounters;
  // The lane plus one goes into the high half, the kind and lane into the low half: kind 2 of lane
  // 5 holds 0x00060000 + 205 = 0x000600CD. A swapped lane, kind or half would therefore give a
  // different number.
  for (int kind = 0; kind < 5; ++kind)
    for (int lane = 0; lane < 16; ++lane)
      counters[kind][lane] = static_cast<uint32_t>((lane + 1) << 16 | (kind * 100 + lane));
  probe_.log().Clear();
  ASSERT_TRUE(model_.ReadBistCounters());
  for (int lane = 0; lane < 16; ++lane) {
    SCOPED_TRACE(lane);
    EXPECT_EQ(model_.BistCycleCount(lane), counters[0][lane]);
    EXPECT_EQ(model_.BistErrorCount(lane), counters[1][lane]);
    EXPECT_EQ(model_.BistCodeErrorCount(lane), counters[2][lane]);
    EXPECT_EQ(model_.BistDisparityErrorCount(lane), counters[3][lane]);
    EXPECT_EQ(model_.BistFifoErrorCount(lane), counters[4][lane]);
  }
  // 16 is the first lane past the end and must give 0.
  EXPECT_EQ(model_.BistFifoErrorCount(16), 0u);
  const std::vector<std::string> lines = Lines(probe_.log().Accesses());
  // Index word 12, then channel 0 page 1 (lane 8): its five counters, low then high.
  const std::vector<std::string> start(lines.begin(), lines.begin() + 23);
  Sequence expected(11);
  expected.W16(24, 12).Serdes(0x1F4, 1);
  // Each 32-bit counter is read as two words, the high half 0x10 above the low one, for example
  // 0x108 and 0x118. With the index word and the two writes of the page select, five counters of
  // four accesses make the 23 lines compared here.
  for (uint16_t low : {0x108, 0x128, 0x148, 0x168, 0x188})
    expected.W16(24, low).R(25, 2).W16(24, low + 0x10).R(25, 2);
  EXPECT_EQ(start, expected.Lines());
  // Lane 9 is page 4 of channel 1: its FIFO counter is the last read of that page.
  EXPECT_EQ(lines.size(), 1u + 16 * (2 + 20));
  const std::vector<std::string> select = {WriteLine(11, 24, {0xF5, 0x01}), WriteLine(11, 25, {4, 0})};
  // The select is found by its two adjacent lines, index 0x1F5 (low byte first) and page 4;
  // neither line alone would be enough to identify lane 9.
  const auto page = std::search(lines.begin(), lines.end(), select.begin(), select.end());
  ASSERT_NE(page, lines.end());
  // Two lines of page select and four counters of four lines put the FIFO counter at offset 18, so
  // its high half is addressed at offset 20: 0x188 + 0x10 + 1 for channel 1 = 0x199.
  EXPECT_EQ(*(page + 20), WriteLine(11, 24, {0x99, 0x01}));
}

TEST_F(Bist, AFailedReadGoesOfflineAndKeepsWhatWasRead) {
  probe_.config().bistCounters[0][8] = 77;
  // The index word and page select take transfers 1 to 3. Each half of the first counter then
  // takes three, an index write and a two-part read, so lane 8's cycle count is complete at
  // transfer 9 and the failure hits the next counter.
  probe_.FailFromNthTransfer(10);
  EXPECT_FALSE(model_.ReadBistCounters());
  EXPECT_FALSE(model_.Online());
  EXPECT_EQ(model_.BistCycleCount(8), 77u);
  ASSERT_EQ(bench_.connection.messages.size(), 1u);
  EXPECT_EQ(bench_.connection.messages[0].severity, 2);
}

// In built-in self test mode the simulated lanes count cycles and the injected errors.
TEST_F(Bist, TheSelfTestCountsWhileItRuns) {
  // Kind 1 is the plain error counter; the 5 errors belong to lane 6 alone, which the check of
  // lane 7 confirms.
  probe_.faults().bistErrors[1][6] = 5;
  setup_.SetAcqMode(4);
  ASSERT_TRUE(model_.ApplySetup(false));
  for (int lane = 0; lane < 16; ++lane) EXPECT_TRUE(probe_.LaneInSelfTest(lane)) << lane;
  ASSERT_TRUE(model_.ReadBistCounters());
  const uint32_t first = model_.BistCycleCount(6);
  ASSERT_TRUE(model_.ReadBistCounters());
  EXPECT_GT(model_.BistCycleCount(6), first);
  EXPECT_EQ(model_.BistErrorCount(6), 5u);
  EXPECT_EQ(model_.BistErrorCount(7), 0u);
  // Leaving mode 4 takes effect only when the setup is applied. Two more reads then have to agree,
  // whereas the two reads during the test had to differ.
  setup_.SetAcqMode(0);
  ASSERT_TRUE(model_.ApplySetup(false));
  EXPECT_FALSE(probe_.LaneInSelfTest(6));
  ASSERT_TRUE(model_.ReadBistCounters());
  const uint32_t stopped = model_.BistCycleCount(6);
  ASSERT_TRUE(model_.ReadBistCounters());
  EXPECT_EQ(model_.BistCycleCount(6), stopped) << "a stopped test holds its counts";
}

}  // namespace
}  // namespace bench
