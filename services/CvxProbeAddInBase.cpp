#include "services/CvxProbeAddInBase.h"

#include <algorithm>

#include "contract/IvxProbeSystem.h"
#include "services/BstrText.h"
#include "services/RegistryLookup.h"

namespace {

constexpr char16_t kMsoInstrument[] = u"MSO";

// What one call of the host's system interface gave back.
struct HostReply {
  bool called = false;  // the host's system interface was held
  HRESULT hr = E_FAIL;
  int32_t flag = 0;
  bool Succeeded() const { return called && SUCCEEDED(hr) && flag != 0; }
};

// Calls the host's system interface, when held, with the address of a result flag.
template <class Call>
HostReply CallSystem(IvxProbeSystem* system, Call call) {
  HostReply reply;
  if (system) {
    reply.called = true;
    reply.hr = call(*system, &reply.flag);
  }
  return reply;
}

// Texts that the host returns count only when its flag is exactly 1.
void TakeAnswerText(int32_t flag, BSTR answer, VxString& text) {
  VxString copy = TakeBstr(answer);
  if (flag == 1) text = std::move(copy);
}

// Frees the host's array and its texts; keeps the records only when the call succeeded.
void TakePods(PodRecord* array, int32_t count, bool keep, std::vector<ModulePod>& pods) {
  for (int32_t i = 0; i < count; ++i) {
    PodRecord& record = array[i];
    VxString text = TakeBstr(record.text);
    if (!keep) continue;
    ModulePod pod;
    std::copy(std::begin(record.words), std::end(record.words), pod.words);
    pod.flag = record.flag == 1;
    pod.text = std::move(text);
    pods.push_back(std::move(pod));
  }
  CoTaskMemFree(array);
}

// A named text from the host (configuration store, system values).
using TextMethod = HRESULT (STDMETHODCALLTYPE IvxProbeSystem::*)(int32_t*, BSTR, BSTR*);
bool AskText(IvxProbeSystem* system, TextMethod method, const VxString& name, VxString& text) {
  BSTR answer = nullptr;
  const HostReply reply = CallSystem(
      system, [&](IvxProbeSystem& s, int32_t* flag) { return (s.*method)(flag, NewBstr(name), &answer); });
  TakeAnswerText(reply.flag, answer, text);
  return reply.Succeeded();
}

// A named in/out word from the configuration store; written back even when the call fails.
using WordMethod = HRESULT (STDMETHODCALLTYPE IvxProbeSystem::*)(int32_t*, BSTR, int32_t*);
bool AskWord(IvxProbeSystem* system, WordMethod method, const VxString& name, int32_t& value) {
  int32_t word = value;
  const HostReply reply = CallSystem(
      system, [&](IvxProbeSystem& s, int32_t* flag) { return (s.*method)(flag, NewBstr(name), &word); });
  value = word;
  return reply.Succeeded();
}

}  // namespace

CvxProbeAddInBase::CvxProbeAddInBase(const HostInterfaces& host)
    : services_(std::make_unique<HostServices>()) {
  services_->addIn = this;
  services_->system = host.system;
  services_->systemPresent = host.system != nullptr;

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
  BSTR answer = nullptr;
  const HostReply reply = CallSystem(services_->system, [&](IvxProbeSystem& s, int32_t* flag) {
    return s.GetInstanceName(flag, NewBstr(defaultName), &answer);
  });
  if (!reply.called) return false;
  const bool given = answer != nullptr;
  VxString text = TakeBstr(answer);
  name.clear();
  if (SUCCEEDED(reply.hr)) name = given ? std::move(text) : defaultName;
  return reply.Succeeded();
}

bool CvxProbeAddInBase::RegisterWindow(const VxString& title, int32_t& handle) {
  int32_t word = handle;
  const HostReply reply = CallSystem(services_->system, [&](IvxProbeSystem& s, int32_t* flag) {
    return s.RegisterWindow(flag, NewBstr(title), &word);
  });
  handle = word;
  return reply.Succeeded();
}

bool CvxProbeAddInBase::ShowMessage(MessageSeverity severity, const VxString& text) {
  return CallSystem(services_->system,
                    [&](IvxProbeSystem& s, int32_t* flag) {
                      return s.ShowMessage(flag, Code(severity), 0, NewBstr(text));
                    })
      .Succeeded();
}

bool CvxProbeAddInBase::AskQuestion(QuestionAnswer& answer, int32_t flagValue, const VxString& text) {
  int32_t word = Code(answer);
  const HostReply reply = CallSystem(services_->system, [&](IvxProbeSystem& s, int32_t* flag) {
    return s.AskQuestion(flag, &word, NewBstr(text), flagValue);
  });
  answer = static_cast<QuestionAnswer>(word);
  return reply.Succeeded();
}

bool CvxProbeAddInBase::BeginProgress(int32_t cancelable, const VxString& text, int32_t minimum,
                                      int32_t maximum) {
  return CallSystem(services_->system,
                    [&](IvxProbeSystem& s, int32_t* flag) {
                      return s.BeginProgress(flag, cancelable, NewBstr(text), minimum, maximum);
                    })
      .Succeeded();
}

bool CvxProbeAddInBase::UpdateProgress(const VxString& text, int32_t position, bool& cancelled) {
  int32_t cancel = 0;
  const HostReply reply = CallSystem(services_->system, [&](IvxProbeSystem& s, int32_t* flag) {
    return s.UpdateProgress(flag, &cancel, NewBstr(text), position);
  });
  if (reply.called) cancelled = cancel == 1;
  return reply.Succeeded();
}

bool CvxProbeAddInBase::EndProgress(bool& cancelled) {
  int32_t cancel = 0;
  const HostReply reply = CallSystem(
      services_->system, [&](IvxProbeSystem& s, int32_t* flag) { return s.EndProgress(flag, &cancel); });
  if (reply.called) cancelled = cancel == 1;
  return reply.Succeeded();
}

bool CvxProbeAddInBase::SetConfigString(const VxString& name, const VxString& text) {
  return CallSystem(services_->system,
                    [&](IvxProbeSystem& s, int32_t* flag) {
                      return s.SetConfigString(flag, NewBstr(name), NewBstr(text));
                    })
      .Succeeded();
}

bool CvxProbeAddInBase::SetConfigLong(const VxString& name, int32_t value) {
  return CallSystem(
             services_->system,
             [&](IvxProbeSystem& s, int32_t* flag) { return s.SetConfigLong(flag, NewBstr(name), value); })
      .Succeeded();
}

bool CvxProbeAddInBase::GetConfigString(const VxString& name, VxString& text) {
  return AskText(services_->system, &IvxProbeSystem::GetConfigString, name, text);
}

bool CvxProbeAddInBase::GetConfigLong(const VxString& name, int32_t& value) {
  return AskWord(services_->system, &IvxProbeSystem::GetConfigLong, name, value);
}

bool CvxProbeAddInBase::GetConfigHandle(const VxString& name, int32_t& value) {
  return AskWord(services_->system, &IvxProbeSystem::GetConfigHandle, name, value);
}

bool CvxProbeAddInBase::RunSystemCommand(const VxString& name, const VxString& argument) {
  return CallSystem(services_->system,
                    [&](IvxProbeSystem& s, int32_t* flag) {
                      return s.RunSystemCommand(flag, NewBstr(name), NewBstr(argument));
                    })
      .Succeeded();
}

bool CvxProbeAddInBase::GetSystemValue(const VxString& name, VxString& text) {
  return AskText(services_->system, &IvxProbeSystem::GetSystemValue, name, text);
}

bool CvxProbeAddInBase::ApplyModuleSetup(int32_t module, const VxString& xml) {
  return CallSystem(
             services_->system,
             [&](IvxProbeSystem& s, int32_t* flag) { return s.ApplyModuleSetup(flag, module, NewBstr(xml)); })
      .Succeeded();
}

bool CvxProbeAddInBase::ModuleCommand(int32_t module, const VxString& name, const VxString& argument) {
  return CallSystem(services_->system,
                    [&](IvxProbeSystem& s, int32_t* flag) {
                      return s.ModuleCommand(flag, module, NewBstr(name), NewBstr(argument));
                    })
      .Succeeded();
}

bool CvxProbeAddInBase::ModuleQuery(int32_t module, const VxString& name, VxString& text) {
  BSTR answer = nullptr;
  const HostReply reply = CallSystem(services_->system, [&](IvxProbeSystem& s, int32_t* flag) {
    return s.ModuleQuery(flag, module, NewBstr(name), &answer);
  });
  TakeAnswerText(reply.flag, answer, text);
  return reply.Succeeded();
}

// The list is emptied even when there is no host to ask, so a caller never sees old pods;
// the host's array and its texts are freed even when the call reports failure.
bool CvxProbeAddInBase::GetModulePods(int32_t module, std::vector<ModulePod>& pods) {
  pods.clear();
  int32_t count = 0;
  PodRecord* array = nullptr;
  const HostReply reply = CallSystem(services_->system, [&](IvxProbeSystem& s, int32_t* flag) {
    return s.GetModulePods(flag, module, &count, &array);
  });
  if (!array) return false;
  const bool listed = reply.Succeeded();
  TakePods(array, std::max(count, 0), listed, pods);
  return listed;
}

bool CvxProbeAddInBase::QueryPodState(int32_t module, int32_t pod, bool& set) {
  int32_t word = 0;
  const HostReply reply = CallSystem(services_->system, [&](IvxProbeSystem& s, int32_t* flag) {
    return s.QueryPodState(flag, module, pod, &word);
  });
  if (reply.called) set = word == 1;
  return reply.Succeeded();
}

bool CvxProbeAddInBase::AttachPod(int32_t module, int32_t pod) {
  return CallSystem(services_->system,
                    [&](IvxProbeSystem& s, int32_t* flag) { return s.AttachPod(flag, module, pod); })
      .Succeeded();
}

bool CvxProbeAddInBase::DetachPod(int32_t module, int32_t pod) {
  return CallSystem(services_->system,
                    [&](IvxProbeSystem& s, int32_t* flag) { return s.DetachPod(flag, module, pod); })
      .Succeeded();
}

bool CvxProbeAddInBase::SetPodLabels(int32_t module, int32_t pod, const VxString& label1,
                                     const VxString& label2, const VxString& label3, const VxString& label4) {
  return CallSystem(services_->system,
                    [&](IvxProbeSystem& s, int32_t* flag) {
                      return s.SetPodLabels(flag, module, pod, NewBstr(label1), NewBstr(label2),
                                            NewBstr(label3), NewBstr(label4));
                    })
      .Succeeded();
}

bool CvxProbeAddInBase::SelectChip(int32_t module, int32_t chip) {
  return CallSystem(services_->system,
                    [&](IvxProbeSystem& s, int32_t* flag) { return s.SelectChip(flag, module, chip); })
      .Succeeded();
}

bool CvxProbeAddInBase::ConfigureI2c(int32_t module, int32_t parameter, int32_t value) {
  return CallSystem(
             services_->system,
             [&](IvxProbeSystem& s, int32_t* flag) { return s.ConfigureI2c(flag, module, parameter, value); })
      .Succeeded();
}

bool CvxProbeAddInBase::I2cWrite(int32_t module, int32_t address, int32_t& count, uint8_t* bytes) {
  int32_t word = count;
  const HostReply reply = CallSystem(services_->system, [&](IvxProbeSystem& s, int32_t* flag) {
    return s.I2cWrite(flag, module, address, &word, bytes);
  });
  count = word;
  return reply.Succeeded();
}

bool CvxProbeAddInBase::I2cRead(int32_t module, int32_t address, int32_t& count, uint8_t* buffer) {
  int32_t word = count;
  const HostReply reply = CallSystem(services_->system, [&](IvxProbeSystem& s, int32_t* flag) {
    return s.I2cRead(flag, module, address, &word, buffer);
  });
  count = word;
  return reply.Succeeded();
}

CvxProbeAddInBase2::CvxProbeAddInBase2(const HostInterfaces& host)
    : CvxProbeAddInBase(host), record2_(std::make_unique<Record2>()) {
  record2_->system2 = host.system2;
  record2_->system2Present = host.system2 != nullptr;
}

CvxProbeAddInBase2::~CvxProbeAddInBase2() = default;

void CvxProbeAddInBase2::Reserved4(int32_t) {}
void CvxProbeAddInBase2::Reserved5() {}

CvxProbeAddInBase3::CvxProbeAddInBase3(const HostInterfaces& host)
    : CvxProbeAddInBase2(host), record3_(std::make_unique<Record3>()) {
  record3_->system3 = host.system3;
  record3_->system3Present = host.system3 != nullptr;
}

CvxProbeAddInBase3::~CvxProbeAddInBase3() = default;

bool CvxProbeAddInBase3::SelectEvent(const EventEditorRequest& request, EventEditorAnswer& answer) {
  IvxProbeSystem3* system3 = record3_->system3;
  if (!system3) return false;
  BSTR protocol = NewBstr(request.protocol);
  BSTR empty = NewBstr(request.empty);
  BSTR current = NewBstr(request.current);
  BSTR editorState = NewBstr(request.editorState);
  int32_t flag = 0;
  int32_t kindWord = 0;
  BSTR eventText = nullptr;
  BSTR patternText = nullptr;
  const HRESULT hr = system3->SelectEvent(&flag, protocol, empty, current, editorState, request.kind,
                                          &kindWord, &eventText, &patternText);
  for (BSTR text : {protocol, empty, current, editorState}) SysFreeString(text);
  answer.eventText = TakeBstr(eventText);
  answer.patternText = TakeBstr(patternText);
  answer.rightKind = kindWord != 1;
  return SUCCEEDED(hr);
}
