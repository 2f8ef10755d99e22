// The transfer log drawn as SCL and SDA: where transfers land in time, the bits on the
// lines, and saving to files that cannot take a capture.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sim/capture/CaptureFile.h"
#include "sim/capture/I2cWaveform.h"
#include "sim/capture/SigrokSessionWriter.h"
#include "sim/capture/VcdWriter.h"
#include "tests/support/AsUnprivilegedUser.h"
#include "tests/support/RowNames.h"
#include "tests/support/TemporaryFolder.h"

namespace fs = std::filesystem;

// The files flushed to disk, by the path their descriptor had then: this program's fsync
// stands in for the C library's (the capture writer is linked into it) and passes each call on.
std::vector<std::string>& FlushedFiles() {
  static std::vector<std::string> files;
  return files;
}

extern "C" int fsync(int fd) {
  char path[4096];
  const ssize_t length = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
  FlushedFiles().push_back(length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string());
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

constexpr uint64_t kTicksPerSecond = 1000000;  // at 100 kHz: ten ticks a bit

sim::Transfer Write(uint64_t microseconds, std::vector<uint8_t> bytes, bool ok = true) {
  return {0, 1, sim::Direction::Write, 0x10, bytes.empty() ? uint8_t{0} : bytes[0], bytes, ok, microseconds};
}

sim::Transfer Read(uint64_t microseconds, std::vector<uint8_t> bytes, bool ok = true) {
  return {0, 1, sim::Direction::Read, 0x10, 0, bytes, ok, microseconds};
}

sim::TransferLog LogOf(const std::vector<sim::Transfer>& transfers) {
  sim::TransferLog log;
  uint64_t number = 0;
  for (sim::Transfer transfer : transfers) {
    transfer.number = ++number;
    log.Record(transfer);
  }
  return log;
}

// --- Where the transfers land -------------------------------------------------------------

struct PlaceCase {
  const char* text;
  uint64_t microseconds;  // on the probe's clock
  uint64_t start;         // in the capture
  bool shortened;
};

// Every transfer is a 2-byte write: 2 + 9 * 3 = 29 bit times = 290 ticks.
constexpr PlaceCase kPlaces[] = {
    {"the first transfer starts the capture", 1000, 0, false},
    {"a transfer due before the last ended follows it at once", 1100, 290, false},
    {"idle time follows the probe's clock", 1000 + 580 + 5000, 5580, false},
    {"three idle seconds are drawn as one", 1000 + 5870 + 3000000, 5870 + 1000000, true},
    {"later gaps keep their length after a shortened one", 1000 + 5870 + 3000000 + 290 + 2000,
     5870 + 1000000 + 290 + 2000, false},
};

TEST(CaptureTimelineTest, TransfersStartWhereTheProbesClockPutsThem) {
  sim::CaptureTimeline timeline(100000, kTicksPerSecond, sim::CaptureOptions{});
  for (const PlaceCase& row : kPlaces) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(timeline.Place(Write(row.microseconds, {0x05, 0x12})), row.start);
    EXPECT_EQ(timeline.LastGapShortened(), row.shortened);
  }
}

TEST(CaptureTimelineTest, TheCommentNamesEveryShortenedGap) {
  const sim::TransferLog log =
      LogOf({Write(0, {1}), Write(2500000, {2}), Write(2600000, {3}), Write(9000000, {4})});
  const sim::CaptureSummary summary = sim::SummarizeCapture(log, kTicksPerSecond, sim::CaptureOptions{});
  EXPECT_EQ(summary.shortenedGaps, 2u);
  const std::string comment = sim::CaptureComment(log, summary, sim::CaptureOptions{});
  EXPECT_NE(comment.find("2 idle gaps longer than 1.000 s drawn 1.000 s long: 2.500 s before transfer #2, "
                         "6.400 s before transfer #4"),
            std::string::npos)
      << comment;
  // Four transfers of 20 bit times, two gaps of one second and 0.1 s, and a bit of idle.
  EXPECT_EQ(summary.endTick, 4 * 200 + 2 * 1000000 + (100000 - 200) + 10);
}

// --- The bits on the lines ----------------------------------------------------------------

// A reader of the lines written apart from the waveform: SDA falling or rising while SCL is
// high is a start ("S") or a stop ("P"); SDA at each rising SCL edge between them is a bit.
std::string Sample(const sim::TransferLog& log) {
  sim::I2cWaveform waveform(log, kTicksPerSecond, sim::CaptureOptions{});
  sim::LineLevels last, now;
  EXPECT_TRUE(waveform.Next(last));
  std::string text;
  while (waveform.Next(now)) {
    EXPECT_GT(now.tick, last.tick);
    EXPECT_FALSE(now.scl != last.scl && now.sda != last.sda) << "both lines change at tick " << now.tick;
    if (now.sda != last.sda && now.scl && last.scl) {
      // SCL rose once more before the stop: that is no bit.
      if (now.sda) {
        EXPECT_EQ(text.back(), '0') << "SDA is low before a stop";
        text.pop_back();
      }
      text += now.sda ? "P " : "S";
    }
    if (now.scl && !last.scl) text += now.sda ? '1' : '0';
    last = now;
  }
  EXPECT_TRUE(last.scl && last.sda) << "the bus ends idle";
  return text;
}

struct BitsCase {
  const char* text;
  sim::Transfer transfer;
  const char* bits;  // address byte, acknowledge, then each byte with its acknowledge
};

const BitsCase kBits[] = {
    {"a write: every byte acknowledged by the probe", Write(0, {0x12, 0xA5}),
     "S001000000 000100100 101001010 P "},
    {"a read: the master acknowledges all but the last byte", Read(0, {0x80, 0x01, 0xFF}),
     "S001000010 100000000 000000010 111111111 P "},
    {"an unanswered write ends after its address byte", Write(0, {0x12, 0xA5}, false), "S001000001 P "},
    {"an unanswered read too", Read(0, {}, false), "S001000011 P "},
    {"a write of the address alone", Write(0, {}), "S001000000 P "},
};

class CaptureBitsTest : public ::testing::TestWithParam<BitsCase> {};

TEST_P(CaptureBitsTest, TheLinesCarryTheTransfersBitsInItsBusTime) {
  const sim::TransferLog log = LogOf({GetParam().transfer});
  std::string bits = Sample(log);
  // Bytes apart, for reading: nine bits each.
  std::string spaced;
  for (size_t i = 0, inByte = 0; i < bits.size(); ++i) {
    spaced += bits[i];
    if (bits[i] == '0' || bits[i] == '1') {
      if (++inByte == 9) {
        spaced += ' ';
        inByte = 0;
      }
    }
  }
  EXPECT_EQ(spaced, GetParam().bits) << "address byte 0x20 / 0x21: 0x10 shifted, R/W below";
  const sim::CaptureSummary summary = sim::SummarizeCapture(log, kTicksPerSecond, sim::CaptureOptions{});
  EXPECT_EQ(summary.endTick, 10 * (sim::TransferLog::BitTimesOf(GetParam().transfer) + 1));
}

INSTANTIATE_TEST_SUITE_P(Transfers, CaptureBitsTest, ::testing::ValuesIn(kBits), RowName<&BitsCase::text>());

// --- Time bases of the two formats --------------------------------------------------------

struct ClockCase {
  uint32_t clockHz;
  const char* timescale;   // VCD: a power of ten, at least ten ticks a bit
  const char* samplerate;  // sigrok: ten samples a bit
};

constexpr ClockCase kClocks[] = {
    {100000, "1 us", "1 MHz"},      {400000, "100 ns", "4 MHz"},  {1000, "100 us", "10 kHz"},
    {10000000, "10 ns", "100 MHz"}, {33333, "1 us", "333330 Hz"},
};

TEST(CaptureTimeBaseTest, BothFormatsResolveATenthOfABit) {
  for (const ClockCase& row : kClocks) {
    SCOPED_TRACE(row.clockHz);
    EXPECT_EQ(sim::VcdTimescale(sim::VcdTicksPerSecond(row.clockHz)), row.timescale);
    EXPECT_EQ(sim::SigrokSamplerateText(sim::SigrokSamplerate(row.clockHz)), row.samplerate);
  }
}

// --- Files --------------------------------------------------------------------------------

class CaptureFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir_.empty()); }

  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TemporaryFolder folder_{"vx-capture"};
  const fs::path& dir_ = folder_.path();
  sim::TransferLog log_ = LogOf({Write(0, {0x12, 0x34}), Read(900, {0x56})});
};

TEST_F(CaptureFileTest, FormatComesFromTheExtensionInAnyCase) {
  EXPECT_EQ(sim::CaptureFormatOf("a.vcd"), sim::CaptureFormat::Vcd);
  EXPECT_EQ(sim::CaptureFormatOf("dir.sr/A.VCD"), sim::CaptureFormat::Vcd);
  EXPECT_EQ(sim::CaptureFormatOf("a.sr"), sim::CaptureFormat::SigrokSession);
  EXPECT_EQ(sim::CaptureFormatOf("a.Sr"), sim::CaptureFormat::SigrokSession);
  EXPECT_EQ(sim::CaptureFormatOf("a.vcd.gz"), std::nullopt);
  EXPECT_EQ(sim::CaptureFormatOf("vcd"), std::nullopt);
}

struct BadFileCase {
  const char* text;
  const char* name;  // under the test's folder
  const char* reason;
};

TEST_F(CaptureFileTest, BadFilesGetOneLineAndLeaveNothingBehind) {
  fs::create_directories(dir_ / "folder.vcd");
  const BadFileCase rows[] = {
      {"a folder", "folder.vcd", "it is a folder"},
      {"a name ending in a separator", "new/", "it is a folder"},
      {"a folder that does not exist", "missing/capture.sr", "No such file or directory"},
      {"an unknown extension", "capture.txt", "unknown extension '.txt' (.vcd for a Value Change Dump"},
      {"no extension", "capture", "no extension"},
  };
  for (const BadFileCase& row : rows) {
    SCOPED_TRACE(row.text);
    const fs::path file = dir_ / row.name;
    std::string error;
    EXPECT_FALSE(sim::SaveCapture(log_, file, sim::CaptureOptions{}, error));
    EXPECT_NE(error.find(std::string(1, '\'').append(file.string()).append(1, '\'')), std::string::npos)
        << error;
    EXPECT_NE(error.find(row.reason), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(Files(), std::vector<std::string>{"folder.vcd"});
  }
}

TEST_F(CaptureFileTest, AFileIsReplacedOnlyByAWholeCapture) {
  for (const char* name : {"capture.vcd", "capture.sr"}) {
    SCOPED_TRACE(name);
    const fs::path file = dir_ / name;
    std::ofstream(file) << "earlier";
    sim::TransferLog unclocked = log_;
    unclocked.SetClockHz(0);
    std::string error;
    EXPECT_FALSE(sim::SaveCapture(unclocked, file, sim::CaptureOptions{}, error));
    EXPECT_NE(error.find("no bus clock"), std::string::npos) << error;
    EXPECT_EQ(fs::file_size(file), 7u) << "the earlier file stays as it was";
    ASSERT_TRUE(sim::SaveCapture(log_, file, sim::CaptureOptions{}, error)) << error;
    std::ifstream in(file, std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, std::string(name).ends_with(".vcd") ? "$ver" : "PK\x03\x04");
    fs::remove(file);
    EXPECT_TRUE(Files().empty()) << "no temporary file is left";
  }
}

// A writer that writes into the file in place would change every name of the file; the
// rename leaves an earlier name (a hard link) with the earlier capture.
TEST_F(CaptureFileTest, TheFileIsReplacedByARenameNotWrittenInPlace) {
  for (const char* name : {"capture.vcd", "capture.sr"}) {
    SCOPED_TRACE(name);
    const fs::path file = dir_ / name, other = dir_ / "other-name";
    std::ofstream(file) << "earlier";
    fs::create_hard_link(file, other);
    std::string error;
    ASSERT_TRUE(sim::SaveCapture(log_, file, sim::CaptureOptions{}, error)) << error;
    EXPECT_GT(fs::file_size(file), 7u);
    EXPECT_EQ(fs::file_size(other), 7u) << "the earlier file was written over";
    EXPECT_EQ(fs::hard_link_count(file), 1u);
    fs::remove(file);
    fs::remove(other);
    EXPECT_TRUE(Files().empty()) << "no temporary file is left";
  }
}

// Holds the process's file size limit for the lifetime of the object; a write past it fails
// with EFBIG instead of ending the program.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    ::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  sighandler_t previousHandler_;
};

TEST_F(CaptureFileTest, AWriteThatFailsLeavesTheEarlierFileAndNoTemporary) {
  // Enough transfers that neither format fits in the limit.
  std::vector<sim::Transfer> transfers;
  for (uint64_t i = 0; i < 2000; ++i) transfers.push_back(Write(i * 1000, {uint8_t(i), uint8_t(i * 7)}));
  const sim::TransferLog log = LogOf(transfers);
  for (const char* name : {"capture.vcd", "capture.sr"}) {
    SCOPED_TRACE(name);
    const fs::path file = dir_ / name;
    std::ofstream(file) << "earlier";
    std::string error;
    bool saved = true;
    {
      const FileSizeLimit limit(4096);
      saved = sim::SaveCapture(log, file, sim::CaptureOptions{}, error);
    }
    EXPECT_FALSE(saved);
    EXPECT_NE(error.find("cannot save the capture to '" + file.string() + "': "), std::string::npos) << error;
    EXPECT_EQ(Files(), std::vector<std::string>{name}) << "the temporary is removed";
    EXPECT_EQ(fs::file_size(file), 7u) << "the earlier file stays as it was";
    fs::remove(file);
  }
}

// The capture reaches the disk before it takes the file's name: the temporary is flushed
// (then the folder, for the rename), never the file under its own name.
TEST_F(CaptureFileTest, TheTemporaryIsFlushedToDiskBeforeTheRename) {
  for (const char* name : {"capture.vcd", "capture.sr"}) {
    SCOPED_TRACE(name);
    const fs::path file = dir_ / name;
    FlushedFiles().clear();
    std::string error;
    ASSERT_TRUE(sim::SaveCapture(log_, file, sim::CaptureOptions{}, error)) << error;
    ASSERT_GE(FlushedFiles().size(), 1u);
    const fs::path flushed = FlushedFiles().front();
    EXPECT_EQ(flushed.parent_path(), fs::canonical(dir_));
    EXPECT_TRUE(flushed.filename().string().starts_with(std::string(".") + name + ".")) << flushed;
    EXPECT_TRUE(flushed.filename().string().ends_with(".part")) << flushed;
    fs::remove(file);
  }
}

// A rename the file system refuses: in a sticky folder a user may make the temporary but not
// replace another user's file. The save fails naming the reason, the earlier file stays and
// the temporary goes. The save runs as an unprivileged user (the superuser may replace any
// file), so the test needs the superuser to set it up.
TEST_F(CaptureFileTest, ARefusedRenameIsAFailureAndLeavesNoTemporary) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can make a file of another user here";
  fs::permissions(dir_, fs::perms::all | fs::perms::sticky_bit);
  const fs::path file = dir_ / "capture.vcd";
  std::ofstream(file) << "earlier";
  ASSERT_EQ(::chown(file.c_str(), 0, 0), 0);
  const std::string error = AsUnprivilegedUser([&] {
    std::string reason;
    return sim::SaveCapture(log_, file, sim::CaptureOptions{}, reason) ? std::string("saved") : reason;
  });
  EXPECT_EQ(error, "cannot save the capture to '" + file.string() + "': Operation not permitted");
  EXPECT_EQ(Files(), std::vector<std::string>{"capture.vcd"}) << "the temporary is removed";
  EXPECT_EQ(fs::file_size(file), 7u) << "the earlier file stays as it was";
}

// --- What the capture says beyond its samples ------------------------------------------------

// Transfers of the fixture: a 2-byte write at 0 (29 bit times) and a 1-byte read at 900 us
// (20 bit times), at 100 kHz; then one bit time of idle. At ten ticks a bit (1 MHz, 1 us)
// the capture ends at 900 + 200 + 10.
constexpr uint64_t kFixtureEnd = 900 + 200 + 10;

// A log with two gaps longer than the longest drawn idle time (1 s): 2.5 s and 6.4 s.
sim::TransferLog LogWithLongGaps() {
  return LogOf({Write(0, {1}), Write(2500000, {2}), Write(2600000, {3}), Write(9000000, {4})});
}
constexpr char kGapList[] =
    "2 idle gaps longer than 1.000 s drawn 1.000 s long: 2.500 s before transfer #2, 6.400 s before transfer "
    "#4";
// Four transfers of 20 bit times (200 ticks), the gaps drawn 1 s, the 0.1 s gap as it is, and
// the closing bit time.
constexpr uint64_t kLongGapsEnd = 4 * 200 + 2 * 1000000 + (100000 - 200) + 10;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The VCD's last time stamp, where a reader ends the capture.
uint64_t LastTimeStamp(const std::string& vcd) {
  const size_t at = vcd.rfind("\n#");
  return at == std::string::npos ? 0 : std::stoull(vcd.substr(at + 2));
}

TEST_F(CaptureFileTest, AValueChangeDumpNamesItsTimeScaleItsEndAndItsShortenedGaps) {
  const fs::path file = dir_ / "capture.vcd";
  std::string error;
  ASSERT_TRUE(sim::SaveCapture(log_, file, sim::CaptureOptions{}, error)) << error;
  std::string vcd = ReadAll(file);
  EXPECT_NE(vcd.find("$timescale 1 us $end"), std::string::npos) << vcd;
  EXPECT_EQ(LastTimeStamp(vcd), kFixtureEnd);
  ASSERT_TRUE(sim::SaveCapture(LogWithLongGaps(), file, sim::CaptureOptions{}, error)) << error;
  vcd = ReadAll(file);
  const size_t comment = vcd.find("$comment"), commentEnd = vcd.find("$end", comment);
  ASSERT_NE(commentEnd, std::string::npos) << vcd.substr(0, 400);
  EXPECT_NE(vcd.substr(comment, commentEnd - comment).find(kGapList), std::string::npos)
      << vcd.substr(0, 400);
  EXPECT_EQ(LastTimeStamp(vcd), kLongGapsEnd);
}

// The archive's files by name, read with libzip.
std::map<std::string, std::string> ArchiveFiles(const fs::path& file) {
  std::map<std::string, std::string> files;
  int code = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &code);
  if (!archive) return files;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t stat;
    zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
    std::string bytes(stat.size, '\0');
    zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    if (entry && zip_fread(entry, bytes.data(), stat.size) == static_cast<zip_int64_t>(stat.size))
      files[stat.name] = bytes;
    if (entry) zip_fclose(entry);
  }
  zip_close(archive);
  return files;
}

struct SessionCase {
  const char* text;
  uint32_t clockHz;
  uint64_t longestIdleMicroseconds;
  const char* samplerate;
  uint64_t samples;
  size_t sampleFiles;
  const char* comment;  // the metadata's comment holds this
};

// At 400 kHz, 4 MHz: the 2.5 s and 6.4 s gaps drawn 2 s long make more than one 4 MiB file.
const SessionCase kSessions[] = {
    {"the gaps drawn one second at 100 kHz", 100000, 1000000, "1 MHz", kLongGapsEnd, 1, kGapList},
    {"the gaps drawn two seconds at 400 kHz", 400000, 2000000, "4 MHz",
     4 * 200 + 2 * 8000000 + (400000 - 200) + 10, 4,
     "2 idle gaps longer than 2.000 s drawn 2.000 s long: 2.500 s before transfer #2, 6.400 s before "
     "transfer #4"},
};

class SigrokSessionContentTest : public ::testing::TestWithParam<SessionCase> {
 protected:
  TemporaryFolder folder_{"vx-capture"};
};

TEST_P(SigrokSessionContentTest, MetadataNamesTheSampleRateAndTheSamplesCoverTheLog) {
  const SessionCase& row = GetParam();
  sim::TransferLog log = LogWithLongGaps();
  log.SetClockHz(row.clockHz);
  const fs::path file = folder_.path() / "capture.sr";
  std::string error;
  ASSERT_TRUE(sim::SaveCapture(log, file, sim::CaptureOptions{row.longestIdleMicroseconds}, error)) << error;
  const auto files = ArchiveFiles(file);
  ASSERT_EQ(files.count("metadata"), 1u);
  const std::string& metadata = files.at("metadata");
  EXPECT_NE(metadata.find(std::string("\nsamplerate=") + row.samplerate + "\n"), std::string::npos)
      << metadata;
  EXPECT_NE(metadata.find(row.comment), std::string::npos) << metadata;
  uint64_t samples = 0;
  size_t sampleFiles = 0;
  for (const auto& [name, bytes] : files) {
    if (name.rfind("logic-1-", 0) != 0) continue;
    ++sampleFiles;
    samples += bytes.size();
    EXPECT_EQ(bytes.back() & 3, 3) << name << ": the bus is idle at the end of each file";
  }
  EXPECT_EQ(sampleFiles, row.sampleFiles);
  EXPECT_EQ(samples, row.samples) << "the samples end one bit time after the log's last transfer";
}

INSTANTIATE_TEST_SUITE_P(Clocks, SigrokSessionContentTest, ::testing::ValuesIn(kSessions),
                         RowName<&SessionCase::text>());

}  // namespace
