#pragma once
// The update of the probe's flash-stored FPGA bits from an Intel HEX bits file: erase, write
// pass, verify pass, the version word in EEPROM word 2, and bringing the probe back into use.
// Part of the model (which owns it and offers its operations under their own names); it
// talks to the probe through the model's bus, reports through the host's progress and
// message services, and asks of the model only what FpgaUpdateTarget offers.
//
// Flash control register 5: 0 start erase, 2 finish erase, 4 start a write pass, 6 start a
// verify pass, 8 end a pass; status bit 0 busy, 1 erase error, 2 write error, 3 verify error.
// The records of a pass go, one block write each, into register 18.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Text.h"

class CheckedBits;
class ProbeBus;
class CvxProbeAddInBase;

namespace platform {
class TextFileReader;
}

// What the update needs of the probe model it belongs to, so that it depends on nothing else
// of the model.
class FpgaUpdateTarget {
 public:
  virtual void GoOffline(bool showMessage) = 0;
  virtual void FindProbe() = 0;
  virtual bool Online() const = 0;
  virtual bool ApplySetup(bool force) = 0;
  // New bits: the configuration image the probe runs is no longer known.
  virtual void ForgetLoadedFpgaImage() = 0;
  // The version word as read back from EEPROM word 2.
  virtual void SetFpgaBitsRev(uint16_t word) = 0;

 protected:
  ~FpgaUpdateTarget() = default;
};

class FpgaUpdate {
 public:
  // The longest record the probe takes as one block: count, address, type, 255 data bytes
  // and the checksum.
  static constexpr size_t kMaxRecordBytes = 260;

  FpgaUpdate(ProbeBus& bus, CvxProbeAddInBase& addIn, FpgaUpdateTarget& model);

  // Reports everything by messages; VerifyOff is set for the erase and both passes and
  // restored afterwards on every path. True when it ended with the success message.
  bool Update(const VxString& bitsPath, const VxString& versionText);
  bool Erase(int32_t retry);
  // One pass over a file read and checked on its own (the model's DownloadFpga): false, with
  // nothing sent, for a file that is no image.
  bool Download(platform::TextFileReader& file, bool write);
  // One pass over the records of one reading.
  bool Download(const CheckedBits& bits, bool write);
  bool WriteVersion(const VxString& versionText);

 private:
  // Steps 1 to 6 of the update, under VerifyOff: open, erase, write pass, verify pass.
  bool WriteBits(const VxString& bitsPath);
  // The EEPROM sequence that stores the version word and reads it back into FpgaBitsRev.
  bool StoreVersionWord(uint16_t word);
  // The status check after every 20 lines of a pass and at its end.
  bool StatusCheck(const VxString& text, uint64_t position, uint8_t errorBit);
  // Register 5 after a pass's lines: false when it cannot be read or reports the pass's error.
  bool PassStatusClear(uint8_t errorBit);
  bool WriteFlashControl(uint8_t command);

  ProbeBus& bus_;
  CvxProbeAddInBase& addIn_;
  FpgaUpdateTarget& model_;
};
