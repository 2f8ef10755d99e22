#pragma once
// The InfiniBand probe V7108: probe kind and protocol 2, six pattern words per recognizer,
// the InfiniBand control symbols, the 1x/4x/12x lane modes and its own scrambling write.
//
// Where the members are defined:
//   CvxV7108Model.cpp        construction, LaneModeSupported, FpgaProtocolId, ProductKeyPath
//   CvxV7108Model.cpp        WriteScrambling
#include "model/CvxTamberBModel.h"

class CvxV7108Model : public CvxTamberBModel {
 public:
  static constexpr int32_t kPatternWords = 6;

  CvxV7108Model(CvxProbeAddInBase& addIn, CvxTamberSetup& setup);
  ~CvxV7108Model() override;

  bool LaneModeSupported(uint32_t laneMode) const override;
  uint8_t FpgaProtocolId() const override;
  VxString ProductKeyPath() const override;
  bool WriteScrambling() override;
};
