#include "services/CvxProbeAddInBase.h"

#include "services/RegistryLookup.h"

namespace {

constexpr char16_t kMsoInstrument[] = u"MSO";

// Runs one host call when the connection holds the host's main interface; false otherwise.
template <class Call>
bool WithSystem(HostConnection* connection, Call call) {
  return connection != nullptr && connection->HoldsSystem() && call(*connection);
}

}  // namespace

CvxProbeAddInBase::CvxProbeAddInBase(HostConnection* connection)
    : services_(std::make_unique<HostServices>()) {
  services_->addIn = this;
  services_->connection = connection;
  services_->systemPresent = connection != nullptr && connection->HoldsSystem();

  VxString instrument;
  GetSystemValue(u"InstrumentType", instrument);
  services_->InstrumentKind = instrument == kMsoInstrument ? 1 : 0;
  if (services_->InstrumentKind == 1) {
    HostLocations& locations = ModuleHostLocations();
    locations.msoHost = true;
    GetSystemValue(u"GetSystemRootKey", locations.rootKey);
  }
}

CvxProbeAddInBase::~CvxProbeAddInBase() = default;

void CvxProbeAddInBase::Reserved3(int32_t) {}
bool CvxProbeAddInBase::SetProperties(const VxString&) { return false; }
bool CvxProbeAddInBase::ExecuteCommand(const VxString&, const VxString&) { return false; }

bool CvxProbeAddInBase::Query(const VxString&, VxString& answer) {
  answer.clear();
  return false;
}

bool CvxProbeAddInBase::Reserved1(int32_t) { return false; }
bool CvxProbeAddInBase::Reserved2(int32_t) { return false; }
bool CvxProbeAddInBase::Reserved6(int32_t) { return true; }
void CvxProbeAddInBase::Reserved4(int32_t) {}
void CvxProbeAddInBase::Reserved5() {}

bool CvxProbeAddInBase::GetInstanceName(const VxString& defaultName, VxString& name) {
  return WithSystem(Connection(), [&](HostConnection& c) { return c.GetInstanceName(defaultName, name); });
}

bool CvxProbeAddInBase::RegisterWindow(const VxString& title, int32_t& handle) {
  return WithSystem(Connection(), [&](HostConnection& c) { return c.RegisterWindow(title, handle); });
}

bool CvxProbeAddInBase::ShowMessage(MessageSeverity severity, const VxString& text) {
  return WithSystem(Connection(), [&](HostConnection& c) { return c.ShowMessage(Code(severity), text); });
}

bool CvxProbeAddInBase::AskQuestion(QuestionAnswer& answer, int32_t flag, const VxString& text) {
  int32_t word = Code(answer);
  const bool asked =
      WithSystem(Connection(), [&](HostConnection& c) { return c.AskQuestion(word, flag, text); });
  answer = static_cast<QuestionAnswer>(word);
  return asked;
}

bool CvxProbeAddInBase::BeginProgress(int32_t cancelable, const VxString& text, int32_t minimum,
                                      int32_t maximum) {
  return WithSystem(Connection(),
                    [&](HostConnection& c) { return c.BeginProgress(cancelable, text, minimum, maximum); });
}

bool CvxProbeAddInBase::UpdateProgress(const VxString& text, int32_t position, bool& cancelled) {
  return WithSystem(Connection(),
                    [&](HostConnection& c) { return c.UpdateProgress(text, position, cancelled); });
}

bool CvxProbeAddInBase::EndProgress(bool& cancelled) {
  return WithSystem(Connection(), [&](HostConnection& c) { return c.EndProgress(cancelled); });
}

bool CvxProbeAddInBase::SetConfigString(const VxString& name, const VxString& text) {
  return WithSystem(Connection(), [&](HostConnection& c) { return c.SetConfigString(name, text); });
}

bool CvxProbeAddInBase::SetConfigLong(const VxString& name, int32_t value) {
  return WithSystem(Connection(), [&](HostConnection& c) { return c.SetConfigLong(name, value); });
}

bool CvxProbeAddInBase::GetConfigString(const VxString& name, VxString& text) {
  return WithSystem(Connection(), [&](HostConnection& c) { return c.GetConfigString(name, text); });
}

bool CvxProbeAddInBase::GetConfigLong(const VxString& name, int32_t& value) {
  return WithSystem(Connection(), [&](HostConnection& c) { return c.GetConfigLong(name, value); });
}

bool CvxProbeAddInBase::GetConfigHandle(const VxString& name, int32_t& value) {
  return WithSystem(Connection(), [&](HostConnection& c) { return c.GetConfigHandle(name, value); });
}

bool CvxProbeAddInBase::RunSystemCommand(const VxString& name, const VxString& argument) {
  return WithSystem(Connection(), [&](HostConnection& c) { return c.RunSystemCommand(name, argument); });
}

bool CvxProbeAddInBase::GetSystemValue(const VxString& name, VxString& text) {
  return WithSystem(Connection(), [&](HostConnection& c) { return c.GetSystemValue(name, text); });
}

bool CvxProbeAddInBase::ApplyModuleSetup(int32_t module, const VxString& xml) {
  return WithSystem(Connection(), [&](HostConnection& c) { return c.ApplyModuleSetup(module, xml); });
}

bool CvxProbeAddInBase::ModuleCommand(int32_t module, const VxString& name, const VxString& argument) {
  return WithSystem(Connection(), [&](HostConnection& c) { return c.ModuleCommand(module, name, argument); });
}

bool CvxProbeAddInBase::ModuleQuery(int32_t module, const VxString& name, VxString& text) {
  return WithSystem(Connection(), [&](HostConnection& c) { return c.ModuleQuery(module, name, text); });
}

// The list is emptied even when there is no host to ask, so a caller never sees old pods.
bool CvxProbeAddInBase::GetModulePods(int32_t module, std::vector<ModulePod>& pods) {
  pods.clear();
  return WithSystem(Connection(), [&](HostConnection& c) { return c.GetModulePods(module, pods); });
}

bool CvxProbeAddInBase::QueryPodState(int32_t module, int32_t pod, bool& set) {
  return WithSystem(Connection(), [&](HostConnection& c) { return c.QueryPodState(module, pod, set); });
}

bool CvxProbeAddInBase::AttachPod(int32_t module, int32_t pod) {
  return WithSystem(Connection(), [&](HostConnection& c) { return c.AttachPod(module, pod); });
}

bool CvxProbeAddInBase::DetachPod(int32_t module, int32_t pod) {
  return WithSystem(Connection(), [&](HostConnection& c) { return c.DetachPod(module, pod); });
}

bool CvxProbeAddInBase::SetPodLabels(int32_t module, int32_t pod, const VxString& label1,
                                     const VxString& label2, const VxString& label3, const VxString& label4) {
  return WithSystem(Connection(), [&](HostConnection& c) {
    return c.SetPodLabels(module, pod, label1, label2, label3, label4);
  });
}

bool CvxProbeAddInBase::SelectChip(int32_t module, int32_t chip) {
  return WithSystem(Connection(), [&](HostConnection& c) { return c.SelectChip(module, chip); });
}

bool CvxProbeAddInBase::ConfigureI2c(int32_t module, int32_t parameter, int32_t value) {
  return WithSystem(Connection(),
                    [&](HostConnection& c) { return c.ConfigureI2c(module, parameter, value); });
}

bool CvxProbeAddInBase::I2cWrite(int32_t module, int32_t address, int32_t& count, uint8_t* bytes) {
  return WithSystem(Connection(),
                    [&](HostConnection& c) { return c.I2cWrite(module, address, count, bytes); });
}

bool CvxProbeAddInBase::I2cRead(int32_t module, int32_t address, int32_t& count, uint8_t* buffer) {
  return WithSystem(Connection(),
                    [&](HostConnection& c) { return c.I2cRead(module, address, count, buffer); });
}

CvxProbeAddInBase2::CvxProbeAddInBase2(HostConnection* connection)
    : CvxProbeAddInBase(connection), record2_(std::make_unique<Record2>()) {
  record2_->connection = connection;
  record2_->system2Present = connection != nullptr && connection->HoldsSystem2();
}

CvxProbeAddInBase2::~CvxProbeAddInBase2() = default;

void CvxProbeAddInBase2::Reserved4(int32_t) {}
void CvxProbeAddInBase2::Reserved5() {}

CvxProbeAddInBase3::CvxProbeAddInBase3(HostConnection* connection)
    : CvxProbeAddInBase2(connection), record3_(std::make_unique<Record3>()) {
  record3_->connection = connection;
  record3_->system3Present = connection != nullptr && connection->HoldsSystem3();
}

CvxProbeAddInBase3::~CvxProbeAddInBase3() = default;

bool CvxProbeAddInBase3::SelectEvent(const EventEditorRequest& request, EventEditorAnswer& answer) {
  HostConnection* connection = record3_->connection;
  return connection != nullptr && connection->HoldsSystem3() && connection->SelectEvent(request, answer);
}
