// The FPGA update's files: a version description and the Intel HEX bits file it names.
// Input: the description up to the first NUL byte, the bits file after it (no NUL: a bits
// file of two data records). Oracles:
// - the description read alone and the folder's version list agree: a description that
//   reads is listed, with the same fields, for its probe type and board revision and names
//   only plain files; one that does not read is listed for none; its version word is the
//   version text's major and minor;
// - "UpdateFpga" through the real add-in answers without a contract fault, touches the
//   probe only for a description that fits it, shows only the update's own messages (and
//   the offline one) and leaves the probe online unless the file left the flash without
//   bits (the reload then fails with its message); every block written into the flash's
//   record register is the bytes of the next record line of the file (hex pairs after the
//   colon), never longer than a record can be; after
//   a success the flash holds the bits and EEPROM word 2 the version word;
// - a bits file is refused exactly when it is no Intel HEX image the probe takes (read here
//   on its own: every record line whole pairs of hex digits, blanks after them allowed, its
//   length its count + 5 and its sum 0, its type 00 to 05 with its length (01 none, 02 and 04
//   two bytes, 03 and 05 four), no line longer than 4096 characters, no line whose colon has
//   only blanks before it or only a record's hex digits after it, no data byte that differs
//   from an earlier one at its address (the offset with the last 02 or 04 base), a data
//   record with data, the end-of-file record last), with one message naming the file and its
//   first bad line; a refused bits file leaves the flash and EEPROM untouched: no transfer
//   at all, the flash's bits and EEPROM word 2 as they were.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzProbeRig.h"
#include "fuzz/FuzzTargets.h"
#include "model/CvxTamberFpga.h"
#include "model/FpgaUpdate.h"

namespace {

constexpr const char* kVersionFile = "F.ver";
constexpr uint8_t kFlashControl = 5, kFlashRecord = 18;
constexpr uint8_t kWritePass = 4, kVerifyPass = 6;
constexpr int32_t kProbeType = 2, kBoardRev = 1;

constexpr const char* kVersionWriteFailed =
    "FPGA bits version number write failed.\r\nThis may cause the incorrect FPGA version\r\n"
    "number to be displayed on the Update Tab.";
constexpr const char* kReloadFailed =
    "FPGA configuration bits failed to reload.\r\nDO NOT cycle power and try updating again.";
constexpr std::string_view kRefusedIntro =
    "FPGA bits download file refused, the probe was not changed:\r\n\r\n  ";
constexpr size_t kMaxLine = 4096;
constexpr const char* kUpdateMessages[] = {
    "New FPGA configuration bits\r\n  successfully downloaded.",
    "Unable to open FPGA bits download file.",
    "FPGA configuration bits download failed.\r\nDO NOT cycle power and try updating again.",
    "FPGA configuration bits verification failed.\r\nDO NOT cycle power and try updating again.",
    kVersionWriteFailed,
    kReloadFailed,
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The record lines of a bits file as the update sends them.
std::vector<std::vector<uint8_t>> RecordsOf(std::string_view bits) {
  std::vector<std::vector<uint8_t>> records;
  while (!bits.empty()) {
    const size_t end = std::min(bits.find('\n'), bits.size());
    std::string_view line = bits.substr(0, end);
    bits.remove_prefix(std::min(end + 1, bits.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] != ':') continue;
    std::vector<uint8_t> bytes;
    for (size_t i = 1; i + 1 < line.size() && HexDigit(line[i]) >= 0 && HexDigit(line[i + 1]) >= 0; i += 2) {
      bytes.push_back(static_cast<uint8_t>(HexDigit(line[i]) << 4 | HexDigit(line[i + 1])));
    }
    records.push_back(std::move(bytes));
  }
  return records;
}

// The lines of a file as the update reads them: split at LF, one CR before it dropped.
std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
  }
  return lines;
}

// A line that is no record but holds one: a colon after blanks only, or a colon followed by
// ten or more hex digits and nothing else but blanks.
bool MisplacedRecord(std::string_view line) {
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return false;
  if (line.find_first_not_of(" \t") == colon) return true;
  std::string_view after = line.substr(colon + 1);
  while (!after.empty() && (after.back() == ' ' || after.back() == '\t')) after.remove_suffix(1);
  return after.size() >= 10 &&
         std::all_of(after.begin(), after.end(), [](char c) { return HexDigit(c) >= 0; });
}

// The byte count a record type needs; -1 for any, -2 for a type the probe does not know.
int TypeLength(uint8_t type) {
  constexpr int kLengths[] = {-1, 0, 2, 4, 2, 4};
  return type < 6 ? kLengths[type] : -2;
}

// The first bad line of a bits file (from 1), 0 for a fault of the whole file, -1 for none.
int64_t FirstBadLine(std::string_view bits) {
  const std::vector<std::string_view> lines = LinesOf(bits);
  bool data = false, ended = false;
  uint64_t base = 0;
  std::map<uint64_t, uint8_t> image;  // every data byte so far at its address
  for (size_t n = 0; n < lines.size(); ++n) {
    std::string_view line = lines[n];
    const int64_t number = static_cast<int64_t>(n + 1);
    if (line.size() > kMaxLine) return number;
    if (line.empty() || line[0] != ':') {
      if (MisplacedRecord(line)) return number;
      continue;
    }
    if (ended) return number;
    line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (line.empty() || line.size() % 2) return number;
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < line.size(); i += 2) {
      if (HexDigit(line[i]) < 0 || HexDigit(line[i + 1]) < 0) return number;
      bytes.push_back(static_cast<uint8_t>(HexDigit(line[i]) << 4 | HexDigit(line[i + 1])));
    }
    unsigned sum = 0;
    for (uint8_t b : bytes) sum += b;
    if (bytes.size() < 5 || bytes.size() != bytes[0] + 5u || sum % 256 != 0) return number;
    const uint8_t type = bytes[3];
    const int length = TypeLength(type);
    if (length == -2 || (length >= 0 && bytes[0] != length)) return number;
    if (type == 2) base = static_cast<uint64_t>(bytes[4] << 8 | bytes[5]) << 4;
    if (type == 4) base = static_cast<uint64_t>(bytes[4] << 8 | bytes[5]) << 16;
    if (type == 0) {
      const uint64_t address = base + static_cast<uint64_t>(bytes[1] << 8 | bytes[2]);
      for (size_t i = 0; i < bytes[0]; ++i) {
        const auto [at, fresh] = image.emplace(address + i, bytes[4 + i]);
        if (!fresh && at->second != bytes[4 + i]) return number;
      }
    }
    data = data || (type == 0 && bytes[0] > 0);
    ended = type == 1;
  }
  return data && ended ? -1 : 0;
}

bool SameRecord(const CvxTamberFpga& a, const CvxTamberFpga& b) {
  return a.ProbeType() == b.ProbeType() && a.BoardRev() == b.BoardRev() &&
         a.VersionFile() == b.VersionFile() && a.VersionText() == b.VersionText() &&
         a.BitsFile() == b.BitsFile() && a.ReleaseTextFile() == b.ReleaseTextFile();
}

// Inside the folder: no separator, no drive letter, not "..".
bool Plain(const VxString& name) {
  const bool drive = name.size() >= 2 && name[1] == u':' && name[0] < 128 && std::isalpha(name[0]);
  return name != u".." && !drive && name.find(u'/') == VxString::npos && name.find(u'\\') == VxString::npos;
}

// What the folder lists and what the description reads as must agree; true when it fits
// the rig's probe.
bool CheckDescription(const VxString& folder) {
  CvxTamberFpga record;
  const bool read = ReadFpgaVersionFile(folder, Utf8ToText(kVersionFile), record);
  if (read && (!Plain(record.BitsFile()) || !Plain(record.ReleaseTextFile()))) {
    FuzzFailure("a description naming a file outside the folder was read");
  }
  int32_t major = 0, minor = 0;
  const uint16_t word = ParseFpgaVersionText(record.VersionText(), major, minor)
                            ? static_cast<uint16_t>((major & 255) << 8 | (minor & 255))
                            : 0;
  if (FpgaVersionWord(record.VersionText()) != word) FuzzFailure("the version word is not major.minor");
  const std::vector<CvxTamberFpga> listed =
      FindFpgaVersions(folder, read ? record.ProbeType() : kProbeType, read ? record.BoardRev() : kBoardRev);
  const size_t found = std::count_if(listed.begin(), listed.end(), [](const CvxTamberFpga& r) {
    return TextToUtf8(r.VersionFile()).find(kVersionFile) != std::string::npos;
  });
  if (found != (read ? 1u : 0u)) FuzzFailure("the version list and the description disagree");
  for (const CvxTamberFpga& r : listed) {
    if (read && !SameRecord(r, record)) FuzzFailure("the listed version differs from the description");
  }
  return read && record.ProbeType() == kProbeType && record.BoardRev() == kBoardRev;
}

void CheckRecordsSent(const fuzz_rig::ProbeRig& rig, const std::vector<std::vector<uint8_t>>& records) {
  size_t next = 0;
  for (const sim::RegisterAccess& access : rig.probe.log().Accesses()) {
    if (access.direction != sim::Direction::Write) continue;
    if (access.reg == kFlashControl && access.data.size() == 1 &&
        (access.data[0] == kWritePass || access.data[0] == kVerifyPass)) {
      next = 0;
    } else if (access.reg == kFlashRecord) {
      if (access.data.size() > FpgaUpdate::kMaxRecordBytes)
        FuzzFailure("a record longer than a block was sent");
      if (next >= records.size() || access.data != records[next]) {
        FuzzFailure("a block differs from the file's next record");
      }
      ++next;
    }
  }
}

// The file a description names as its bits, as the fuzz target wrote it; none when it names
// no regular file of the folder.
std::optional<std::string> NamedBits(const CvxTamberFpga& record, const std::string& description,
                                     const std::string& bits) {
  const std::string name = TextToUtf8(record.BitsFile());
  if (name == "V.hex") return bits;
  if (name == "V.txt") return std::string("Release text\r\n");
  if (name == kVersionFile) return description;
  return std::nullopt;
}

// A bits file that fits and opens is refused exactly when it is no image, with one message
// naming it and its first bad line.
void CheckRefusal(bool fits, const std::string& description, const std::string& bits,
                  const std::vector<std::string>& messages) {
  CvxTamberFpga record;
  ReadFpgaVersionFile(Utf8ToText(fuzz_rig::Install().Fpga().string()), Utf8ToText(kVersionFile), record);
  const std::optional<std::string> named = fits ? NamedBits(record, description, bits) : std::nullopt;
  const size_t refusals = std::count_if(messages.begin(), messages.end(),
                                        [](const std::string& m) { return m.starts_with(kRefusedIntro); });
  const int64_t bad = named ? FirstBadLine(*named) : -1;
  if (bad < 0) {
    if (refusals != 0) FuzzFailure("an Intel HEX image or a file that does not open was refused");
    return;
  }
  if (messages.size() != 1 || refusals != 1) FuzzFailure("a bad bits file was not refused with one message");
  const std::string where = bad == 0 ? "At the end of the file: " : "Line " + std::to_string(bad) + ": ";
  std::string expected = "/";
  expected.append(TextToUtf8(record.BitsFile())).append("\r\n\r\n").append(where);
  if (messages[0].find(expected) == std::string::npos) FuzzFailure("the refusal names another file or line");
}

}  // namespace

int FuzzFpgaFiles(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  const std::string description(input.substr(0, split));
  const std::string bits =
      split == std::string_view::npos ? addins_test::BitsFile(2) : std::string(input.substr(split + 1));
  const addins_test::AddInsTree& install = fuzz_rig::Install();
  for (const auto& entry : std::filesystem::directory_iterator(install.Fpga())) {
    std::filesystem::remove(entry.path());
  }
  addins_test::AddInsTree::Write(install.Fpga() / kVersionFile, description);
  addins_test::AddInsTree::Write(install.Fpga() / "V.hex", bits);
  addins_test::AddInsTree::Write(install.Fpga() / "V.txt", "Release text\r\n");
  const bool fits = CheckDescription(Utf8ToText(install.Fpga().string()));

  fuzz_rig::ProbeRig rig;
  const uint64_t before = rig.probe.log().Count();
  const uint16_t versionBefore = rig.probe.EepromWord(2);
  const bool bitsBefore = rig.probe.FlashHoldsBits();
  const auto outcome = rig.instance->ExecuteCommand(u"UpdateFpga", Utf8ToText(kVersionFile));
  rig.CheckCall(outcome, "UpdateFpga");
  if (!fits && rig.probe.log().Count() != before) {
    FuzzFailure("a description that does not fit touched the probe");
  }
  const std::vector<std::string> messages = rig.MessageTexts();
  CheckRefusal(fits, description, bits, messages);
  if (std::any_of(messages.begin(), messages.end(),
                  [](const std::string& m) { return m.starts_with(kRefusedIntro); })) {
    if (rig.probe.log().Count() != before || rig.probe.EepromWord(2) != versionBefore ||
        rig.probe.FlashHoldsBits() != bitsBefore || rig.probe.Flash().erases != 0) {
      FuzzFailure("a refused bits file touched the probe");
    }
  }
  for (const std::string& text : messages) {
    if (text != fuzz_rig::kOfflineMessage && !text.starts_with(kRefusedIntro) &&
        std::find(std::begin(kUpdateMessages), std::end(kUpdateMessages), text) ==
            std::end(kUpdateMessages)) {
      FuzzFailure(("a message the update does not show: " + text).c_str());
    }
  }
  // Only a probe whose flash was left without bits cannot load its image again.
  const bool reloadFailed = std::find(messages.begin(), messages.end(), kReloadFailed) != messages.end();
  if (!rig.Online() && (rig.probe.FlashHoldsBits() || !reloadFailed)) {
    FuzzFailure("the update took a probe with bits offline");
  }
  CheckRecordsSent(rig, RecordsOf(bits));
  if (outcome.Ok()) {
    CvxTamberFpga record;
    ReadFpgaVersionFile(Utf8ToText(install.Fpga().string()), Utf8ToText(kVersionFile), record);
    if (!rig.probe.FlashHoldsBits() || rig.probe.EepromWord(2) != FpgaVersionWord(record.VersionText())) {
      FuzzFailure("a successful update left other bits or another version word");
    }
  }
  return 0;
}

VX_FUZZ_TARGET(FuzzFpgaFiles)
