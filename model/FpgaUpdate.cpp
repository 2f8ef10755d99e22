#include "model/FpgaUpdate.h"

#include <algorithm>

#include "model/BitsFileCheck.h"
#include "model/CvxTamberFpga.h"
#include "model/ProbeBus.h"
#include "model/ProbeRegisters.h"
#include "platform/DisplayPath.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Sleep.h"
#include "platform/TextNumbers.h"
#include "services/CvxProbeAddInBase.h"

namespace {

enum FlashCommand : uint8_t { StartErase = 0, FinishErase = 2, StartWrite = 4, StartVerify = 6, EndPass = 8 };
constexpr uint8_t kEraseError = 0x02;
constexpr uint8_t kWriteError = 0x04;
constexpr uint8_t kVerifyError = 0x08;

constexpr int32_t kEraseAttempts = 8;
constexpr int32_t kEraseStepsPerAttempt = 240;
constexpr uint32_t kEraseStepMs = 1000;
constexpr int32_t kFlashIdleTimeoutMs = 200;
constexpr int32_t kLinesPerStatusCheck = 20;
constexpr uint64_t kLineEndBytes = 2;  // progress counts every line end as CR LF
constexpr uint16_t kFailedVersionWord = 0xFFFF;

constexpr MessageSeverity kSeverityError = MessageSeverity::Fatal;
constexpr MessageSeverity kSeverityFailure = MessageSeverity::Error;
constexpr MessageSeverity kSeverityInformation = MessageSeverity::Information;

constexpr const char16_t* kCannotOpen = u"Unable to open FPGA bits download file.";
constexpr const char16_t* kRefusedIntro =
    u"FPGA bits download file refused, the probe was not changed:\r\n\r\n  ";
constexpr const char16_t* kDownloadFailed =
    u"FPGA configuration bits download failed.\r\nDO NOT cycle power and try updating again.";
constexpr const char16_t* kVerifyFailed =
    u"FPGA configuration bits verification failed.\r\nDO NOT cycle power and try updating again.";
constexpr const char16_t* kVersionWriteFailed =
    u"FPGA bits version number write failed.\r\nThis may cause the incorrect FPGA version\r\n"
    u"number to be displayed on the Update Tab.";
constexpr const char16_t* kUpdated = u"New FPGA configuration bits\r\n  successfully downloaded.";
constexpr const char16_t* kReloadFailed =
    u"FPGA configuration bits failed to reload.\r\nDO NOT cycle power and try updating again.";

int HexDigit(char c) { return HexDigitValue(static_cast<unsigned char>(c)); }

// The file and its first bad line, said before anything reaches the probe.
VxString BitsFileRefusal(const VxString& bitsPath, const BitsFileFault& fault) {
  const VxString where =
      fault.line == 0 ? VxString(u"At the end of the file") : FormatText(u"Line %d", fault.line);
  return kRefusedIntro + platform::DisplayPath(bitsPath) + u"\r\n\r\n" + where + u": " + fault.reason + u".";
}

int32_t ProgressPosition(uint64_t position) {
  return static_cast<int32_t>(std::min<uint64_t>(position, INT32_MAX));
}

}  // namespace

FpgaUpdate::FpgaUpdate(ProbeBus& bus, CvxProbeAddInBase& addIn, FpgaUpdateTarget& model)
    : bus_(bus), addIn_(addIn), model_(model) {}

bool FpgaUpdate::Update(const VxString& bitsPath, const VxString& versionText) {
  if (!WriteBits(bitsPath)) return false;
  if (!WriteVersion(versionText)) addIn_.ShowMessage(kSeverityFailure, kVersionWriteFailed);
  model_.ForgetLoadedFpgaImage();
  if (model_.Online()) {
    if (!model_.ApplySetup(false)) model_.GoOffline(true);
  } else {
    // A probe lost during the update is searched for again: finish-online alone would mark
    // the model online without the probe's identity and groups, its pods left "Offline".
    model_.FindProbe();
  }
  if (!model_.Online()) {
    addIn_.ShowMessage(kSeverityFailure, kReloadFailed);
    return false;
  }
  addIn_.ShowMessage(kSeverityInformation, kUpdated);
  return true;
}

bool FpgaUpdate::WriteBits(const VxString& bitsPath) {
  ProbeBus::VerifyOffScope verifyOff(bus_);
  platform::TextFileReader file(kMaxBitsLineBytes);
  if (!file.Open(bitsPath)) {
    addIn_.ShowMessage(kSeverityError, kCannotOpen);
    return false;
  }
  // The erase cannot be undone: a file that cannot replace the bits never reaches it.
  BitsFileFault fault;
  if (!CheckBitsFile(file, fault) || !file.Rewind()) {
    addIn_.ShowMessage(kSeverityError, BitsFileRefusal(bitsPath, fault));
    return false;
  }
  bool erased = false;
  for (int32_t retry = 0; retry < kEraseAttempts && !erased; ++retry) erased = Erase(retry);
  if (!erased) return false;
  if (!Download(file, true)) {
    StoreVersionWord(kFailedVersionWord);
    Erase(0);
    addIn_.ShowMessage(kSeverityFailure, kDownloadFailed);
    return false;
  }
  if (!file.Rewind() || !Download(file, false)) {
    Erase(0);
    addIn_.ShowMessage(kSeverityFailure, kVerifyFailed);
    return false;
  }
  return true;
}

bool FpgaUpdate::WriteFlashControl(uint8_t command) {
  if (bus_.Write8(bus_.PrimaryModule(), probe_reg::Flash, command)) return true;
  model_.GoOffline(true);
  return false;
}

bool FpgaUpdate::Erase(int32_t retry) {
  if (!WriteFlashControl(StartErase)) return false;
  const VxString text = retry == 0 ? VxString(u"Erasing FPGA bits ...")
                                   : FormatText(u"Erasing FPGA bits - Retry %d ...", retry);
  const int32_t steps = (retry + 1) * kEraseStepsPerAttempt;
  addIn_.BeginProgress(0, text, 0, steps);
  bool cancelled = false;  // the erase cannot be stopped
  for (int32_t step = 0; step < steps; ++step) {
    addIn_.UpdateProgress(text, step, cancelled);
    platform::VxSleep(kEraseStepMs);
  }
  bool erased = WriteFlashControl(FinishErase) && bus_.WaitFlashIdle(kFlashIdleTimeoutMs);
  if (erased) {
    uint8_t status = 0;
    if (!bus_.Read8(bus_.PrimaryModule(), probe_reg::Flash, status)) {
      model_.GoOffline(true);
      erased = false;
    } else {
      erased = (status & kEraseError) == 0;
    }
  }
  addIn_.EndProgress(cancelled);
  return erased;
}

std::vector<uint8_t> FpgaUpdate::RecordBytes(const std::string& line, size_t limit) {
  std::vector<uint8_t> bytes;
  for (size_t i = 1; i + 1 < line.size() && bytes.size() <= limit; i += 2) {
    const int high = HexDigit(line[i]);
    const int low = HexDigit(line[i + 1]);
    if (high < 0 || low < 0) break;
    bytes.push_back(static_cast<uint8_t>(high << 4 | low));
  }
  return bytes;
}

bool FpgaUpdate::IsDataRecord(const std::string& line) {
  return line.size() >= 9 && line.compare(7, 2, "00") == 0;
}

bool FpgaUpdate::PassStatusClear(uint8_t errorBit) {
  uint8_t status = 0;
  if (!bus_.Read8(bus_.PrimaryModule(), probe_reg::Flash, status)) {
    model_.GoOffline(true);
    return false;
  }
  return (status & errorBit) == 0;
}

bool FpgaUpdate::Download(platform::TextFileReader& file, bool write) {
  if (!WriteFlashControl(write ? StartWrite : StartVerify)) return false;
  const VxString text = write ? VxString(u"Downloading and writing FPGA bits ...")
                              : VxString(u"Downloading and verifying FPGA bits ...");
  const uint8_t errorBit = write ? kWriteError : kVerifyError;
  addIn_.BeginProgress(0, text, 0, ProgressPosition(file.Length()));
  bool cancelled = false;  // the passes cannot be stopped
  bool passed = true;
  int32_t lines = 0;
  uint64_t position = 0;
  uint64_t dataRecords = 0;
  std::string line;
  while (passed && file.ReadLine(line)) {
    ++lines;
    position += line.size() + kLineEndBytes;
    if (!line.empty() && line[0] == ':') {
      const std::vector<uint8_t> record = RecordBytes(line);
      dataRecords += IsDataRecord(line);
      // A record the probe cannot take in one block (or a file that changed since it was
      // checked) fails the pass like a refused write.
      if (record.size() > kMaxRecordBytes || file.LineCut()) {
        passed = false;
      } else if (!bus_.RawWrite(bus_.PrimaryModule(), probe_reg::FpgaRecord, record)) {
        model_.GoOffline(true);
        passed = false;
      } else if (!IsDataRecord(line) && !bus_.WaitFlashIdle(kFlashIdleTimeoutMs)) {
        passed = false;
      }
    }
    if (passed && lines == kLinesPerStatusCheck) {
      addIn_.UpdateProgress(text, ProgressPosition(position), cancelled);
      lines = 0;
      passed = PassStatusClear(errorBit);
    }
  }
  addIn_.EndProgress(cancelled);
  // A pass over no data put nothing into the flash.
  if (passed) passed = dataRecords > 0 && PassStatusClear(errorBit);
  return WriteFlashControl(EndPass) && passed;
}

bool FpgaUpdate::WriteVersion(const VxString& versionText) {
  return StoreVersionWord(FpgaVersionWord(versionText));
}

bool FpgaUpdate::StoreVersionWord(uint16_t word) {
  const int32_t module = bus_.PrimaryModule();
  const uint8_t address = eeprom_word::FpgaBitsRev;
  uint16_t readBack = 0;
  const bool stored = bus_.Write16(module, probe_reg::EepromCommand, eeprom_cmd::WriteEnable) &&
                      bus_.Write16(module, probe_reg::EepromCommand, eeprom_cmd::Write + address) &&
                      bus_.Write16(module, probe_reg::EepromData, word) &&
                      bus_.WaitEepromReady(eeprom_cmd::ReadyTimeoutMs) &&
                      bus_.Write16(module, probe_reg::EepromCommand, eeprom_cmd::WriteDisable) &&
                      bus_.ReadEepromWord(address, readBack);
  if (stored) {
    model_.SetFpgaBitsRev(readBack);
  } else {
    model_.GoOffline(true);
  }
  return stored;
}
