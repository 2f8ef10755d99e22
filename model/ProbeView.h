#pragma once
// What a window may read of the probe: its kind's traits, its identity, whether it is online,
// what it can do, the names of the modules on its groups and the FPGA update files that fit
// it. The model is one; nothing here changes the probe or the model.
#include <array>
#include <cstdint>
#include <vector>

#include "model/FpgaVersionRule.h"
#include "model/ProbeKindTraits.h"
#include "platform/Text.h"

class CvxTamberSetup;

class ProbeView {
 public:
  virtual ~ProbeView() = default;

  virtual const ProbeKindTraits& KindTraits() const = 0;

  // Identity: the codes the model was made with and what the probe reported.
  virtual int32_t ProbeKind() const = 0;
  virtual int32_t Protocol() const = 0;
  virtual uint32_t ProbeId() const = 0;
  virtual uint8_t BoardRev() const = 0;
  virtual uint16_t FpgaBitsRev() const = 0;
  virtual uint16_t ControlFpgaRev() const = 0;
  virtual uint16_t TriggerFpgaRev() const = 0;
  virtual uint16_t Capture0FpgaRev() const = 0;
  virtual uint16_t Capture1FpgaRev() const = 0;

  // State.
  virtual bool Online() const = 0;
  // The setup the probe runs (not the window's working copy).
  virtual const CvxTamberSetup& Setup() const = 0;
  // The host's name of the module on a group; empty for an index above 3, an empty group or
  // when the host fails.
  virtual VxString GroupModuleName(int32_t group) const = 0;

  // Capabilities.
  virtual bool LaneModeSupported(uint32_t laneMode) const = 0;
  virtual int32_t RefClockOutCount() const = 0;
  virtual bool HasDeemphasis() const = 0;
  virtual void DeemphasisNames(std::vector<VxString>& names) const = 0;
  virtual bool HasDeSkew() const = 0;
  virtual bool HasDataMode() const = 0;
  virtual bool HasStimulusOut() const = 0;
  virtual bool HasRefClockOut() const = 0;
  virtual bool HasPhysicalGroups() const = 0;
  virtual bool HasSert() const = 0;
  virtual bool HasBist() const = 0;

  // The FPGA folder of this probe and the kind and board revision its update files must name.
  virtual FpgaVersionRule FpgaVersions() const = 0;
};
