#pragma once
// Register addresses of the V7108 as the model uses them, and the probe's I2C device address.
// Multi-byte registers travel least significant byte first.
#include <cstdint>

namespace probe_reg {

constexpr int32_t DeviceAddress = 0x10;

constexpr uint8_t ProbeType = 0;  // R: probe type; W: read pointer
constexpr uint8_t ReadPointer = 0;
constexpr uint8_t GroupIndex = 1;  // R: group at which the asking module is attached
constexpr uint8_t BoardRev = 2;
constexpr uint8_t Control = 3;    // cleared before an image load; reference clock input mask
constexpr uint8_t FpgaImage = 4;  // W image number; R bit 3 loading possible, bits 0-2 loaded
constexpr uint8_t Flash = 5;      // flash control and status
constexpr uint8_t RefClkOutSelect = 6;
constexpr uint8_t RefClkEnables = 7;
constexpr uint8_t RefClkQuadMask = 8;
constexpr uint8_t EepromData = 14;
constexpr uint8_t ControlFpgaRev = 16;
constexpr uint8_t ProbeId = 17;
constexpr uint8_t FpgaRecord = 18;
constexpr uint8_t Dac = 19;            // W high byte DAC number, low byte value; R bit 1 comparator
constexpr uint8_t EepromCommand = 20;  // R bit 0 EEPROM ready
constexpr uint8_t RefClkLos = 21;
constexpr uint8_t RefClkSources = 23;
constexpr uint8_t SerdesIndex = 24;
constexpr uint8_t SerdesData = 25;
constexpr uint8_t CaptureReset = 31;
constexpr uint8_t TriggerFpgaRev = 32;
constexpr uint8_t AcqMode = 34;
constexpr uint8_t FpgaProtocol = 37;
constexpr uint8_t RecognizerPattern0 = 48;  // 48..51, one per recognizer
constexpr uint8_t LaneMux = 64;
constexpr uint8_t TriggerOut = 65;
constexpr uint8_t SetupDone = 95;
constexpr uint8_t Capture0FpgaRev = 96;
constexpr uint8_t PolaritySeenHigh = 102;
constexpr uint8_t PolaritySeenLow = 103;
constexpr uint8_t InversionHigh = 104;
constexpr uint8_t InversionLow = 105;
constexpr uint8_t StimulusSelectHigh = 114;
constexpr uint8_t StimulusSelectLow = 115;
constexpr uint8_t StimulusEnable = 116;
constexpr uint8_t StimulusOutput = 117;
constexpr uint8_t StimulusClearHigh = 118;
constexpr uint8_t StimulusClearLow = 119;
constexpr uint8_t Scrambling0 = 122;
constexpr uint8_t Scrambling1 = 123;
constexpr uint8_t ScramblingB0 = 124;
constexpr uint8_t ScramblingB1 = 125;
constexpr uint8_t SertMode0 = 126;
constexpr uint8_t SertMode1 = 127;
constexpr uint8_t LosLow = 144;
constexpr uint8_t LosHigh = 145;
constexpr uint8_t DataMode0 = 146;
constexpr uint8_t DataMode1 = 147;
constexpr uint8_t StimulusDataHigh = 148;
constexpr uint8_t StimulusDataLow = 149;
constexpr uint8_t StimulusLastHigh = 150;
constexpr uint8_t StimulusLastLow = 151;
constexpr uint8_t TrainingSeenHigh = 154;
constexpr uint8_t TrainingSeenLow = 155;
constexpr uint8_t StimulusDone = 156;

}  // namespace probe_reg

// 93C-series Microwire command words written into the EEPROM command register.
namespace eeprom_cmd {
constexpr uint16_t WriteEnable = 0x4C0;
constexpr uint16_t Write = 0x500;  // + word address
constexpr uint16_t Read = 0x600;   // + word address
constexpr uint16_t WriteDisable = 0x400;
constexpr int32_t ReadyTimeoutMs = 100;  // the EEPROM ready wait after a write
}  // namespace eeprom_cmd

// EEPROM words the model uses.
namespace eeprom_word {
constexpr uint8_t FpgaBitsRev = 2;
constexpr uint8_t FirstDac = 4;  // 4..23: the twenty stored DAC values
constexpr int32_t DacCount = 20;
}  // namespace eeprom_word
