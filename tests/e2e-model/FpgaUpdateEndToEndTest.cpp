// The FPGA update through the real add-in: ExecuteCommand "UpdateFpga" with a version
// description of a test install, the simulated probe's flash behind the host's I2C services.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/AddInsTree.h"
#include "tests/support/HostCallHook.h"
#include "tests/support/ProbeRig.h"

namespace e2e_model {
namespace {

using addins_test::AddInsTree;
using addins_test::BitsFile;
using addins_test::HexRecord;

constexpr const char* kUpdated = "New FPGA configuration bits\r\n  successfully downloaded.";
constexpr const char* kCannotOpen = "Unable to open FPGA bits download file.";
constexpr const char* kDownloadFailed =
    "FPGA configuration bits download failed.\r\nDO NOT cycle power and try updating again.";
constexpr const char* kVerifyFailed =
    "FPGA configuration bits verification failed.\r\nDO NOT cycle power and try updating again.";
constexpr const char* kVersionWriteFailed =
    "FPGA bits version number write failed.\r\nThis may cause the incorrect FPGA version\r\n"
    "number to be displayed on the Update Tab.";
constexpr const char* kReloadFailed =
    "FPGA configuration bits failed to reload.\r\nDO NOT cycle power and try updating again.";
constexpr uint16_t kShippedVersion = 0x0105;  // the probe's EEPROM word 2 at the start

sim::ProbeConfig UpdateRigConfig() {
  sim::ProbeConfig config = RigConfig();
  config.flashEraseMs = 0;
  return config;
}

struct MessageText {
  int32_t severity;
  std::string text;
  bool operator==(const MessageText&) const = default;
};

std::ostream& operator<<(std::ostream& out, const MessageText& m) {
  return out << "[" << m.severity << "] " << m.text;
}

// An online probe on module W and an install with one version "V7108 81.9".
class FpgaUpdate : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.WriteVersion("V7108_8109.ver", "V7108 81.9", "V7108_8109.hex");
    AddInsTree::Write(tree.Fpga() / "V7108_8109.hex", BitsFile(3));
    ASSERT_TRUE(rig.instance->Initialize(kModuleW).Ok());
    rig.host.Record().Clear();
  }

  bool Update(const std::string& versionFile = "V7108_8109.ver") {
    return rig.instance->ExecuteCommand(u"UpdateFpga", Utf8ToText(versionFile)).Ok();
  }
  std::vector<MessageText> Messages() const {
    std::vector<MessageText> found;
    for (const sim::Message& m : rig.host.Record().Messages())
      found.push_back({m.severity, TextToUtf8(m.text)});
    return found;
  }
  std::vector<sim::ProgressStep> Progress(sim::HostMethod method) const {
    std::vector<sim::ProgressStep> found;
    for (const sim::ProgressStep& step : rig.host.Record().Of<sim::ProgressStep>())
      if (step.method == method) found.push_back(step);
    return found;
  }
  bool Online() { return rig.Answer(u"GetSerial") != u"0"; }

  AddInsTree tree;
  Rig rig{UpdateRigConfig()};
};

TEST_F(FpgaUpdate, WritesVerifiesStoresTheVersionAndReloads) {
  const size_t loadsBefore = rig.probe.ImageLoads().size();
  ASSERT_TRUE(Update());
  EXPECT_EQ(Messages(), (std::vector<MessageText>{{3, kUpdated}}));
  const sim::FlashStats& flash = rig.probe.Flash();
  EXPECT_EQ(flash.erases, 1u);
  EXPECT_EQ(flash.writePasses, 1u);
  EXPECT_EQ(flash.verifyPasses, 1u);
  EXPECT_EQ(flash.recordsWritten, 5u);
  EXPECT_EQ(flash.recordsVerified, 5u);
  EXPECT_EQ(flash.recordsOutsidePass, 0u);
  EXPECT_TRUE(rig.probe.FlashHoldsBits());
  EXPECT_EQ(rig.probe.FlashByte(0x21), 0x21);
  EXPECT_EQ(rig.probe.EepromWord(2), 0x5109) << "\"V7108 81.9\" is 81.09";
  EXPECT_GT(rig.probe.ImageLoads().size(), loadsBefore) << "the configuration image is loaded again";
  EXPECT_TRUE(Online());
  EXPECT_TRUE(rig.host.Record().Violations().empty());
}

TEST_F(FpgaUpdate, ReportsEraseAndBothPassesThroughTheProgressService) {
  ASSERT_TRUE(Update());
  const auto begins = Progress(sim::HostMethod::BeginProgress);
  ASSERT_EQ(begins.size(), 3u);
  const std::string bits = BitsFile(3);
  EXPECT_EQ(TextToUtf8(begins[0].text), "Erasing FPGA bits ...");
  EXPECT_EQ(begins[0].maximum, 240);
  EXPECT_EQ(TextToUtf8(begins[1].text), "Downloading and writing FPGA bits ...");
  EXPECT_EQ(begins[1].maximum, static_cast<int32_t>(bits.size()));
  EXPECT_EQ(TextToUtf8(begins[2].text), "Downloading and verifying FPGA bits ...");
  for (const auto& begin : begins) EXPECT_EQ(begin.cancelable, 0);
  EXPECT_EQ(Progress(sim::HostMethod::UpdateProgress).size(), 240u) << "five lines report no progress";
  EXPECT_EQ(Progress(sim::HostMethod::EndProgress).size(), 3u);
}

// Non-record lines are skipped but count for the progress position: line length + 2.
TEST_F(FpgaUpdate, CommentLinesAdvanceTheProgressPosition) {
  std::string bits;
  int32_t position = 0;
  for (int line = 0; line < 20; ++line) {
    const std::string text = line % 2 ? "# comment " + std::to_string(line) : "";
    bits += text + "\n";
    position += static_cast<int32_t>(text.size()) + 2;
  }
  bits += BitsFile(2);
  AddInsTree::Write(tree.Fpga() / "V7108_8109.hex", bits);
  ASSERT_TRUE(Update());
  std::vector<int32_t> positions;
  for (const auto& step : Progress(sim::HostMethod::UpdateProgress))
    if (TextToUtf8(step.text) == "Downloading and writing FPGA bits ...") positions.push_back(step.position);
  EXPECT_EQ(positions, std::vector<int32_t>{position});
  EXPECT_EQ(rig.probe.Flash().recordsWritten, 4u);
}

// After a record that is not data the flash status is polled before the next record goes
// out; data records follow each other without one.
TEST_F(FpgaUpdate, OnlyNonDataRecordsWaitForTheFlash) {
  rig.probe.log().Clear();
  ASSERT_TRUE(Update());
  std::vector<std::string> pass;  // the register accesses of the write pass, "18" or "r5"
  bool inPass = false;
  for (const auto& access : rig.probe.log().Accesses()) {
    if (access.direction == sim::Direction::Write && access.reg == 5 && access.data.size() == 1) {
      if (access.data[0] == 4) inPass = true;
      if (access.data[0] == 8 && inPass) break;
      continue;
    }
    if (!inPass) continue;
    if (access.reg == 18) pass.push_back("18:" + std::to_string(access.data.at(3)));
    if (access.reg == 5 && access.direction == sim::Direction::Read) pass.push_back("r5");
  }
  // The extended address record, three data records, the end record, then the pass's
  // closing status check.
  EXPECT_EQ(pass, (std::vector<std::string>{"18:4", "r5", "18:0", "18:0", "18:0", "18:1", "r5", "r5"}));
}

// Comment lines after the end record still count: the 20th line of the file brings its
// status check and progress step though no record follows.
TEST_F(FpgaUpdate, TheTwentiethLineIsCheckedWhenOnlyCommentsFollowTheRecords) {
  std::string bits = BitsFile(1);
  for (int line = 4; line <= 20; ++line) bits += "# " + std::to_string(line) + "\r\n";
  AddInsTree::Write(tree.Fpga() / "V7108_8109.hex", bits);
  ASSERT_TRUE(Update());
  std::vector<int32_t> positions;
  for (const auto& step : Progress(sim::HostMethod::UpdateProgress))
    if (TextToUtf8(step.text) == "Downloading and writing FPGA bits ...") positions.push_back(step.position);
  EXPECT_EQ(positions, std::vector<int32_t>{static_cast<int32_t>(bits.size())})
      << "CR LF lines: length + 2 each";
}

// Each failed erase is tried again with a longer wait: 240 one-second steps per attempt.
TEST_F(FpgaUpdate, EraseRetriesWaitLongerEachTime) {
  rig.probe.faults().eraseErrors = 2;
  ASSERT_TRUE(Update());
  std::vector<std::pair<std::string, int32_t>> erases;
  for (const auto& begin : Progress(sim::HostMethod::BeginProgress))
    if (TextToUtf8(begin.text).rfind("Erasing", 0) == 0)
      erases.emplace_back(TextToUtf8(begin.text), begin.maximum);
  EXPECT_EQ(erases, (std::vector<std::pair<std::string, int32_t>>{{"Erasing FPGA bits ...", 240},
                                                                  {"Erasing FPGA bits - Retry 1 ...", 480},
                                                                  {"Erasing FPGA bits - Retry 2 ...", 720}}));
  EXPECT_EQ(rig.probe.Flash().erases, 3u);
}

// The flash status is read after every 20 lines and once more at the end of a pass; data
// records alone never wait.
TEST_F(FpgaUpdate, StatusIsCheckedEveryTwentyLinesAndAtTheEnd) {
  std::string bits;
  for (int r = 0; r < 45; ++r)
    bits += HexRecord(0, static_cast<uint16_t>(16 * r), std::vector<uint8_t>(16, 0x11)) + "\r\n";
  AddInsTree::Write(tree.Fpga() / "V7108_8109.hex", bits + HexRecord(1, 0, {}) + "\r\n");
  rig.probe.log().Clear();
  ASSERT_TRUE(Update());
  std::vector<int> recordsBeforeEachRead;
  int records = 0;
  bool inPass = false;
  for (const auto& access : rig.probe.log().Accesses()) {
    if (access.reg == 5 && access.direction == sim::Direction::Write) {
      if (inPass && access.data[0] == 8) break;
      inPass = access.data[0] == 4;
    } else if (inPass && access.reg == 18) {
      ++records;
    } else if (inPass && access.reg == 5) {
      recordsBeforeEachRead.push_back(records);
    }
  }
  // The end record waits for the flash, then the pass's closing check.
  EXPECT_EQ(recordsBeforeEachRead, (std::vector<int>{20, 40, 46, 46}));
}

// Every pass is closed with 8, the failed one too, before the flash is erased again.
TEST_F(FpgaUpdate, EveryPassEndsWithItsEndWrite) {
  rig.probe.faults().verifyErrorAtRecord = 2;
  rig.probe.log().Clear();
  EXPECT_FALSE(Update());
  std::vector<uint8_t> commands;
  for (const auto& access : rig.probe.log().Accesses())
    if (access.reg == 5 && access.direction == sim::Direction::Write) commands.push_back(access.data[0]);
  EXPECT_EQ(commands, (std::vector<uint8_t>{0, 2, 4, 8, 6, 8, 0, 2}));
}

// The probe misses the first transfer (the erase start) and answers again: the erase is
// retried, the update completes, and the probe is identified again with its pods numbered,
// not merely marked online.
TEST_F(FpgaUpdate, AProbeLostForOneTransferIsFoundAgainWithItsPods) {
  rig.probe.FailNthTransfer(1);
  EXPECT_TRUE(Update());
  EXPECT_EQ(Messages(),
            (std::vector<MessageText>{{2, std::string(kOfflineIntro) + kCommunicationError}, {3, kUpdated}}));
  EXPECT_EQ(rig.Answer(u"GetSerial"), u"123456");
  EXPECT_EQ(rig.Labels(kModuleW), PodNumbers(1, 4));
  EXPECT_EQ(rig.probe.EepromWord(2), 0x5109);
}

TEST_F(FpgaUpdate, AVersionTextWithoutAFirstWordStoresZero) {
  tree.WriteVersion("V7108_8109.ver", "81.09", "V7108_8109.hex");
  ASSERT_TRUE(Update());
  EXPECT_EQ(rig.probe.EepromWord(2), 0);
}

struct FailureCase {
  const char* name;
  std::function<void(Rig&, AddInsTree&)> arrange;
  std::vector<MessageText> messages;
  uint32_t erases;
  bool holdsBits;
  uint16_t versionWord;
  bool onlineAfter;
};

class FpgaUpdateFailure : public FpgaUpdate, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FpgaUpdateFailure, ShowsItsMessageAndLeavesTheProbeAsDocumented) {
  const FailureCase& c = GetParam();
  c.arrange(rig, tree);
  EXPECT_FALSE(Update());
  EXPECT_EQ(Messages(), c.messages);
  EXPECT_EQ(rig.probe.Flash().erases, c.erases);
  EXPECT_EQ(rig.probe.FlashHoldsBits(), c.holdsBits);
  EXPECT_EQ(rig.probe.EepromWord(2), c.versionWord);
  for (const auto& access : rig.probe.log().Accesses())
    if (access.reg == 18) {
      EXPECT_LE(access.data.size(), 260u) << "a record is at most one block";
    }
  rig.probe.Replug();
  rig.probe.ClearFaults();
  EXPECT_EQ(Online(), c.onlineAfter);
}

const FailureCase kFailures[] = {
    {"BitsFileCannotBeOpened",
     [](Rig&, AddInsTree& tree) { std::filesystem::remove(tree.Fpga() / "V7108_8109.hex"); },
     {{0, kCannotOpen}},
     0,
     true,
     kShippedVersion,
     true},
    {"EightFailedErasesEndSilently",
     [](Rig& rig, AddInsTree&) { rig.probe.faults().eraseErrors = -1; },
     {},
     8,
     false,
     kShippedVersion,
     true},
    {"WriteErrorStores255_255AndErasesAgain",
     [](Rig& rig, AddInsTree&) { rig.probe.faults().writeErrorAtRecord = 2; },
     {{1, kDownloadFailed}},
     2,
     false,
     0xFFFF,
     true},
    {"VerifyErrorErasesAgain",
     [](Rig& rig, AddInsTree&) { rig.probe.faults().verifyErrorAtRecord = 3; },
     {{1, kVerifyFailed}},
     2,
     false,
     kShippedVersion,
     true},
    {"ProbeLostInTheWritePass",
     [](Rig& rig, AddInsTree&) {
       // The erase: start, finish, status polls and the status read; then the pass begins.
       rig.probe.FailFromNthTransfer(12);
     },
     {{2, std::string(kOfflineIntro) + kCommunicationError}, {1, kDownloadFailed}},
     1,
     false,
     kShippedVersion,
     false},
};

INSTANTIATE_TEST_SUITE_P(Paths, FpgaUpdateFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// A bits file that is no Intel HEX image the probe can take is refused before the erase:
// one message naming the file and its first bad line, no progress, no transfer, the flash
// and EEPROM word 2 as they were.
struct RefusedBitsCase {
  const char* name;
  std::string bits;
  std::string where;  // the end of the message: the line and the reason
};

class RefusedBitsFile : public FpgaUpdate, public ::testing::WithParamInterface<RefusedBitsCase> {};

TEST_P(RefusedBitsFile, LeavesTheProbeUntouched) {
  AddInsTree::Write(tree.Fpga() / "V7108_8109.hex", GetParam().bits);
  const uint64_t transfers = rig.probe.log().Count();
  EXPECT_FALSE(Update());
  const std::vector<MessageText> messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].severity, 0);
  const std::string& text = messages[0].text;
  EXPECT_EQ(text.rfind("FPGA bits download file refused, the probe was not changed:\r\n\r\n  ", 0), 0u)
      << text;
  EXPECT_NE(text.find("V7108_8109.hex\r\n\r\n"), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with("\r\n\r\n" + GetParam().where)) << text;
  EXPECT_EQ(rig.probe.log().Count(), transfers);
  EXPECT_TRUE(Progress(sim::HostMethod::BeginProgress).empty());
  EXPECT_EQ(rig.probe.Flash().erases, 0u);
  EXPECT_TRUE(rig.probe.FlashHoldsBits());
  EXPECT_EQ(rig.probe.EepromWord(2), kShippedVersion);
  EXPECT_TRUE(Online());
}

std::string WithLine(std::string bits, int line, const std::string& text) {
  size_t start = 0;
  for (int n = 1; n < line; ++n) start = bits.find('\n', start) + 1;
  return bits.replace(start, bits.find('\n', start) - start, text);
}

const RefusedBitsCase kRefusedBits[] = {
    {"PlainText", "These are no bits.\r\n", "At the end of the file: the file holds no data record."},
    {"Empty", "", "At the end of the file: the file holds no data record."},
    {"NulBytes", std::string(300, '\0'), "At the end of the file: the file holds no data record."},
    {"OnlyAnEndRecord", ":00000001FF\r\n", "At the end of the file: the file holds no data record."},
    {"TruncatedAfterALine", BitsFile(3).substr(0, 17 + 45),
     "At the end of the file: the file does not end with an end-of-file record."},
    {"TruncatedInsideARecord", BitsFile(3).substr(0, 17 + 45 + 20),
     "Line 3: the record is not pairs of hexadecimal digits."},
    {"BlankAfterTheColon", ": 10000000000102030405060708090A0B0C0D0E0F78\r\n:00000001FF\r\n",
     "Line 1: the record is not pairs of hexadecimal digits."},
    {"NothingAfterTheColon", WithLine(BitsFile(2), 2, ":\r"),
     "Line 2: the record is not pairs of hexadecimal digits."},
    {"NotHex", WithLine(BitsFile(2), 3, ":10001000G0"),
     "Line 3: the record is not pairs of hexadecimal digits."},
    {"WrongChecksum",
     WithLine(BitsFile(2), 2, HexRecord(0, 0, std::vector<uint8_t>(16, 1)).substr(0, 41) + "00\r"),
     "Line 2: the record's checksum is wrong."},
    {"LongerThanItsCount",
     WithLine(BitsFile(1), 2, HexRecord(0, 0x10, std::vector<uint8_t>(255, 0x5A)) + "00\r"),
     "Line 2: the record's length does not match its byte count."},
    {"ShorterThanAFrame", WithLine(BitsFile(2), 2, ":0000\r"),
     "Line 2: the record's length does not match its byte count."},
    {"RecordAfterTheEnd", BitsFile(1) + HexRecord(0, 0x10, std::vector<uint8_t>(4, 1)) + "\r\n",
     "Line 4: a record follows the end-of-file record."},
    {"EndlessLine", "# " + std::string(5000, 'x') + "\r\n" + BitsFile(2),
     "Line 1: the line is longer than 4096 characters."},
    // The lines the Part's reading would skip or send as they are, which would leave the
    // flash without bytes or with bytes the probe cannot place.
    {"BlanksBeforeARecord",
     WithLine(BitsFile(3), 3, "  " + HexRecord(0, 0x10, std::vector<uint8_t>(16, 1)) + "\r"),
     "Line 3: the record does not begin its line."},
    {"RecordType06", WithLine(BitsFile(2), 2, HexRecord(6, 0, {}) + "\r"),
     "Line 2: the record's type is not one of 00 to 05."},
    {"AnEndRecordWithData",
     BitsFile(1).substr(0, 17 + 45) + HexRecord(1, 0, std::vector<uint8_t>{1}) + "\r\n",
     "Line 3: the end-of-file record holds data."},
    {"ALinearAddressOfOneByte", WithLine(BitsFile(1), 1, HexRecord(4, 0, std::vector<uint8_t>{0}) + "\r"),
     "Line 1: the extended linear address record does not hold two bytes."},
    {"OverlappingDataThatDisagrees",
     WithLine(BitsFile(2), 3, HexRecord(0, 0x08, std::vector<uint8_t>(16, 0xEE)) + "\r"),
     "Line 3: the record's data differs from an earlier record at the same address."},
    {"DataRecordsAllEmpty",
     HexRecord(0, 0, {}) + "\r\n" + HexRecord(0, 0x10, {}) + "\r\n" + HexRecord(1, 0, {}),
     "At the end of the file: the file holds no data record."},
};

INSTANTIATE_TEST_SUITE_P(Files, RefusedBitsFile, ::testing::ValuesIn(kRefusedBits),
                         [](const auto& info) { return std::string(info.param.name); });

// A file over 64 MiB (sparse: no disk) is refused as a whole, before anything is read.
TEST_F(FpgaUpdate, ABitsFileOver64MiBIsRefusedAsAWhole) {
  AddInsTree::Write(tree.Fpga() / "V7108_8109.hex", BitsFile(1));
  std::filesystem::resize_file(tree.Fpga() / "V7108_8109.hex", (uint64_t{64} << 20) + 1);
  const uint64_t transfers = rig.probe.log().Count();
  EXPECT_FALSE(Update());
  const std::vector<MessageText> messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.ends_with("V7108_8109.hex\r\n\r\nThe file is larger than 64 MiB."))
      << messages[0].text;
  EXPECT_EQ(rig.probe.log().Count(), transfers);
}

// Comments, blank lines and blanks after a record's digits are no fault.
TEST_F(FpgaUpdate, CommentsBlankLinesAndTrailingBlanksAreAccepted) {
  std::string bits = "# V7108 bits\r\n\r\n" +
                     WithLine(BitsFile(2), 2, HexRecord(0, 0, std::vector<uint8_t>(16, 0)) + " \t\r") +
                     "\r\n";
  AddInsTree::Write(tree.Fpga() / "V7108_8109.hex", bits);
  ASSERT_TRUE(Update());
  EXPECT_EQ(Messages(), (std::vector<MessageText>{{3, kUpdated}}));
  EXPECT_EQ(rig.probe.EepromWord(2), 0x5109);
}

// The largest record a bits file can hold goes into the flash whole.
TEST_F(FpgaUpdate, ARecordOf255DataBytesUpdates) {
  std::vector<uint8_t> data(255);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i ^ 0x5A);
  AddInsTree::Write(tree.Fpga() / "V7108_8109.hex",
                    HexRecord(0, 0x100, data) + "\r\n" + HexRecord(1, 0, {}) + "\r\n");
  ASSERT_TRUE(Update());
  EXPECT_EQ(Messages(), (std::vector<MessageText>{{3, kUpdated}}));
  for (size_t i = 0; i < data.size(); ++i) ASSERT_EQ(rig.probe.FlashByte(0x100 + i), data[i]) << i;
  for (const auto& access : rig.probe.log().Accesses())
    if (access.reg == 18 && access.data.size() > 5) {
      EXPECT_EQ(access.data.size(), 260u);
    }
}

const std::string kBusy = "The probe is busy: wait until the running update or load has ended.";

// The passes send what was checked before the erase, whatever the file holds by then.
TEST_F(FpgaUpdate, AFileChangedDuringTheEraseChangesNothing) {
  const std::string checked = BitsFile(3);
  AddInsTree::Write(tree.Fpga() / "V7108_8109.hex", checked);
  for (const std::string& later :
       {WithLine(BitsFile(3), 2, HexRecord(0, 0, std::vector<uint8_t>(16, 0x77)) + "\r"),
        std::string("  :020020001122AB\r\nno bits at all\r\n")}) {
    SCOPED_TRACE(later.substr(0, 20));
    rig.probe.ClearFaults();
    HostCallHook listener(HostCallHook::UpdateProgress(u"Erasing FPGA bits ..."),
                          [&] { AddInsTree::Write(tree.Fpga() / "V7108_8109.hex", later); });
    rig.host.SetListener(&listener);
    const bool updated = Update();
    rig.host.SetListener(nullptr);
    ASSERT_TRUE(updated);
    for (uint32_t address = 0; address < 0x30; ++address)
      EXPECT_EQ(rig.probe.FlashByte(address), address) << address;
    AddInsTree::Write(tree.Fpga() / "V7108_8109.hex", checked);
  }
}

// While the update runs, a second update, a Properties document or a command from the host
// is refused with one message each; the running update ends as it would have.
TEST_F(FpgaUpdate, CallsThatArriveDuringTheUpdateAreRefused) {
  const VxString properties = rig.instance->Query(u"GetProperties").answer;
  std::vector<bool> answers;
  HostCallHook listener(HostCallHook::UpdateProgress(u"Erasing FPGA bits ..."), [&] {
    answers.push_back(rig.instance->ExecuteCommand(u"UpdateFpga", u"V7108_8109.ver").Ok());
    answers.push_back(rig.instance->SetProperties(properties).Ok());
    answers.push_back(rig.instance->ExecuteCommand(u"FindProbe", u"").Ok());
  });
  rig.host.SetListener(&listener);
  const bool updated = Update();
  rig.host.SetListener(nullptr);
  EXPECT_TRUE(updated);
  EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(Messages(), (std::vector<MessageText>{{1, kBusy}, {1, kBusy}, {1, kBusy}, {3, kUpdated}}));
  EXPECT_EQ(rig.probe.Flash().erases, 1u);
  EXPECT_EQ(rig.probe.Flash().writePasses, 1u);
  // Afterwards the same calls run.
  EXPECT_TRUE(rig.instance->SetProperties(properties).Ok());
  EXPECT_TRUE(Update());
}

// A stimulus load outside a setup change (a module cabled in) refuses what arrives during
// its progress.
TEST_F(FpgaUpdate, CallsThatArriveDuringAStimulusLoadAreRefused) {
  AddInsTree::Write(tree.Stimulus() / "x1StimData.txt", "COM\n");
  VxString properties = rig.instance->Query(u"GetProperties").answer;
  const size_t at = properties.find(u"<StimOutMode Mode='");
  ASSERT_NE(at, VxString::npos);
  properties[at + 19] = u'1';
  ASSERT_TRUE(rig.instance->SetProperties(properties).Ok());
  rig.host.Record().Clear();
  bool answered = true;
  HostCallHook listener(HostCallHook::ProgressShowing(u"Loading Stimulus Data ..."),
                        [&] { answered = rig.instance->ExecuteCommand(u"FindProbe", u"").Ok(); });
  rig.host.SetListener(&listener);
  EXPECT_TRUE(rig.instance->AddConnection(kModuleX).Ok());
  rig.host.SetListener(nullptr);
  EXPECT_FALSE(answered);
  EXPECT_EQ(Messages(), (std::vector<MessageText>{{1, kBusy}}));
}

// A setup change (as a link test's start makes one) refuses what arrives while the host
// shows its message.
TEST_F(FpgaUpdate, CallsThatArriveDuringASetupChangeAreRefused) {
  const VxString properties = rig.instance->Query(u"GetProperties").answer;
  bool answered = true;
  HostCallHook listener(HostCallHook::Message(),
                        [&] { answered = rig.instance->SetProperties(properties).Ok(); });
  rig.host.SetListener(&listener);
  rig.probe.Unplug();
  rig.instance->SetProperties(properties);
  rig.host.SetListener(nullptr);
  EXPECT_FALSE(answered);
  const std::vector<MessageText> messages = Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1], (MessageText{1, kBusy}));
}

// The probe lost after any transfer of the update: no crash, one offline message, and only
// the documented messages after it.
TEST(FpgaUpdateInterrupted, AtEveryTransferLeavesTheModelOfflineWithOneWarning) {
  AddInsTree tree;
  tree.WriteVersion("V7108_8109.ver", "V7108 81.9", "V7108_8109.hex");
  AddInsTree::Write(tree.Fpga() / "V7108_8109.hex", BitsFile(2));
  uint64_t total = 0;
  {
    Rig rig{UpdateRigConfig()};
    ASSERT_TRUE(rig.instance->Initialize(kModuleW).Ok());
    const uint64_t before = rig.probe.log().Count();
    ASSERT_TRUE(rig.instance->ExecuteCommand(u"UpdateFpga", u"V7108_8109.ver").Ok());
    total = rig.probe.log().Count() - before;
  }
  ASSERT_GT(total, 40u);
  const std::vector<std::string> documented = {kDownloadFailed, kVerifyFailed, kVersionWriteFailed,
                                               kReloadFailed,
                                               std::string(kOfflineIntro) + kCommunicationError};
  for (uint64_t n = 1; n <= total; ++n) {
    SCOPED_TRACE("transfer " + std::to_string(n));
    Rig rig{UpdateRigConfig()};
    ASSERT_TRUE(rig.instance->Initialize(kModuleW).Ok());
    rig.host.Record().Clear();
    rig.probe.FailFromNthTransfer(n);
    EXPECT_FALSE(rig.instance->ExecuteCommand(u"UpdateFpga", u"V7108_8109.ver").Ok());
    int warnings = 0;
    for (const sim::Message& m : rig.host.Record().Messages()) {
      warnings += m.severity == 2;
      EXPECT_NE(std::find(documented.begin(), documented.end(), TextToUtf8(m.text)), documented.end())
          << TextToUtf8(m.text);
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(rig.Answer(u"GetSerial"), u"0");
    EXPECT_TRUE(rig.host.Record().Violations().empty());
  }
}

// A probe whose flash holds the bits of another protocol is refused (offline); an update
// with this protocol's bits brings it online, and only then comes the success message.
TEST(FpgaUpdateOffline, ComesOnlineAfterASuccessfulUpdate) {
  AddInsTree tree;
  tree.WriteVersion("V7108_8109.ver", "V7108 81.9", "V7108_8109.hex");
  AddInsTree::Write(tree.Fpga() / "V7108_8109.hex", BitsFile(2));
  Rig rig{UpdateRigConfig()};
  rig.probe.faults().fpgaProtocol = 1;
  ASSERT_TRUE(rig.instance->Initialize(kModuleW).Ok());
  ASSERT_EQ(rig.Answer(u"GetSerial"), u"0");
  rig.probe.faults().fpgaProtocol.reset();  // what the new bits report
  rig.host.Record().Clear();
  EXPECT_TRUE(rig.instance->ExecuteCommand(u"UpdateFpga", u"V7108_8109.ver").Ok());
  ASSERT_EQ(rig.host.Record().Messages().size(), 1u);
  EXPECT_EQ(TextToUtf8(rig.host.Record().Messages()[0].text), kUpdated);
  EXPECT_EQ(rig.probe.EepromWord(2), 0x5109);
}

// Only a description of the FPGA folder that fits the probe can be updated from; the
// argument names a file in the folder and nothing else.
TEST(FpgaUpdateCommand, RefusesFilesThatAreNotOfferedWithoutTouchingTheProbe) {
  AddInsTree tree;
  tree.WriteVersion("Other.ver", "V7108 1.01", "Other.hex", 0);
  AddInsTree::Write(tree.Fpga() / "Other.hex", BitsFile(1));
  AddInsTree::Write(tree.Fpga() / "Escape.ver",
                    "V7108 1.02\r\nProbeType 2\r\nBoardRev 1\r\nEscape.txt\r\n../Other.hex\r\n");
  Rig rig{UpdateRigConfig()};
  ASSERT_TRUE(rig.instance->Initialize(kModuleW).Ok());
  const uint64_t before = rig.probe.log().Count();
  for (const char16_t* argument : {u"Other.ver", u"Escape.ver", u"Missing.ver", u"../FPGA/Other.ver", u""}) {
    EXPECT_FALSE(rig.instance->ExecuteCommand(u"UpdateFpga", argument).Ok()) << TextToUtf8(argument);
  }
  EXPECT_EQ(rig.probe.log().Count(), before);
  EXPECT_EQ(rig.probe.Flash().erases, 0u);
}

}  // namespace
}  // namespace e2e_model
