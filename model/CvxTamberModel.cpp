#include "model/CvxTamberModel.h"

#include "model/CvxTamberFpga.h"
#include "model/ProbeBus.h"
#include "services/CvxProbeAddInBase.h"
#include "services/RegistryLookup.h"
#include "setup/CvxTamberSetup.h"

ModelParts PartsOf(CvxTamberModel* model) {
  if (model == nullptr) return {};
  return {.probe = model, .control = model, .debug = model, .linkTests = model};
}

CvxTamberModel::CvxTamberModel(CvxProbeAddInBase& addIn, CvxTamberSetup& setup, int32_t patternWords,
                               int32_t protocol, int32_t probeKind)
    : ProbeKind_(probeKind),
      Protocol_(protocol),
      addIn_(addIn),
      setup_(setup),
      recognizers_(patternWords),
      kindTraits_(TraitsOfProbeKind(probeKind)),
      bus_(std::make_unique<ProbeBus>(addIn, connections_, [this] { GoOffline(true); })) {
  fpgaUpdate_ = std::make_unique<FpgaUpdate>(*bus_, addIn_, static_cast<FpgaUpdateTarget&>(*this));
}

// The modules' correlation offsets return to zero.
CvxTamberModel::~CvxTamberModel() {
  for (int32_t module : connections_.GroupModules()) {
    if (module != 0) addIn_.ModuleCommand(module, u"SetProbeDelay", u"0");
  }
}

bool CvxTamberModel::LaneModeSupported(uint32_t) const { return false; }
uint8_t CvxTamberModel::FpgaProtocolId() const { return 0; }
int32_t CvxTamberModel::RefClockOutCount() const { return 4; }
bool CvxTamberModel::HasDeemphasis() const { return false; }
void CvxTamberModel::DeemphasisNames(std::vector<VxString>&) const {}
bool CvxTamberModel::HasDeSkew() const { return true; }
bool CvxTamberModel::HasDataMode() const { return true; }
bool CvxTamberModel::HasStimulusOut() const { return true; }
bool CvxTamberModel::HasRefClockOut() const { return true; }
bool CvxTamberModel::HasPhysicalGroups() const { return true; }
VxString CvxTamberModel::LabelSignalName() const { return u"#packet"; }
bool CvxTamberModel::HasBist() const { return true; }

// This platform level has no symbol error rate test.
bool CvxTamberModel::HasSert() const { return false; }
bool CvxTamberModel::SertStart(int32_t) { return false; }
bool CvxTamberModel::SertSymbolCount(uint32_t& first, uint32_t& second) {
  first = 0;
  second = 0;
  return false;
}
bool CvxTamberModel::SertErrorCount(uint32_t& count) {
  count = 0;
  return false;
}

bool CvxTamberModel::ReadBistCounters() { return false; }
uint32_t CvxTamberModel::BistCycleCount(int32_t) const { return 0; }
uint32_t CvxTamberModel::BistErrorCount(int32_t) const { return 0; }
uint32_t CvxTamberModel::BistCodeErrorCount(int32_t) const { return 0; }
uint32_t CvxTamberModel::BistDisparityErrorCount(int32_t) const { return 0; }
uint32_t CvxTamberModel::BistFifoErrorCount(int32_t) const { return 0; }

bool CvxTamberModel::SetNames(const VxString& probeName, const VxString& productName) {
  ProbeName_ = probeName;
  ProductName_ = productName;
  return RelabelConnections();
}

bool CvxTamberModel::SetDebugGroup(int32_t group) {
  DebugGroup_ = group;
  return true;
}

bool CvxTamberModel::SetDebugLength(int32_t length) {
  DebugLength_ = length;
  return true;
}

bool CvxTamberModel::SetDebugAddress(const VxString& address) {
  DebugAddress_ = address;
  return true;
}

bool CvxTamberModel::SetDebugData(const VxString& data) {
  DebugData_ = data;
  return true;
}

bool CvxTamberModel::SetLogEnabled(bool enabled) {
  bus_->SetLogEnabled(enabled);
  return true;
}

bool CvxTamberModel::SetVerifyOff(bool off) {
  bus_->SetVerifyOff(off);
  return true;
}

FpgaVersionRule CvxTamberModel::FpgaVersions() const {
  return FpgaVersionRule(FpgaFolder(), ProbeKind_, BoardRev_);
}

VxString CvxTamberModel::AddInsFolder() const {
  const VxString folder = LocationsValue(u"AddIns");
  if (folder.empty()) {
    // An unreadable registry file leaves the folder unknown; the user should know why.
    const VxString problem = UnsaidRegistryProblem();
    if (!problem.empty()) addIn_.ShowMessage(MessageSeverity::Error, problem);
  }
  return folder;
}

VxString CvxTamberModel::FpgaFolder() const {
  const VxString addIns = AddInsFolder();
  return addIns.empty() ? VxString() : addIns + ProductKeyPath() + u"\\FPGA";
}

VxString CvxTamberModel::StimulusFolder() const {
  const VxString addIns = AddInsFolder();
  return addIns.empty() ? VxString() : addIns + ProductKeyPath() + u"\\Stimulus";
}

void CvxTamberModel::UpdateFpga(const VxString& bitsPath, const VxString& versionText) {
  const ModelActivity::Scope running(activity_);
  fpgaUpdate_->Update(bitsPath, versionText);
}
bool CvxTamberModel::EraseFpga(int32_t retry) { return fpgaUpdate_->Erase(retry); }
bool CvxTamberModel::DownloadFpga(platform::TextFileReader& file, bool write) {
  return fpgaUpdate_->Download(file, write);
}
bool CvxTamberModel::WriteFpgaVersion(const VxString& versionText) {
  return fpgaUpdate_->WriteVersion(versionText);
}

bool CvxTamberModel::UpdateFpgaVersion(const VxString& versionFile) {
  const FpgaVersionRule rule = FpgaVersions();
  CvxTamberFpga record;
  if (!rule.ReadVersion(versionFile, record)) return false;
  const ModelActivity::Scope running(activity_);
  return fpgaUpdate_->Update(rule.BitsPath(record), record.VersionText());
}

void CvxTamberModel::SetLog(CvxTamberLog* log) { bus_->SetLog(log); }

// The Debug page offers the choice, but the loopback flag stays as it is.
bool CvxTamberModel::SetLoopback(bool) { return true; }

VxString CvxTamberModel::GroupModuleName(int32_t group) const {
  VxString name;
  const int32_t module = connections_.GroupModule(group);
  if (module == 0 || !addIn_.ModuleQuery(module, u"GetName", name)) return VxString();
  return name;
}

void CvxTamberModel::TakeOverEventEditorState(const CvxTamberSetup& other) {
  setup_.TakeOverEventEditorState(other);
}
