// The platform's part of writing a setup into the probe: the order of the steps, the FPGA
// configuration image, the DAC table, cable detection and the "SetDac" command.
#include <array>
#include <vector>

#include "model/CvxTamberModel.h"
#include "model/ProbeBus.h"
#include "model/ProbeRegisters.h"
#include "platform/Sleep.h"
#include "platform/TextNumbers.h"
#include "setup/CvxTamberSetup.h"
#include "setup/SetupCodes.h"

namespace {

// Configuration image by LaneMode: x1, x2, x4, x8, x12, x16, "x1 and x2", "x1 and x4".
constexpr std::array<uint8_t, kLaneModeCount> kLaneModeImages = {4, 3, 2, 1, 0, 0, 6, 5};
constexpr uint8_t kSymbolErrorTestImage = 7;

constexpr uint8_t kLoadPossible = 0x08;
constexpr uint8_t kLoadedMask = 0x07;
constexpr uint8_t kLoaded = 0x01;
constexpr int kLoadPolls = 3;
constexpr uint32_t kLoadPollMs = 1000;
constexpr uint32_t kSettleMs = 50;

constexpr uint8_t kCaptureResetValue = 3;

// The DAC behind each stored EEPROM word 4..23.
constexpr std::array<uint8_t, eeprom_word::DacCount> kDacNumbers = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x10, 0x11,
    0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x20, 0x21, 0x22, 0x23,
};
constexpr uint8_t kErasedDacValue = 128;

constexpr uint32_t kRefClkOutModes = 4;

// Cable detection steps the comparator threshold of DAC 0x25 up by 32 per cable code.
constexpr uint16_t kCableDac = 0x2500;
constexpr int kFirstCableThreshold = 31;
constexpr int kCableThresholdStep = 32;
constexpr int kLastCableThreshold = 255;
constexpr uint8_t kComparatorBit = 0x02;

// "SetDac" indexes: 0..19 are stored in the EEPROM, 20..22 are written only.
constexpr int64_t kStoredDacIndexes = 20;
constexpr int64_t kDacIndexes = 23;

uint8_t DacNumberOfIndex(int64_t index) {
  if (index < 8) return static_cast<uint8_t>(index);
  if (index < 16) return static_cast<uint8_t>(0x10 + index - 8);
  return static_cast<uint8_t>(0x20 + index - 16);
}

std::vector<VxStringView> SplitAtBlanks(VxStringView text) {
  std::vector<VxStringView> tokens;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != u' ' && text[i] != u'\t') ++i;
    if (i > start) tokens.push_back(text.substr(start, i - start));
  }
  return tokens;
}

}  // namespace

bool CvxTamberModel::ApplySetup(bool force) {
  using Step = bool (CvxTamberModel::*)();
  // The symbol error rate test needs the clocks and the test registers only.
  static constexpr Step kSymbolErrorTestSteps[] = {
      &CvxTamberModel::WriteDacTable, &CvxTamberModel::WriteRefClkOut, &CvxTamberModel::WriteRefClock,
      &CvxTamberModel::ResetCapture,  &CvxTamberModel::WriteSertMode,  &CvxTamberModel::WriteStimulus,
  };
  static constexpr Step kAcquisitionSteps[] = {
      &CvxTamberModel::WriteDacTable,      &CvxTamberModel::WriteRefClkOut,
      &CvxTamberModel::WriteRefClock,      &CvxTamberModel::ResetCapture,
      &CvxTamberModel::WriteSerdes,        &CvxTamberModel::WriteDataMode,
      &CvxTamberModel::WriteScrambling,    &CvxTamberModel::WriteAcqMode,
      &CvxTamberModel::WriteLaneMux,       &CvxTamberModel::WriteLaneEnables,
      &CvxTamberModel::WriteLaneInversion, &CvxTamberModel::WriteRecognizers,
      &CvxTamberModel::WriteTriggerOut,    &CvxTamberModel::WriteStimulus,
  };

  if (force) LoadedFpgaImage_ = kUnknownFpgaImage;
  if (!LoadFpgaImage()) return false;
  const bool symbolErrorTest = setup_.GetAcqMode() == Code(AcqMode::SymbolErrorTest);
  const std::span<const Step> steps = symbolErrorTest ? std::span<const Step>(kSymbolErrorTestSteps)
                                                      : std::span<const Step>(kAcquisitionSteps);
  for (Step step : steps)
    if (!(this->*step)()) return false;
  return true;
}

uint8_t CvxTamberModel::FpgaImageForSetup() const {
  if (setup_.GetAcqMode() == Code(AcqMode::SymbolErrorTest)) return kSymbolErrorTestImage;
  const uint32_t laneMode = setup_.GetLaneMode();
  return laneMode < kLaneModeImages.size() ? kLaneModeImages[laneMode] : 0;
}

bool CvxTamberModel::LoadFpgaImage() {
  const uint8_t image = FpgaImageForSetup();
  if (LoadedFpgaImage_ == image) return true;
  LoadedFpgaImage_ = kUnknownFpgaImage;
  const int32_t module = connections_.PrimaryModule();
  uint8_t status = 0;
  if (!bus_->Read8(module, probe_reg::FpgaImage, status) || !(status & kLoadPossible)) return false;
  if (!bus_->Write8(module, probe_reg::Control, 0) || !bus_->Write8(module, probe_reg::FpgaImage, image))
    return false;
  bool loaded = false;
  for (int poll = 0; poll < kLoadPolls && !loaded; ++poll) {
    platform::VxSleep(kLoadPollMs);
    if (!bus_->Read8(module, probe_reg::FpgaImage, status)) break;
    loaded = (status & kLoadedMask) == kLoaded;
  }
  if (!loaded) return bus_->VerifyOff();
  LoadedFpgaImage_ = image;
  platform::VxSleep(kSettleMs);
  return ReadIdentity();
}

bool CvxTamberModel::ResetCapture() {
  const int32_t module = connections_.PrimaryModule();
  const bool written = bus_->VerifiedWrite8(module, probe_reg::Control, 0) &&
                       bus_->Write8(module, probe_reg::CaptureReset, kCaptureResetValue);
  platform::VxSleep(kSettleMs);
  return written;
}

bool CvxTamberModel::WriteDacTable() {
  std::array<uint16_t, eeprom_word::DacCount> words{};
  if (!bus_->ReadEepromWords(eeprom_word::FirstDac, words)) return false;
  for (size_t i = 0; i < words.size(); ++i) {
    // A word with a high byte is erased: the DAC gets its middle value.
    const uint8_t value = (words[i] >> 8) ? kErasedDacValue : static_cast<uint8_t>(words[i]);
    if (!bus_->Write16(connections_.PrimaryModule(), probe_reg::Dac,
                       static_cast<uint16_t>(kDacNumbers[i] << 8 | value)))
      return false;
  }
  return true;
}

bool CvxTamberModel::WriteRefClkOut() {
  const uint32_t mode = setup_.GetRefClkOutMode();
  if (mode >= kRefClkOutModes) return false;
  return bus_->VerifiedWrite8(connections_.PrimaryModule(), probe_reg::RefClkOutSelect,
                              static_cast<uint8_t>(mode));
}

bool CvxTamberModel::WriteDataMode() { return true; }

bool CvxTamberModel::WriteSertMode() {
  return bus_->Write8(connections_.PrimaryModule(), probe_reg::SertMode0, 1) &&
         bus_->Write8(connections_.PrimaryModule(), probe_reg::SertMode1, 1);
}

bool CvxTamberModel::WriteAcqMode() {
  uint8_t value = 0;
  switch (setup_.GetAcqMode()) {
    case Code(AcqMode::Analysis):
    case Code(AcqMode::PodId):
    case Code(AcqMode::DeSkew):
      value = static_cast<uint8_t>(setup_.GetAcqMode());
      break;
    case Code(AcqMode::SelfTest):
      value = Code(AcqMode::Analysis);
      break;
    case Code(AcqMode::SymbolErrorTest):
      return true;
    default:
      return false;
  }
  return bus_->Write8(connections_.PrimaryModule(), probe_reg::AcqMode, value);
}

bool CvxTamberModel::QueryCable(uint32_t& cable) {
  const int32_t module = connections_.PrimaryModule();
  uint32_t code = 0;
  for (int threshold = kFirstCableThreshold; threshold <= kLastCableThreshold;
       threshold += kCableThresholdStep) {
    uint8_t comparator = 0;
    if (!bus_->Write16(module, probe_reg::Dac, static_cast<uint16_t>(kCableDac + threshold)) ||
        !bus_->Read8(module, probe_reg::Dac, comparator)) {
      cable = kCableUnknown;
      return false;
    }
    if (!(comparator & kComparatorBit)) break;
    ++code;
  }
  cable = code;
  return true;
}

bool CvxTamberModel::SetDac(const VxString& text) {
  if (!Online_) return false;
  const std::vector<VxStringView> tokens = SplitAtBlanks(text);
  int64_t index = 0;
  int64_t value = 0;
  if (tokens.size() < 2 || !ReadCommandNumber(tokens[0], index) || !ReadCommandNumber(tokens[1], value))
    return false;
  // A DAC value is one byte: anything wider would spill into the DAC number.
  if (index < 0 || index >= kDacIndexes || value < 0 || value > 0xFF) return false;
  const uint16_t word = static_cast<uint16_t>(DacNumberOfIndex(index) << 8 | value);
  if (!bus_->Write16(connections_.PrimaryModule(), probe_reg::Dac, word)) {
    GoOffline(true);
    return false;
  }
  if (index >= kStoredDacIndexes) return true;
  const uint8_t address = static_cast<uint8_t>(eeprom_word::FirstDac + index);
  uint16_t stored = 0;
  if (!bus_->WriteEepromWord(address, static_cast<uint16_t>(value)) ||
      !bus_->ReadEepromWord(address, stored)) {
    GoOffline(true);
    return false;
  }
  return stored == value;
}

int32_t CvxTamberModel::ProbeDelay(int32_t) const { return 0; }
