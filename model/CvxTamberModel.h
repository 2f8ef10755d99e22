#pragma once
// The platform probe model: the add-in's picture of the one probe and its only road to the
// hardware. Identification, online/offline state, named commands and queries, pod labels,
// probe delays, the FPGA configuration image and the setup programming steps live here; the
// board-specific steps are the subclasses'. The model owns its parts: the connection lists
// (ProbeConnections, Connections()), the sixteen recognizers (ProbeRecognizers,
// Recognizers()), the probe bus that carries the register traffic (Bus()) and the FPGA
// update, offered here under the update's own operation names (the update sees the model
// only as its FpgaUpdateTarget).
//
// The members are defined in CvxTamberModel.cpp and in the files CvxTamberModel<Topic>.cpp:
// Connections (identification, online and offline), Commands (named commands and queries),
// PodLabels (pod labels and probe delays), Setup (ApplySetup and the platform's steps),
// Recognizers (recognizers and label symbols), Debug (the Debug page's peek and poke).
//
// The windows see the model only through its parts (ModelParts, PartsOf): what they read
// (ProbeView, with the probe kind's traits), what they have the probe do (ProbeControl), the
// Debug page's register access (DebugAccess) and the link tests' counters (LinkTestAccess).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/DebugAccess.h"
#include "model/FpgaUpdate.h"
#include "model/FpgaVersionRule.h"
#include "model/LinkTestAccess.h"
#include "model/ModelActivity.h"
#include "model/ModelParts.h"
#include "model/ProbeConnections.h"
#include "model/ProbeControl.h"
#include "model/ProbeKindTraits.h"
#include "model/ProbeRecognizers.h"
#include "model/ProbeView.h"
#include "platform/Text.h"
#include "setup/SetupCodes.h"

namespace platform {
class TextFileReader;
}

class CvxProbeAddInBase;
class ProbeBus;
class CvxTamberSetup;
class CvxTamberLog;

constexpr uint8_t kUnknownFpgaImage = 255;

class CvxTamberModel : public ProbeView,
                       public ProbeControl,
                       public DebugAccess,
                       public LinkTestAccess,
                       private FpgaUpdateTarget {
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
  bool LaneModeSupported(uint32_t laneMode) const override;
  virtual bool Identify(int32_t module, bool apply);
  virtual uint8_t FpgaProtocolId() const;
  virtual VxString ProductKeyPath() const = 0;
  bool QueryLaneInversion(int32_t group, std::array<uint8_t, kLaneCount>& result) override;
  int32_t RefClockOutCount() const override;
  bool HasDeemphasis() const override;
  void DeemphasisNames(std::vector<VxString>& names) const override;
  bool HasDeSkew() const override;
  bool HasDataMode() const override;
  bool HasStimulusOut() const override;
  bool HasRefClockOut() const override;
  bool HasPhysicalGroups() const override;
  virtual VxString LabelSignalName() const;
  bool HasSert() const override;
  bool SertStart(int32_t channel) override;
  bool SertSymbolCount(uint32_t& first, uint32_t& second) override;
  bool SertErrorCount(uint32_t& count) override;
  bool ReadBistCounters() override;
  uint32_t BistCycleCount(int32_t lane) const override;
  uint32_t BistErrorCount(int32_t lane) const override;
  uint32_t BistCodeErrorCount(int32_t lane) const override;
  uint32_t BistDisparityErrorCount(int32_t lane) const override;
  uint32_t BistFifoErrorCount(int32_t lane) const override;
  virtual bool ResetCapture();
  virtual bool LoadFpgaImage();
  virtual uint8_t FpgaImageForSetup() const;
  virtual int32_t ProbeDelay(int32_t group) const;
  virtual bool SetDac(const VxString& text);
  virtual bool ReadLos(VxString& text);
  virtual bool ReadRefClkLos(VxString& text);
  virtual bool QueryCable(uint32_t& cable);
  bool ApplySetup(bool force) override;
  virtual bool WriteLaneMux() = 0;
  virtual bool WriteLaneInversion() = 0;
  virtual bool WriteRefClock() = 0;
  virtual bool WriteDataMode();  // nothing at this level: true
  virtual bool WriteScrambling() = 0;
  virtual bool WriteRefClkOut();
  virtual bool WriteTriggerOut();
  virtual bool WriteDacTable();
  virtual bool WriteStimulus() = 0;
  virtual bool WriteLaneEnables() = 0;
  virtual bool WriteSerdes() = 0;
  bool HasBist() const override;

  // ---- Names, setup changes, connections (non-virtual) ----
  bool SetNames(const VxString& probeName, const VxString& productName);
  void SetupChanged(const CvxTamberSetup* hint) override;
  void FindProbe() override;
  void ResendSetup();
  uint32_t CheckCable() override;
  bool CheckingCable() const { return checkingCable_; }
  void GoOffline(bool showMessage) override;
  bool RelabelConnections();
  void SendProbeDelays();
  // What SetupChanged does after telling the setup: pods again, labels, delays,
  // recognizers, ResendSetup. The add-in's SetProperties runs it too.
  void ReapplySetup();

  // ---- Recognizers and label symbols ----
  void TranslateRecognizers();
  bool TranslateRecognizer(int32_t group, int32_t recognizer);
  void PublishLabelSymbols(int32_t group);

  // ---- FPGA update (FpgaUpdate) ----
  // The add-in folder, ProductKeyPath and "\FPGA" (or "\Stimulus"); empty when the registry
  // does not name the add-in folder.
  VxString FpgaFolder() const;
  VxString StimulusFolder() const;
  FpgaVersionRule FpgaVersions() const override;
  void UpdateFpga(const VxString& bitsPath, const VxString& versionText) override;
  bool EraseFpga(int32_t retry);
  bool DownloadFpga(platform::TextFileReader& file, bool write);
  bool WriteFpgaVersion(const VxString& versionText);
  // The update of one version description file of the FPGA folder that fits this probe, as
  // the Update FPGA page starts it; true when the update ended with its success message.
  bool UpdateFpgaVersion(const VxString& versionFile);

  // ---- The probe bus and the identity ----
  // The wire's state (I2cChip, VerifyOff, LogEnabled) is the bus's.
  ProbeBus& Bus() const override { return *bus_; }
  bool SetSerial(const VxString& text);  // new probe id; goes offline itself on failure
  // "UseChip": the chip number for every later access, selected again on each group module.
  bool UseChip(const VxString& text);
  // Registers 2, 16, 32, 96, 96 and EEPROM word 2 into the identity fields.
  bool ReadIdentity();

  // ---- Debug page ----
  void DebugPeek() override;
  void DebugPoke() override;
  bool SetDebugGroup(int32_t group) override;
  bool SetDebugLength(int32_t length) override;
  bool SetDebugAddress(const VxString& address) override;
  bool SetDebugData(const VxString& data) override;
  bool SetLogEnabled(bool enabled) override;
  bool SetVerifyOff(bool off) override;
  bool SetLoopback(bool loopback) override;  // accepted and ignored
  void SetLog(CvxTamberLog* log);

  // ---- Windows ----
  VxString GroupModuleName(int32_t group) const override;
  void TakeOverEventEditorState(const CvxTamberSetup& other) override;

  // ---- State ----
  const VxString& ProductName() const { return ProductName_; }
  const ProbeConnections& Connections() const { return connections_; }
  ProbeRecognizers& Recognizers() { return recognizers_; }
  const ProbeKindTraits& KindTraits() const override { return kindTraits_; }
  int32_t ProbeKind() const override { return ProbeKind_; }
  int32_t Protocol() const override { return Protocol_; }
  uint32_t ProbeId() const override { return ProbeId_; }
  uint8_t BoardRev() const override { return BoardRev_; }
  uint16_t FpgaBitsRev() const override { return FpgaBitsRev_; }
  uint16_t ControlFpgaRev() const override { return ControlFpgaRev_; }
  uint16_t TriggerFpgaRev() const override { return TriggerFpgaRev_; }
  uint16_t Capture0FpgaRev() const override { return Capture0FpgaRev_; }
  uint16_t Capture1FpgaRev() const override { return Capture1FpgaRev_; }
  bool Online() const override { return Online_; }
  const VxString& PendingError() const { return PendingError_; }
  int32_t DebugGroup() const override { return DebugGroup_; }
  int32_t DebugLength() const override { return DebugLength_; }
  const VxString& DebugAddress() const override { return DebugAddress_; }
  const VxString& DebugData() const override { return DebugData_; }
  uint8_t LoadedFpgaImage() const { return LoadedFpgaImage_; }
  CvxTamberSetup& Setup() const override { return setup_; }
  CvxProbeAddInBase& AddIn() const { return addIn_; }
  // An update, a stimulus load or a setup change runs (ModelActivity.h).
  const ModelActivity& Activity() const override { return activity_; }

 protected:
  // The acquisition mode write and the recognizer block writes: steps of ApplySetup.
  bool WriteAcqMode();
  bool WriteRecognizers();
  // ApplySetup unforced; offline (message only when it was online) on failure, else online
  // and relabelled.
  void FinishOnline();
  // AttachPod / DetachPod for every pod the host lists for the module.
  void AttachPods(int32_t module);
  void DetachPods(int32_t module);
  // The Debug page's module (by group when online, by connection when offline) and register.
  int32_t DebugModule() const;
  bool DebugRegister(uint8_t& reg) const;

  // Fields, in declaration order.
  VxString ProbeName_;
  VxString ProductName_;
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
  VxString PendingError_;
  // The design's Connections, ConnectionCount and GroupModules, and its sixteen Recognizers.
  ProbeConnections connections_;
  ProbeRecognizers recognizers_;
  int32_t DebugGroup_ = 0;
  int32_t DebugLength_ = 1;
  VxString DebugAddress_;
  VxString DebugData_;
  bool loopback_ = false;
  uint8_t LoadedFpgaImage_ = kUnknownFpgaImage;
  bool checkingCable_ = false;
  const ProbeKindTraits& kindTraits_;
  // The wire state of the fields I2cChip, VerifyOff and LogEnabled and the trace bookkeeping
  // live in the bus.
  std::unique_ptr<ProbeBus> bus_;
  std::unique_ptr<FpgaUpdate> fpgaUpdate_;
  ModelActivity activity_;

 private:
  // What the update sets when new bits are in.
  void ForgetLoadedFpgaImage() override { LoadedFpgaImage_ = kUnknownFpgaImage; }
  void SetFpgaBitsRev(uint16_t word) override { FpgaBitsRev_ = word; }

  // Registers 126 and 127 of the symbol error rate test: a step of ApplySetup.
  bool WriteSertMode();
  // The registry's add-ins folder; when it is unknown because the registry file cannot be
  // read, the user is told why (once for each version of the file).
  VxString AddInsFolder() const;
};
