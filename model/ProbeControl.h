#pragma once
// What a window may have the probe do, besides the Debug page's register access
// (model/DebugAccess.h): hand it the working setup, find it again, check its cable, read its
// lane inversion, update its FPGA bits.
#include <array>
#include <cstdint>

#include "platform/Text.h"

class CvxTamberSetup;

// The probe's physical lanes, "A" to "Q".
constexpr int32_t kLaneCount = 16;

class ProbeControl {
 public:
  virtual ~ProbeControl() = default;

  // The model's setup takes over the given one (nullptr: it stays) and the probe is
  // reprogrammed.
  virtual void SetupChanged(const CvxTamberSetup* hint) = 0;
  // Cancel: only the event editor state text of the working setup survives.
  virtual void TakeOverEventEditorState(const CvxTamberSetup& other) = 0;
  virtual void FindProbe() = 0;
  // The Setup page's "Query Probe Cable"; answers the setup's cable type.
  virtual uint32_t CheckCable() = 0;
  virtual bool QueryLaneInversion(int32_t group, std::array<uint8_t, kLaneCount>& result) = 0;
  // The bits file and the version text of one of the FpgaVersions of the probe view.
  virtual void UpdateFpga(const VxString& bitsPath, const VxString& versionText) = 0;
};
