#include "model/BitsFileCheck.h"

#include <string>
#include <string_view>

#include "platform/Files.h"
#include "platform/TextNumbers.h"

namespace {

constexpr uint8_t kDataRecord = 0x00;
constexpr uint8_t kEndOfFileRecord = 0x01;
constexpr size_t kRecordFrameBytes = 5;  // count, two address bytes, type, checksum

constexpr const char16_t* kLineTooLong = u"the line is longer than 4096 characters";
constexpr const char16_t* kNotHex = u"the record is not pairs of hexadecimal digits";
constexpr const char16_t* kWrongLength = u"the record's length does not match its byte count";
constexpr const char16_t* kWrongChecksum = u"the record's checksum is wrong";
constexpr const char16_t* kAfterEnd = u"a record follows the end-of-file record";
constexpr const char16_t* kNoData = u"the file holds no data record";
constexpr const char16_t* kNoEnd = u"the file does not end with an end-of-file record";

int HexDigit(char c) { return HexDigitValue(static_cast<unsigned char>(c)); }

// The bytes of a record line, or why they are not a record.
const char16_t* ParseRecord(std::string_view line, std::basic_string<uint8_t>& bytes) {
  bytes.clear();
  std::string_view hex = line.substr(1);
  while (!hex.empty() && (hex.back() == ' ' || hex.back() == '\t')) hex.remove_suffix(1);
  if (hex.empty() || hex.size() % 2 != 0) return kNotHex;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]);
    const int low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return kNotHex;
    bytes.push_back(static_cast<uint8_t>(high << 4 | low));
  }
  if (bytes.size() < kRecordFrameBytes || bytes.size() != bytes[0] + kRecordFrameBytes) return kWrongLength;
  uint8_t sum = 0;
  for (uint8_t byte : bytes) sum = static_cast<uint8_t>(sum + byte);
  return sum == 0 ? nullptr : kWrongChecksum;
}

}  // namespace

bool CheckBitsFile(platform::TextFileReader& file, BitsFileFault& fault) {
  fault = {};
  if (!file.Rewind()) return false;
  bool data = false;
  bool ended = false;
  uint64_t number = 0;
  std::string line;
  std::basic_string<uint8_t> bytes;
  while (file.ReadLine(line)) {
    ++number;
    const char16_t* reason = file.LineCut() ? kLineTooLong : nullptr;
    if (!reason && !line.empty() && line[0] == ':') {
      reason = ended ? kAfterEnd : ParseRecord(line, bytes);
      if (!reason) {
        data = data || (bytes[3] == kDataRecord && bytes[0] > 0);
        ended = bytes[3] == kEndOfFileRecord;
      }
    }
    if (reason) {
      fault = {number, reason};
      return false;
    }
  }
  if (!data || !ended) {
    fault = {0, data ? kNoEnd : kNoData};
    return false;
  }
  return true;
}
