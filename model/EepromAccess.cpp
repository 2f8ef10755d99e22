// The probe's serial EEPROM behind the command and data registers, the two polling waits,
// the identity words and a new probe identifier. All of it goes to the primary module.
#include <vector>

#include "model/CvxTamberModel.h"
#include "model/NumberText.h"
#include "model/ProbeRegisters.h"
#include "platform/Sleep.h"

namespace {

// The two wait loops sleep this long before each status read, so even a device that is ready at
// once costs one interval.
constexpr uint32_t kPollInterval = 20;
// Counted down in steps of 20, this allows five polls: at 100, 80, 60, 40 and 20 remaining.
constexpr int32_t kEepromTimeout = 100;

}  // namespace

// Bit 0 set means ready. A failed read and an expired timeout both return false, and the probe is
// not taken offline here; SetSerial does that itself when its sequence fails.
bool CvxTamberModel::WaitEepromReady(int32_t timeoutMs) {
  for (int32_t remaining = timeoutMs; remaining >= 1; remaining -= kPollInterval) {
    platform::VxSleep(kPollInterval);
    uint8_t status = 0;
    if (!Read8(PrimaryModule(), probe_reg::EepromCommand, status)) return false;
    if (status & 0x01) return true;
  }
  return false;
}

// The polarity is the reverse of WaitEepromReady: bit 0 clear means idle. A failed read takes the
// probe offline, while a timeout only returns false.
bool CvxTamberModel::WaitFlashIdle(int32_t timeoutMs) {
  for (int32_t remaining = timeoutMs; remaining >= 1; remaining -= kPollInterval) {
    platform::VxSleep(kPollInterval);
    uint8_t status = 0;
    if (!Read8(PrimaryModule(), probe_reg::Flash, status)) {
      GoOffline(true);
      return false;
    }
    if ((status & 0x01) == 0) return true;
  }
  return false;
}

// The word address is added to the command code, so one 16-bit write selects both; the data
// register is read only if that write succeeded.
bool CvxTamberModel::ReadEepromWord(uint8_t address, uint16_t& value) {
  return Write16(PrimaryModule(), probe_reg::EepromCommand, eeprom_cmd::Read + address) &&
         Read16(PrimaryModule(), probe_reg::EepromData, value);
}

// One read command, then all words as one block, each least significant byte first.
bool CvxTamberModel::ReadEepromWords(uint8_t first, std::span<uint16_t> words) {
  if (!Write16(PrimaryModule(), probe_reg::EepromCommand, eeprom_cmd::Read + first)) return false;
  std::vector<uint8_t> bytes(words.size() * 2);
  if (!RawRead(PrimaryModule(), probe_reg::EepromData, bytes)) return false;
  for (size_t i = 0; i < words.size(); ++i) {
    // Bytes 0x34, 0x12 become the word 0x1234.
    words[i] = static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  }
  return true;
}

// The && chain fixes the order: enable writing, send the command with its address, send the data,
// wait for ready, and only then disable writing again.
bool CvxTamberModel::WriteEepromWord(uint8_t address, uint16_t value) {
  const int32_t module = PrimaryModule();
  return Write16(module, probe_reg::EepromCommand, eeprom_cmd::WriteEnable) &&
         Write16(module, probe_reg::EepromCommand, eeprom_cmd::Write + address) &&
         Write16(module, probe_reg::EepromData, value) && WaitEepromReady(kEepromTimeout) &&
         Write16(module, probe_reg::EepromCommand, eeprom_cmd::WriteDisable);
}

bool CvxTamberModel::SetSerial(const VxString& text) {
  if (!Online_) return false;
  int64_t number = 0;
  // The parser already caps the magnitude at 0xFFFFFFFF, so only the negative end needs a check.
  // -1 is accepted and stored as 0xFFFFFFFF.
  if (!ParseNumberText(text, number) || number < INT32_MIN) return false;
  const int32_t module = PrimaryModule();
  // The last step reads the identifier back, so ProbeId_ holds what the probe reports rather than
  // what was typed.
  const bool written = Write16(module, probe_reg::EepromCommand, eeprom_cmd::WriteEnable) &&
                       Write32(module, probe_reg::ProbeId, static_cast<uint32_t>(number)) &&
                       WaitEepromReady(kEepromTimeout) &&
                       Write16(module, probe_reg::EepromCommand, eeprom_cmd::WriteDisable) &&
                       Read32(module, probe_reg::ProbeId, ProbeId_);
  if (!written) GoOffline(true);
  return written;
}

// Capture1 has no register of its own that is known; it shares the Capture0 read.
bool CvxTamberModel::ReadIdentity() {
  const int32_t module = PrimaryModule();
  return Read8(module, probe_reg::BoardRev, BoardRev_) &&
         Read16(module, probe_reg::ControlFpgaRev, ControlFpgaRev_) &&
         Read16(module, probe_reg::TriggerFpgaRev, TriggerFpgaRev_) &&
         Read16(module, probe_reg::Capture0FpgaRev, Capture0FpgaRev_) &&
         Read16(module, probe_reg::Capture0FpgaRev, Capture1FpgaRev_) &&
         ReadEepromWord(eeprom_word::FpgaBitsRev, FpgaBitsRev_);
}
