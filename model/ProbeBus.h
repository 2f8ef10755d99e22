#pragma once
// The road to the probe's registers: the host's I2C services on one analyzer module, typed
// and verified register accesses, block transfers, the serial EEPROM behind registers 20 and
// 14, the two status polls and the trace of the traffic into the model log.
//
// The bus keeps the wire's own state (the chip number, the verify and trace flags and the
// trace bookkeeping). It borrows the model's connections: the EEPROM and the polls use the
// primary module, and the trace names the group of a module.
#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "model/ProbeConnections.h"
#include "platform/Text.h"
#include "setup/SetupCodes.h"

class CvxProbeAddInBase;
class CvxTamberLog;

class ProbeBus {
 public:
  // goOffline is what a failed read of the flash status does (the flash idle wait goes offline
  // itself); the model hands in its own switch to offline mode with its message.
  ProbeBus(CvxProbeAddInBase& addIn, const ProbeConnections& connections, std::function<void()> goOffline);
  ProbeBus(const ProbeBus&) = delete;
  ProbeBus& operator=(const ProbeBus&) = delete;

  // Every access goes to the host's I2C services on the given module; module 0 fails at once.
  // The accesses never show messages and never change the model's state.
  bool ChipSelect(int32_t module);
  bool RawWrite(int32_t module, uint8_t reg, std::span<const uint8_t> data);
  bool RawRead(int32_t module, uint8_t reg, std::span<uint8_t> buffer);
  bool Write8(int32_t module, uint8_t reg, uint8_t value);
  bool Write16(int32_t module, uint8_t reg, uint16_t value);
  bool Write32(int32_t module, uint8_t reg, uint32_t value);
  bool Write64(int32_t module, uint8_t reg, uint64_t value);
  bool Read8(int32_t module, uint8_t reg, uint8_t& value);
  bool Read16(int32_t module, uint8_t reg, uint16_t& value);
  bool Read32(int32_t module, uint8_t reg, uint32_t& value);
  // Write, then (unless VerifyOff) read back and compare.
  bool VerifiedWrite(int32_t module, uint8_t reg, std::span<const uint8_t> data);
  bool VerifiedWrite8(int32_t module, uint8_t reg, uint8_t value);
  bool VerifiedWrite16(int32_t module, uint8_t reg, uint16_t value);
  bool VerifiedWrite64(int32_t module, uint8_t reg, uint64_t value);

  // EEPROM and polling waits, on the primary module.
  bool WaitEepromReady(int32_t timeoutMs);
  bool WaitFlashIdle(int32_t timeoutMs);  // goes offline itself on a failed read
  bool ReadEepromWord(uint8_t address, uint16_t& value);
  bool ReadEepromWords(uint8_t first, std::span<uint16_t> words);  // one read command, one block
  bool WriteEepromWord(uint8_t address, uint16_t value);

  int32_t PrimaryModule() const { return connections_.PrimaryModule(); }

  int32_t I2cChip() const { return I2cChip_; }
  void SetI2cChip(int32_t chip) { I2cChip_ = chip; }
  bool VerifyOff() const { return VerifyOff_; }
  void SetVerifyOff(bool off) { VerifyOff_ = off; }
  bool LogEnabled() const { return LogEnabled_; }
  void SetLogEnabled(bool enabled) { LogEnabled_ = enabled; }
  void SetLog(CvxTamberLog* log) { log_ = log; }

  // Sets VerifyOff for its lifetime and restores the previous value on every path out.
  class VerifyOffScope {
   public:
    explicit VerifyOffScope(ProbeBus& bus) : bus_(bus), saved_(bus.VerifyOff_) { bus_.VerifyOff_ = true; }
    ~VerifyOffScope() { bus_.VerifyOff_ = saved_; }
    VerifyOffScope(const VerifyOffScope&) = delete;
    VerifyOffScope& operator=(const VerifyOffScope&) = delete;

   private:
    ProbeBus& bus_;
    bool saved_;
  };

 private:
  // One trace piece into the log, with the "Group" and "Length" lines when they change.
  void WriteLog(const VxString& text, int32_t module, int32_t length);

  CvxProbeAddInBase& addIn_;
  const ProbeConnections& connections_;
  std::function<void()> goOffline_;
  int32_t I2cChip_ = -1;
  bool VerifyOff_ = false;
  bool LogEnabled_ = false;
  int32_t lastLoggedModule_ = 0;
  int32_t lastLoggedLength_ = 0;
  CvxTamberLog* log_ = nullptr;
};
