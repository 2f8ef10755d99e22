#include "tests/support/TestHost.h"

#include <algorithm>

#include "sim/host/Bstr.h"

namespace model_test {

namespace {

// Sets the result flag and answers S_OK, as a host does for a call it took.
HRESULT Answer(int32_t* result, bool ok) {
  *result = ok ? 1 : 0;
  return S_OK;
}

BSTR NewText(const VxString& text) { return sim::MakeBstr(text).release(); }

}  // namespace

HRESULT STDMETHODCALLTYPE TestHost::QueryInterface(const GUID& iid, void** out) {
  if (iid == IID_IUnknown || iid == IID_IvxProbeSystem)
    *out = static_cast<IvxProbeSystem*>(this);
  else if (iid == IID_IvxProbeSystem2)
    *out = static_cast<IvxProbeSystem2*>(this);
  else if (iid == IID_IvxProbeSystem3 && offersEventEditor)
    *out = static_cast<IvxProbeSystem3*>(this);
  else
    *out = nullptr;
  return *out ? S_OK : E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE TestHost::GetInstanceName(int32_t* result, BSTR defaultName, BSTR* name) {
  *name = NewText(sim::TakeBstr(defaultName));
  return Answer(result, true);
}

HRESULT STDMETHODCALLTYPE TestHost::RegisterWindow(int32_t* result, BSTR title, int32_t*) {
  sim::TakeBstr(title);
  return Answer(result, true);
}

HRESULT STDMETHODCALLTYPE TestHost::ShowMessage(int32_t* result, int32_t severity, int32_t, BSTR text) {
  messages.push_back({severity, sim::TakeBstr(text)});
  return Answer(result, true);
}

HRESULT STDMETHODCALLTYPE TestHost::AskQuestion(int32_t* result, int32_t* answer, BSTR text, int32_t) {
  questions.push_back(sim::TakeBstr(text));
  if (questionAnswer) *answer = *questionAnswer;
  return Answer(result, true);
}

HRESULT STDMETHODCALLTYPE TestHost::BeginProgress(int32_t* result, int32_t, BSTR text, int32_t,
                                                  int32_t maximum) {
  sim::TakeBstr(text);
  ++progressBegun;
  progressMaxima.push_back(maximum);
  return Answer(result, true);
}

HRESULT STDMETHODCALLTYPE TestHost::UpdateProgress(int32_t* result, int32_t* cancel, BSTR text,
                                                   int32_t position) {
  sim::TakeBstr(text);
  progressPositions.push_back(position);
  *cancel = 0;
  return Answer(result, true);
}

HRESULT STDMETHODCALLTYPE TestHost::EndProgress(int32_t* result, int32_t* cancel) {
  *cancel = 0;
  return Answer(result, true);
}

HRESULT STDMETHODCALLTYPE TestHost::SetConfigString(int32_t* result, BSTR name, BSTR text) {
  sim::TakeBstr(name);
  sim::TakeBstr(text);
  return Answer(result, true);
}

HRESULT STDMETHODCALLTYPE TestHost::SetConfigLong(int32_t* result, BSTR name, int32_t) {
  sim::TakeBstr(name);
  return Answer(result, true);
}

// The bench keeps no configuration: every read finds nothing.
HRESULT STDMETHODCALLTYPE TestHost::GetConfigString(int32_t* result, BSTR name, BSTR* text) {
  sim::TakeBstr(name);
  *text = nullptr;
  return Answer(result, false);
}

HRESULT STDMETHODCALLTYPE TestHost::GetConfigLong(int32_t* result, BSTR name, int32_t*) {
  sim::TakeBstr(name);
  return Answer(result, false);
}

HRESULT STDMETHODCALLTYPE TestHost::GetConfigHandle(int32_t* result, BSTR name, int32_t*) {
  sim::TakeBstr(name);
  return Answer(result, false);
}

HRESULT STDMETHODCALLTYPE TestHost::RunSystemCommand(int32_t* result, BSTR name, BSTR argument) {
  VxString command = sim::TakeBstr(name);
  systemCommands.emplace_back(std::move(command), sim::TakeBstr(argument));
  return Answer(result, true);
}

HRESULT STDMETHODCALLTYPE TestHost::GetSystemValue(int32_t* result, BSTR name, BSTR* text) {
  const auto found = systemValues.find(sim::TakeBstr(name));
  const bool known = found != systemValues.end();
  *text = known ? NewText(found->second) : nullptr;
  return Answer(result, known);
}

HRESULT STDMETHODCALLTYPE TestHost::ApplyModuleSetup(int32_t* result, int32_t module, BSTR xml) {
  moduleSetups.emplace_back(module, sim::TakeBstr(xml));
  return Answer(result, !failApplyModuleSetup);
}

HRESULT STDMETHODCALLTYPE TestHost::ModuleCommand(int32_t* result, int32_t module, BSTR name, BSTR argument) {
  VxString command = sim::TakeBstr(name);
  moduleCommands.push_back({module, std::move(command), sim::TakeBstr(argument)});
  return Answer(result, !failModuleCommands);
}

HRESULT STDMETHODCALLTYPE TestHost::ModuleQuery(int32_t* result, int32_t module, BSTR name, BSTR* text) {
  const auto found = moduleNames_.find(module);
  const bool known = sim::TakeBstr(name) == u"GetName" && found != moduleNames_.end();
  *text = known ? NewText(found->second) : nullptr;
  return Answer(result, known);
}

HRESULT STDMETHODCALLTYPE TestHost::GetModulePods(int32_t* result, int32_t module, int32_t* count,
                                                  PodRecord** array) {
  *count = 0;
  *array = nullptr;
  const auto found = podCounts_.find(module);
  if (found == podCounts_.end()) return Answer(result, false);
  const int32_t pods = std::max(found->second, 0);
  // Never a zero-sized block: an empty list is still an array the add-in frees.
  auto* records = static_cast<PodRecord*>(CoTaskMemAlloc(sizeof(PodRecord) * std::max(pods, 1)));
  for (int32_t i = 0; i < pods; ++i) records[i] = PodRecord{{0, module * 100 + i + 1, 0, 0}, 0, nullptr};
  *count = pods;
  *array = records;
  return Answer(result, true);
}

HRESULT STDMETHODCALLTYPE TestHost::QueryPodState(int32_t* result, int32_t, int32_t, int32_t* word) {
  *word = podStateSet ? 1 : 0;
  return Answer(result, true);
}

HRESULT STDMETHODCALLTYPE TestHost::AttachPod(int32_t* result, int32_t module, int32_t pod) {
  podCalls.push_back({PodCall::Attach, module, pod});
  return Answer(result, true);
}

HRESULT STDMETHODCALLTYPE TestHost::DetachPod(int32_t* result, int32_t module, int32_t pod) {
  podCalls.push_back({PodCall::Detach, module, pod});
  return Answer(result, true);
}

HRESULT STDMETHODCALLTYPE TestHost::SetPodLabels(int32_t* result, int32_t module, int32_t pod, BSTR label1,
                                                 BSTR label2, BSTR label3, BSTR label4) {
  PodLabel label{module,
                 pod,
                 sim::TakeBstr(label1),
                 sim::TakeBstr(label2),
                 sim::TakeBstr(label3),
                 sim::TakeBstr(label4)};
  podLabels.push_back(std::move(label));
  return Answer(result, !failPodLabels);
}

HRESULT STDMETHODCALLTYPE TestHost::SelectChip(int32_t* result, int32_t module, int32_t chip) {
  return Answer(result, Transfer(device_ && device_->SelectChip(module, chip)));
}

HRESULT STDMETHODCALLTYPE TestHost::ConfigureI2c(int32_t* result, int32_t module, int32_t parameter,
                                                 int32_t value) {
  return Answer(result, Transfer(device_ && device_->ConfigureI2c(module, parameter, value)));
}

HRESULT STDMETHODCALLTYPE TestHost::I2cWrite(int32_t* result, int32_t module, int32_t address, int32_t* count,
                                             uint8_t* bytes) {
  return Answer(result, Transfer(device_ && device_->Write(module, address, bytes, *count)));
}

HRESULT STDMETHODCALLTYPE TestHost::I2cRead(int32_t* result, int32_t module, int32_t address, int32_t* count,
                                            uint8_t* buffer) {
  return Answer(result, Transfer(device_ && device_->Read(module, address, buffer, *count)));
}

// The request texts stay the add-in's; the answer texts become its to free.
HRESULT STDMETHODCALLTYPE TestHost::SelectEvent(int32_t* result, BSTR protocol, BSTR empty, BSTR current,
                                                BSTR editorState, int32_t kind, int32_t* answer,
                                                BSTR* eventText, BSTR* patternText) {
  const EventEditorRequest request{sim::BstrText(protocol), sim::BstrText(empty), sim::BstrText(current),
                                   sim::BstrText(editorState), kind};
  eventRequests.push_back(request);
  const EventEditorAnswer picked = eventEditor ? eventEditor(request) : EventEditorAnswer{};
  *answer = picked.rightKind ? 0 : 1;
  *eventText = picked.eventText.empty() ? nullptr : NewText(picked.eventText);
  *patternText = picked.patternText.empty() ? nullptr : NewText(picked.patternText);
  return Answer(result, true);
}

std::vector<VxString> TestHost::LabelsOf(int32_t module) const {
  std::map<int32_t, VxString> latest;
  for (const PodLabel& label : podLabels) {
    if (label.module == module) latest[label.pod] = label.label2;
  }
  std::vector<VxString> labels;
  for (const auto& [pod, label] : latest) labels.push_back(label);
  return labels;
}

std::vector<VxString> TestHost::MessagesOfSeverity(int32_t severity) const {
  std::vector<VxString> texts;
  for (const Message& message : messages) {
    if (message.severity == severity) texts.push_back(message.text);
  }
  return texts;
}

std::vector<VxString> TestHost::MessageTexts() const {
  std::vector<VxString> texts;
  for (const Message& message : messages) texts.push_back(message.text);
  return texts;
}

}  // namespace model_test
