#pragma once
// The platform probe model: the add-in's picture of the one probe and its only road to the
// hardware. Connections, identification, online/offline state, register access, named
// commands and queries, pod labels, probe delays, FPGA image handling and the recognizer
// objects live here; the board-specific programming steps are the subclasses'.
//
// Where each group of members is defined:
//   CvxTamberModel.cpp       construction, destruction, capability answers, names, debug setters,
//                            module name of a group, event editor state copy
//   ModelCommands.cpp        Command, Query, ReadLos, ReadRefClkLos
//   RegisterAccess.cpp       raw/typed/verified reads and writes, chip select, trace and log writer
//   EepromAccess.cpp         EEPROM words, the two polling waits, SetSerial (new probe id)
//   DebugAccess.cpp          DebugPeek, DebugPoke
//   ProbeConnections.cpp     Identify, ReadIdentity, Connect, AddConnection, RemoveConnection,
//                            FindProbe, FinishOnline, ResendSetup, CheckCable, SetupChanged,
//                            GoOffline
//   PodLabels.cpp            LabelPods, RelabelConnections, SendProbeDelays
//   SetupProgramming*.cpp    ApplySetup and its steps, FpgaImageForSetup, LoadFpgaImage,
//                            ResetCapture, WriteDacTable, WriteRefClkOut, WriteRefClock,
//                            WriteSerdes, WriteDataMode, WriteScrambling, WriteAcqMode,
//                            WriteLaneEnables, WriteStimulus, QueryCable, SetDac, ProbeDelay
//   LaneMapping.cpp          WriteLaneMux, WriteLaneInversion, QueryLaneInversion
//   Recognizers.cpp          TranslateRecognizers, TranslateRecognizer, WriteRecognizers,
//                            WriteTriggerOut
//   LabelSymbols.cpp         PublishLabelSymbols and the label symbols document
// FPGA update (UpdateFpga ...) and stimulus loading (StimulusFilePath, LoadStimulus) are
// declared below and defined with their own files when they are built.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/Text.h"
#include "setup/SetupCodes.h"

class CvxProbeAddInBase;
class CvxTamberSetup;
class CvxTamberEventRcg;
class CvxTamberLog;

constexpr int32_t kRecognizersPerGroup = 4;
constexpr int32_t kMaxConnections = 4;
constexpr int32_t kLaneCount = 16;
constexpr uint8_t kUnknownFpgaImage = 255;

class CvxTamberModel {
 public:
  CvxTamberModel(CvxProbeAddInBase& addIn, CvxTamberSetup& setup, int32_t patternWords, int32_t protocol,
                 int32_t probeKind);
  virtual ~CvxTamberModel();
  CvxTamberModel(const CvxTamberModel&) = delete;
  CvxTamberModel& operator=(const CvxTamberModel&) = delete;

  // ---- Virtual operations, in slot order ----
  virtual bool Connect(int32_t module);
  virtual bool AddConnection(int32_t module);
  virtual void RemoveConnection(int32_t module);
  virtual bool Command(const VxString& name, const VxString& argument);
  virtual bool Query(const VxString& name, VxString& answer);
  virtual bool LabelPods(int32_t module, int32_t group);
  virtual bool LaneModeSupported(uint32_t laneMode) const;
  virtual bool Identify(int32_t module, bool apply);
  virtual uint8_t FpgaProtocolId() const;
  virtual VxString ProductKeyPath() const = 0;
  virtual bool QueryLaneInversion(int32_t group, std::array<uint8_t, kLaneCount>& result);
  virtual int32_t RefClockOutCount() const;
  virtual bool HasDeemphasis() const;
  virtual void DeemphasisNames(std::vector<VxString>& names) const;
  virtual bool HasDeSkew() const;
  virtual bool HasDataMode() const;
  virtual bool HasStimulusOut() const;
  virtual bool HasRefClockOut() const;
  virtual bool HasPhysicalGroups() const;
  virtual VxString LabelSignalName() const;
  virtual bool HasSert() const;
  virtual bool SertStart(int32_t channel);
  virtual bool SertSymbolCount(uint32_t& first, uint32_t& second);
  virtual bool SertErrorCount(uint32_t& count);
  virtual bool ReadBistCounters();
  virtual uint32_t BistCycleCount(int32_t lane) const;
  virtual uint32_t BistErrorCount(int32_t lane) const;
  virtual uint32_t BistCodeErrorCount(int32_t lane) const;
  virtual uint32_t BistDisparityErrorCount(int32_t lane) const;
  virtual uint32_t BistFifoErrorCount(int32_t lane) const;
  virtual bool ResetCapture();
  virtual bool LoadFpgaImage();
  virtual uint8_t FpgaImageForSetup() const;
  virtual int32_t ProbeDelay(int32_t group) const;
  virtual bool SetDac(const VxString& text);
  virtual bool ReadLos(VxString& text);
  virtual bool ReadRefClkLos(VxString& text);
  virtual bool QueryCable(uint32_t& cable);
  virtual bool ApplySetup(bool force);
  virtual bool WriteLaneMux() = 0;
  virtual bool WriteLaneInversion() = 0;
  virtual bool WriteRefClock() = 0;
  virtual bool WriteSpareStep();  // an empty step: true
  virtual bool WriteDataMode();   // nothing at this level: true
  virtual bool WriteScrambling() = 0;
  virtual bool WriteRefClkOut();
  virtual bool WriteTriggerOut();
  virtual bool WriteDacTable();
  virtual bool WriteStimulus() = 0;
  virtual bool WriteLaneEnables() = 0;
  virtual bool WriteSerdes() = 0;
  virtual bool HasBist() const;

  // ---- Names, setup changes, connections (non-virtual) ----
  bool SetNames(const VxString& probeName, const VxString& productName);
  void SetupChanged(const CvxTamberSetup* hint);
  void FindProbe();
  void ResendSetup();
  uint32_t CheckCable();  // the Setup page's "Query Probe Cable"; answers the setup's cable type
  void GoOffline(bool showMessage);
  bool RelabelConnections();
  void SendProbeDelays();
  // What SetupChanged does after telling the setup: pods again, labels, delays,
  // recognizers, ResendSetup. The add-in's SetProperties runs it too.
  void ReapplySetup();

  // ---- Recognizers and label symbols ----
  void TranslateRecognizers();
  bool TranslateRecognizer(int32_t group, int32_t recognizer);
  void PublishLabelSymbols(int32_t group);

  // ---- FPGA update and stimulus (built with their own files) ----
  void UpdateFpga(const VxString& bitsPath, const VxString& versionText);
  bool EraseFpga(int32_t retry);
  bool WriteFpgaVersion(const VxString& versionText);
  VxString StimulusFilePath(int32_t group) const;
  bool LoadStimulus();

  // ---- Register access ----
  // Every access goes to the host's I2C services on the given module; module 0 fails at once.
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
  // EEPROM and polling waits; they go to the primary module.
  bool WaitEepromReady(int32_t timeoutMs);
  bool WaitFlashIdle(int32_t timeoutMs);  // goes offline itself on a failed read
  bool ReadEepromWord(uint8_t address, uint16_t& value);
  bool ReadEepromWords(uint8_t first, std::span<uint16_t> words);  // one read command, one block
  bool WriteEepromWord(uint8_t address, uint16_t value);
  bool SetSerial(const VxString& text);  // new probe id; goes offline itself on failure
  // "UseChip": the chip number for every later access, selected again on each group module.
  bool UseChip(const VxString& text);
  // Registers 2, 16, 32, 96, 96 and EEPROM word 2 into the identity fields.
  bool ReadIdentity();

  // ---- Debug page ----
  void DebugPeek();
  void DebugPoke();
  bool SetDebugGroup(int32_t group);
  bool SetDebugLength(int32_t length);
  bool SetDebugAddress(const VxString& address);
  bool SetDebugData(const VxString& data);
  bool SetLogEnabled(bool enabled);
  bool SetVerifyOff(bool off);
  bool SetLoopback(bool loopback);  // accepted and ignored
  void SetLog(CvxTamberLog* log) { log_ = log; }

  // ---- Windows ----
  VxString GroupModuleName(int32_t group);
  void TakeOverEventEditorState(const CvxTamberSetup& other);

  // ---- State ----
  const VxString& ProbeName() const { return ProbeName_; }
  const VxString& ProductName() const { return ProductName_; }
  int32_t ConnectionCount() const { return ConnectionCount_; }
  int32_t ProbeKind() const { return ProbeKind_; }
  int32_t Protocol() const { return Protocol_; }
  uint32_t ProbeId() const { return ProbeId_; }
  uint8_t BoardRev() const { return BoardRev_; }
  uint16_t FpgaBitsRev() const { return FpgaBitsRev_; }
  uint16_t ControlFpgaRev() const { return ControlFpgaRev_; }
  uint16_t TriggerFpgaRev() const { return TriggerFpgaRev_; }
  uint16_t Capture0FpgaRev() const { return Capture0FpgaRev_; }
  uint16_t Capture1FpgaRev() const { return Capture1FpgaRev_; }
  bool Online() const { return Online_; }
  bool VerifyOff() const { return VerifyOff_; }
  const VxString& PendingError() const { return PendingError_; }
  int32_t Connection(int32_t index) const;      // 0 outside 0..3
  int32_t GroupModule(int32_t group) const;     // 0 outside 0..3
  int32_t GroupOfModule(int32_t module) const;  // index in GroupModules, 4 when absent
  int32_t PrimaryModule() const { return Connections_[0]; }
  int32_t I2cChip() const { return I2cChip_; }
  int32_t DebugGroup() const { return DebugGroup_; }
  int32_t DebugLength() const { return DebugLength_; }
  const VxString& DebugAddress() const { return DebugAddress_; }
  const VxString& DebugData() const { return DebugData_; }
  bool LogEnabled() const { return LogEnabled_; }
  uint8_t LoadedFpgaImage() const { return LoadedFpgaImage_; }
  int32_t PatternWords() const { return PatternWords_; }
  CvxTamberEventRcg& Recognizer(int32_t group, int32_t recognizer) const;
  CvxTamberSetup& Setup() const { return setup_; }
  CvxProbeAddInBase& AddIn() const { return addIn_; }

 protected:
  // The acquisition mode write and the recognizer block writes: steps of ApplySetup.
  bool WriteAcqMode();
  bool WriteRecognizers();
  // ApplySetup unforced; offline (message only when it was online) on failure, else online
  // and relabelled.
  void FinishOnline();
  // Sends one trace piece to the log with the "Group"/"Length" bookkeeping.
  void WriteLog(const VxString& text, int32_t module, int32_t length);
  // AttachPod / DetachPod for every pod the host lists for the module.
  void AttachPods(int32_t module);
  void DetachPods(int32_t module);
  // The Debug page's module (by group when online, by connection when offline) and register.
  int32_t DebugModule() const;
  bool DebugRegister(uint8_t& reg) const;

  // Fields, in declaration order.
  VxString ProbeName_;
  VxString ProductName_;
  int32_t ConnectionCount_ = 0;
  int32_t ProbeKind_;
  int32_t Protocol_;
  CvxProbeAddInBase& addIn_;
  CvxTamberSetup& setup_;
  uint32_t ProbeId_ = 0;
  uint8_t BoardRev_ = 0;
  uint16_t FpgaBitsRev_ = 0;
  uint16_t ControlFpgaRev_ = 0;
  uint16_t TriggerFpgaRev_ = 0;
  uint16_t Capture0FpgaRev_ = 0;
  uint16_t Capture1FpgaRev_ = 0;
  bool Online_ = false;
  bool VerifyOff_ = false;
  VxString PendingError_;
  std::array<int32_t, kMaxConnections> Connections_{};
  std::array<int32_t, kGroupCount> GroupModules_{};
  int32_t I2cChip_ = -1;
  std::array<std::array<std::unique_ptr<CvxTamberEventRcg>, kRecognizersPerGroup>, kGroupCount> Recognizers_;
  int32_t DebugGroup_ = 0;
  int32_t DebugLength_ = 1;
  VxString DebugAddress_;
  VxString DebugData_;
  bool loopback_ = false;
  bool LogEnabled_ = false;
  int32_t lastLoggedModule_ = 0;
  int32_t lastLoggedLength_ = 0;
  CvxTamberLog* log_ = nullptr;
  uint8_t LoadedFpgaImage_ = kUnknownFpgaImage;
  const int32_t PatternWords_;

  // ---- Helpers of setup programming, lanes and recognizers (declared by their files) ----
  // SetupProgramming.cpp: registers 126 and 127 of the symbol error rate test.
  bool WriteSertMode();
};
