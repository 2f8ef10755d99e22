#pragma once
// The configuration images of the probe's FPGA (register 4). Writing an image number starts
// a load that takes the configured time; the status byte reports bit 3 when the flash holds
// bits to load from and, in bits 0-2, the ImageState. A load fails for an image number above
// 7, when the control register 3 was not cleared first, or when the flash holds no bits.
#include <cstdint>
#include <vector>

#include "sim/probe/SimProbe.h"

namespace sim {

class FpgaImageLoader {
 public:
  struct LoadConditions {
    bool controlCleared = false;
    bool flashHoldsBits = false;
    bool failed = false;  // injected fault
  };

  void Start(uint8_t image, uint64_t now, LoadConditions conditions);
  uint8_t Status(uint64_t now, uint32_t loadMs, bool flashHoldsBits) const;
  ImageState State(uint64_t now, uint32_t loadMs) const;
  uint8_t Loaded(uint64_t now, uint32_t loadMs) const;
  const std::vector<uint8_t>& Loads() const { return loads_; }
  void PowerOn();

 private:
  static constexpr uint8_t kImageCount = 8;
  static constexpr uint8_t kLoadPossible = 0x08;

  ImageState started_ = ImageState::None;  // Loading, Failed or None; Loaded once time has passed
  uint8_t image_ = kNoImage;
  uint64_t startedAt_ = 0;
  std::vector<uint8_t> loads_;
};

}  // namespace sim
