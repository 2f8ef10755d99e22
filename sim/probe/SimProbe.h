#pragma once
// A register-level V7108 probe behind I2C device address 0x10, plugged into the emulated
// host's I2C services. Every analyzer module listed in the cabling reaches the same probe;
// register 1 answers the group the asking module is cabled to, and the recognizer pattern
// registers 48..51 belong to that group. Everything else is one register set.
//
// A write transfer is the register byte followed by the data (least significant byte first);
// a write into register 0 sets the read pointer of that module's port, and a read transfer
// returns bytes of the register the pointer names. Bytes beyond a register's width read as 0.
// Faults (ProbeFaults) make transfers go unacknowledged or make the probe answer wrongly.
// Delays (image load, EEPROM programming, flash) run on the probe's clock (ProbeConfig).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "sim/bus/I2cDevice.h"
#include "sim/probe/ProbeConfig.h"
#include "sim/probe/ProbeFaults.h"
#include "sim/probe/TransferLog.h"

namespace sim {

// FPGA image register 4: bits 0-2 of the status.
enum class ImageState : uint8_t { None = 0, Loaded = 1, Loading = 2, Failed = 3 };
inline constexpr uint8_t kNoImage = 255;

struct FlashStats {
  uint32_t erases = 0;  // erase start commands
  uint32_t writePasses = 0;
  uint32_t verifyPasses = 0;
  uint32_t recordsWritten = 0;   // records received in write passes
  uint32_t recordsVerified = 0;  // records received in verify passes
  uint32_t recordsOutsidePass = 0;
  uint32_t dataBytesWritten = 0;
  uint8_t status = 0;  // register 5 as last reported
};

class SimProbe final : public I2cDevice {
 public:
  using Config = ProbeConfig;
  using Faults = ProbeFaults;

  explicit SimProbe(Config config = {});
  ~SimProbe() override;
  SimProbe(const SimProbe&) = delete;
  SimProbe& operator=(const SimProbe&) = delete;

  // The host's I2C services.
  bool SelectChip(int32_t module, int32_t chip) override;
  bool ConfigureI2c(int32_t module, int32_t parameter, int32_t value) override;
  bool Write(int32_t module, int32_t address, const uint8_t* bytes, int32_t& count) override;
  bool Read(int32_t module, int32_t address, uint8_t* buffer, int32_t& count) override;

  // The bench around the probe.
  Config& config();
  const Config& config() const;
  Faults& faults();
  void ClearFaults();
  void CableModule(int32_t module, uint8_t group);
  void UncableModule(int32_t module);
  void FailNthTransfer(uint64_t n);      // 1 = the next transfer
  void FailFromNthTransfer(uint64_t n);  // it and every later one
  void Unplug();                         // every transfer from the next one fails
  void Replug();                         // answer again (the probe keeps its state)
  // Register contents, the loaded image and pending operations back to power-on; the EEPROM,
  // the flash, the counters and the log stay.
  void PowerCycle();
  TransferLog& log();
  const TransferLog& log() const;

  // Read-back of what was programmed; none of these touches the transfer log.
  uint8_t ReadPointer(int32_t module) const;
  std::vector<uint8_t> StoredBytes(uint8_t reg) const;  // last data written (empty: never)
  uint64_t StoredValue(uint8_t reg) const;              // the same, little-endian
  uint32_t WriteCount(uint8_t reg) const;               // acknowledged writes into the register

  uint64_t LaneMux() const;              // register 64
  uint8_t LaneMuxCode(int field) const;  // 4-bit field 0..15 of register 64
  uint8_t LaneInversionHigh() const;     // register 104
  uint8_t LaneInversionLow() const;      // register 105
  uint16_t InvertedLanes() const;        // registers 104/105 as bit p = physical lane p
  const std::vector<uint8_t>& RecognizerImage(int group, int recognizer) const;     // empty: never
  uint16_t RecognizerTable(int group, int recognizer, int word, int nibble) const;  // 0xFFFF unwritten
  uint32_t RecognizerWriteCount(int group, int recognizer) const;
  uint16_t TriggerWord() const;       // register 65
  uint8_t Dac(uint8_t number) const;  // last value written to the DAC (0 at power-on)
  uint32_t DacWriteCount(uint8_t number) const;

  uint8_t LoadedImage() const;  // kNoImage when none
  ImageState ImageStatus() const;
  const std::vector<uint8_t>& ImageLoads() const;  // image number of every load started
  uint32_t CaptureResets() const;                  // writes of 3 into register 31

  uint16_t EepromWord(uint8_t address) const;
  void SetEepromWord(uint8_t address, uint16_t value);
  bool EepromWriteEnabled() const;
  uint32_t ProbeId() const;  // EEPROM words 1:0

  uint16_t SerdesWord(int channel, int page, int setupRegister) const;  // index 0x1R4 + channel
  uint16_t SerdesPage(int channel) const;
  uint32_t SerdesResets() const;                                   // writes of the index word 12
  bool LaneInSelfTest(int lane) const;                             // physical lane 0..15
  uint32_t BistCounterValue(BistCounter counter, int lane) const;  // as a read would see it now

  const std::vector<uint8_t>& StimulusMemory(int lane) const;  // physical lane 0..15
  uint16_t StimulusLastIndex(int lane) const;

  uint8_t FlashByte(uint32_t address) const;  // 0xFF erased or beyond the flash
  bool FlashHoldsBits() const;
  const FlashStats& Flash() const;

  uint32_t ChipSelects() const;
  int32_t LastChip(int32_t module) const;  // -2 when the module never selected a chip
  uint32_t I2cConfigurations() const;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace sim
