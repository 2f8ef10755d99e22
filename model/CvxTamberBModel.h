#pragma once
// The B-board probe of the platform: lane MUX, lane inversion, SerDes programming, reference
// clock and trigger routing, stimulus output, BIST counters and the 8b/10b control symbols.
//
// Where the members are defined:
//   CvxTamberBModel.cpp      construction (control symbols), capability answers, BIST getters
//   CvxTamberBModelSetup.cpp WriteRefClock, WriteSerdes, WriteDataMode, WriteScrambling,
//                            WriteLaneEnables, WriteStimulus, ProbeDelay
//   CvxTamberBModelLanes.cpp WriteLaneMux, WriteLaneInversion, QueryLaneInversion
//   CvxTamberBModelLinkTests.cpp StimulusFilePath, LoadStimulus (through the owned
//                            StimulusLoader), ReadBistCounters
#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "model/CvxTamberModel.h"

class StimulusLoader;

class CvxTamberBModel : public CvxTamberModel {
 public:
  static constexpr int32_t kBistCounterKinds = 5;

  CvxTamberBModel(CvxProbeAddInBase& addIn, CvxTamberSetup& setup, int32_t patternWords, int32_t protocol,
                  int32_t probeKind);
  ~CvxTamberBModel() override;

  bool LaneModeSupported(uint32_t laneMode) const override;
  bool ReadBistCounters() override;
  uint8_t FpgaProtocolId() const override;
  VxString ProductKeyPath() const override;
  bool QueryLaneInversion(int32_t group, std::array<uint8_t, kLaneCount>& result) override;
  uint32_t BistCycleCount(int32_t lane) const override;
  uint32_t BistErrorCount(int32_t lane) const override;
  uint32_t BistCodeErrorCount(int32_t lane) const override;
  uint32_t BistDisparityErrorCount(int32_t lane) const override;
  uint32_t BistFifoErrorCount(int32_t lane) const override;
  int32_t ProbeDelay(int32_t group) const override;
  bool WriteLaneMux() override;
  bool WriteLaneInversion() override;
  bool WriteRefClock() override;
  bool WriteDataMode() override;
  bool WriteScrambling() override;
  bool WriteStimulus() override;
  bool WriteLaneEnables() override;
  bool WriteSerdes() override;

  // The stimulus data file of a group, and loading the stimulus memories of every group in use.
  VxString StimulusFilePath(int32_t group) const;
  bool LoadStimulus();

  // Control symbol code by exact name; false when the name is not a symbol.
  bool SymbolCode(const VxString& name, uint8_t& code) const;
  const std::map<VxString, uint8_t>& Symbols() const { return Symbols_; }

 protected:
  enum BistCounterKind { BistCycles, BistErrors, BistCodeErrors, BistDisparityErrors, BistFifoErrors };
  uint32_t BistCounter(BistCounterKind kind, int32_t lane) const;

  std::map<VxString, uint8_t> Symbols_;
  std::array<std::array<uint32_t, kLaneCount>, kBistCounterKinds> BistCounters_{};
  std::unique_ptr<StimulusLoader> stimulus_;

  // ---- Helpers of setup programming and lanes (declared by their files) ----
  // SetupProgrammingB.cpp: one SerDes register, index word then data word.
  bool WriteSerdesWord(uint16_t index, uint16_t data);
};
