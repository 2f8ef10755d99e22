#include "model/BitsFileCheck.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <string_view>

#include "platform/Files.h"
#include "platform/TextNumbers.h"

namespace {

constexpr uint8_t kDataRecord = 0x00;
constexpr uint8_t kEndOfFileRecord = 0x01;
constexpr uint8_t kSegmentAddressRecord = 0x02;
constexpr uint8_t kLinearAddressRecord = 0x04;
constexpr size_t kRecordFrameBytes = 5;  // count, two address bytes, type, checksum
constexpr size_t kMinRecordDigits = 2 * kRecordFrameBytes;
constexpr uint64_t kNoLine = std::numeric_limits<uint64_t>::max();

constexpr const char16_t* kLineTooLong = u"the line is longer than 4096 characters";
constexpr const char16_t* kNotHex = u"the record is not pairs of hexadecimal digits";
constexpr const char16_t* kWrongLength = u"the record's length does not match its byte count";
constexpr const char16_t* kWrongChecksum = u"the record's checksum is wrong";
constexpr const char16_t* kNotAtLineStart = u"the record does not begin its line";
constexpr const char16_t* kUnknownType = u"the record's type is not one of 00 to 05";
constexpr const char16_t* kAfterEnd = u"a record follows the end-of-file record";
constexpr const char16_t* kDisagrees =
    u"the record's data differs from an earlier record at the same address";
constexpr const char16_t* kNoData = u"the file holds no data record";
constexpr const char16_t* kNoEnd = u"the file does not end with an end-of-file record";
constexpr const char16_t* kTooLarge = u"the file is larger than 64 MiB";

// The byte count each record type must have (-1: any), and what is said when it has another.
struct RecordKind {
  int length;
  const char16_t* wrongLength;
};
constexpr std::array<RecordKind, 6> kRecordKinds = {{
    {-1, nullptr},                                                        // 00 data
    {0, u"the end-of-file record holds data"},                            // 01
    {2, u"the extended segment address record does not hold two bytes"},  // 02
    {4, u"the start segment address record does not hold four bytes"},    // 03
    {2, u"the extended linear address record does not hold two bytes"},   // 04
    {4, u"the start linear address record does not hold four bytes"},     // 05
}};

int HexDigit(char c) { return HexDigitValue(static_cast<unsigned char>(c)); }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A line that is not a record but holds one out of place: a colon with only blanks before
// it, or a colon followed by nothing but the digits of a record (a byte-order mark or a
// word before it).
bool HoldsMisplacedRecord(std::string_view line) {
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return false;
  if (std::all_of(line.begin(), line.begin() + colon, IsBlank)) return true;
  const std::string_view after = WithoutTrailingBlanks(line.substr(colon + 1));
  return after.size() >= kMinRecordDigits &&
         std::all_of(after.begin(), after.end(), [](char c) { return HexDigit(c) >= 0; });
}

// The bytes of a record line, appended to `bytes`, or why they are not a record.
const char16_t* ParseRecord(std::string_view line, std::vector<uint8_t>& bytes) {
  const std::string_view hex = WithoutTrailingBlanks(line.substr(1));
  if (hex.empty() || hex.size() % 2 != 0) return kNotHex;
  const size_t start = bytes.size();
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]);
    const int low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return kNotHex;
    bytes.push_back(static_cast<uint8_t>(high << 4 | low));
  }
  const std::span<const uint8_t> record(bytes.data() + start, bytes.size() - start);
  if (record.size() < kRecordFrameBytes || record.size() != record[0] + kRecordFrameBytes)
    return kWrongLength;
  uint8_t sum = 0;
  for (uint8_t byte : record) sum = static_cast<uint8_t>(sum + byte);
  if (sum != 0) return kWrongChecksum;
  if (record[3] >= kRecordKinds.size()) return kUnknownType;
  const RecordKind& kind = kRecordKinds[record[3]];
  return kind.length >= 0 && record[0] != kind.length ? kind.wrongLength : nullptr;
}

// A data record placed at its address: the base of the last extended address record, plus
// its offset.
struct PlacedData {
  uint64_t address;
  uint32_t line;
  uint32_t offset;  // of the record in the bytes
};

// The first line (in file order) whose data differs from an earlier line's at one address;
// kNoLine when all agree. The records are visited by address; each address keeps the first
// line that wrote it with its byte and the first later line with another byte. A record's
// data is at most 255 bytes, so only the addresses within 255 bytes of the record being
// visited are still open.
class OverlapCheck {
 public:
  uint64_t FirstDisagreement(const std::vector<uint8_t>& bytes, std::vector<PlacedData>& placed);

 private:
  struct Cell {
    uint64_t first = kNoLine;  // the first line that wrote the address
    uint8_t value = 0;         // its byte
    uint64_t other = kNoLine;  // the first line after it with another byte
  };
  void Add(uint64_t address, uint64_t line, uint8_t value);
  // Closes the addresses below `address`.
  void CloseBelow(uint64_t address);

  static constexpr size_t kWindow = 256;
  std::array<Cell, kWindow> cells_{};
  uint64_t start_ = 0;  // the open addresses are start_ .. end_ - 1
  uint64_t end_ = 0;
  uint64_t found_ = kNoLine;
};

void OverlapCheck::Add(uint64_t address, uint64_t line, uint8_t value) {
  Cell& cell = cells_[address % kWindow];
  if (cell.first == kNoLine) {
    cell = {line, value, kNoLine};
  } else if (value == cell.value) {
    cell.first = std::min(cell.first, line);
  } else if (line < cell.first) {
    // An earlier line with another byte: the line that was first is now the first that differs.
    cell = {line, value, cell.first};
  } else {
    cell.other = std::min(cell.other, line);
  }
}

void OverlapCheck::CloseBelow(uint64_t address) {
  for (; start_ < address && start_ < end_; ++start_) {
    Cell& cell = cells_[start_ % kWindow];
    found_ = std::min(found_, cell.other);
    cell = Cell{};
  }
  start_ = std::max(start_, address);
  end_ = std::max(end_, start_);
}

uint64_t OverlapCheck::FirstDisagreement(const std::vector<uint8_t>& bytes, std::vector<PlacedData>& placed) {
  std::sort(placed.begin(), placed.end(),
            [](const PlacedData& a, const PlacedData& b) { return a.address < b.address; });
  for (const PlacedData& data : placed) {
    CloseBelow(data.address);
    const uint8_t* record = bytes.data() + data.offset;
    for (uint32_t i = 0; i < record[0]; ++i) Add(data.address + i, data.line, record[4 + i]);
    end_ = std::max(end_, data.address + record[0]);
  }
  CloseBelow(end_);
  return found_;
}

// The state of one reading, line by line.
class BitsReading {
 public:
  BitsReading(std::vector<uint8_t>& bytes, uint64_t maxBytes) : bytes_(bytes), maxBytes_(maxBytes) {}

  // Takes the next line; false with the fault when the file is refused at it.
  bool Take(const std::string& line, bool cut, uint32_t number, BitsFileFault& fault);
  // After the last line: the first line whose data disagrees, then the faults of the whole file.
  bool Finish(uint64_t lineFault, BitsFileFault& fault);
  bool HasRecord() const { return recorded_; }
  uint32_t LastOffset() const { return lastOffset_; }

 private:
  void Place(uint32_t number, uint32_t offset);

  std::vector<uint8_t>& bytes_;
  uint64_t maxBytes_;
  uint64_t bytesRead_ = 0;
  uint64_t base_ = 0;  // of the last extended address record
  bool data_ = false;
  bool ended_ = false;
  bool recorded_ = false;
  uint32_t lastOffset_ = 0;
  std::vector<PlacedData> placed_;
};

void BitsReading::Place(uint32_t number, uint32_t offset) {
  const uint8_t* record = bytes_.data() + offset;
  // The address records' two bytes (their length is checked).
  auto word = [record] { return static_cast<uint64_t>(record[4] << 8 | record[5]); };
  switch (record[3]) {
    case kDataRecord:
      if (record[0] == 0) return;
      data_ = true;
      placed_.push_back({base_ + static_cast<uint64_t>(record[1] << 8 | record[2]), number, offset});
      return;
    case kSegmentAddressRecord:
      base_ = word() << 4;
      return;
    case kLinearAddressRecord:
      base_ = word() << 16;
      return;
    default:
      return;
  }
}

bool BitsReading::Take(const std::string& line, bool cut, uint32_t number, BitsFileFault& fault) {
  recorded_ = false;
  bytesRead_ += line.size() + 1;
  const char16_t* reason = nullptr;
  if (bytesRead_ > maxBytes_) {
    fault = {BitsFileFault::Where::File, 0, kTooLarge};
    return false;
  }
  if (cut) {
    reason = kLineTooLong;
  } else if (line.empty() || line[0] != ':') {
    reason = HoldsMisplacedRecord(line) ? kNotAtLineStart : nullptr;
  } else if (ended_) {
    reason = kAfterEnd;
  } else {
    const size_t start = bytes_.size();
    reason = ParseRecord(line, bytes_);
    if (reason) {
      bytes_.resize(start);
    } else {
      recorded_ = true;
      lastOffset_ = static_cast<uint32_t>(start);
      ended_ = bytes_[start + 3] == kEndOfFileRecord;
      Place(number, lastOffset_);
    }
  }
  if (reason) fault = {BitsFileFault::Where::Line, number, reason};
  return reason == nullptr;
}

bool BitsReading::Finish(uint64_t lineFault, BitsFileFault& fault) {
  const uint64_t disagreement = OverlapCheck().FirstDisagreement(bytes_, placed_);
  if (disagreement < lineFault) {
    fault = {BitsFileFault::Where::Line, disagreement, kDisagrees};
    return false;
  }
  if (lineFault != kNoLine) return false;
  if (!data_ || !ended_) {
    fault = {BitsFileFault::Where::End, 0, data_ ? kNoEnd : kNoData};
    return false;
  }
  return true;
}

}  // namespace

std::span<const uint8_t> CheckedBits::Record(size_t index) const {
  const uint8_t* record = bytes_.data() + records_[index].offset;
  return {record, record[0] + kRecordFrameBytes};
}

bool ReadBitsFile(platform::TextFileReader& file, CheckedBits& bits, BitsFileFault& fault) {
  bits = CheckedBits{};
  fault = {};
  if (!file.Rewind()) return false;
  if (file.Length() > kMaxBitsFileBytes) {
    fault = {BitsFileFault::Where::File, 0, kTooLarge};
    return false;
  }
  BitsReading reading(bits.bytes_, kMaxBitsFileBytes);
  uint64_t lineFault = kNoLine;
  uint64_t position = 0;
  std::string line;
  while (file.ReadLine(line)) {
    const auto number = static_cast<uint32_t>(++bits.lines_);
    position += line.size() + 2;
    if (!reading.Take(line, file.LineCut(), number, fault)) {
      if (fault.where == BitsFileFault::Where::File) {
        bits = CheckedBits{};
        return false;
      }
      lineFault = number;
      break;
    }
    if (reading.HasRecord()) bits.records_.push_back({number, reading.LastOffset()});
    if (bits.lines_ % CheckedBits::kLinesPerStatusCheck == 0) bits.statusPositions_.push_back(position);
  }
  const bool checked = reading.Finish(lineFault, fault);
  if (!checked) {
    bits = CheckedBits{};
    return false;
  }
  bits.length_ = file.Length();
  return true;
}
