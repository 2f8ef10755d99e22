#include "tests/support/FakeProbeSystem.h"

#include "platform/Format.h"
#include "services/BstrText.h"

namespace {

void PutText(BSTR* out, VxStringView text) {
  if (out) *out = NewBstr(text);
}

}  // namespace

HRESULT FakeProbeSystem::QueryInterface(const GUID& iid, void** out) {
  queried.push_back(iid);
  *out = nullptr;
  if ((iid == IID_IUnknown || iid == IID_IvxProbeSystem) && offers_.system) {
    *out = static_cast<IvxProbeSystem*>(this);
  } else if (iid == IID_IvxProbeSystem2 && offers_.system2) {
    *out = static_cast<IvxProbeSystem2*>(this);
  } else if (iid == IID_IvxProbeSystem3 && offers_.system3) {
    *out = static_cast<IvxProbeSystem3*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

int32_t FakeProbeSystem::Answer(int32_t* result) {
  *result = flagAnswer;
  return S_OK;
}

void FakeProbeSystem::Note(VxString line) {
  if (moduleStateCurrent && !moduleStateCurrent()) moduleStateAlwaysCurrent = false;
  journal.push_back(std::move(line));
}

HRESULT FakeProbeSystem::GetInstanceName(int32_t* result, BSTR defaultName, BSTR* name) {
  Note(u"GetInstanceName " + TakeBstr(defaultName));
  if (instanceName) PutText(name, *instanceName);
  return Answer(result);
}

HRESULT FakeProbeSystem::RegisterWindow(int32_t* result, BSTR title, int32_t* handle) {
  Note(u"RegisterWindow " + TakeBstr(title));
  *handle = nextHandle_++;
  return Answer(result);
}

HRESULT FakeProbeSystem::ShowMessage(int32_t* result, int32_t severity, int32_t, BSTR text) {
  VxString message = TakeBstr(text);
  Note(u"ShowMessage " + message);
  messages.emplace_back(severity, std::move(message));
  return Answer(result);
}

HRESULT FakeProbeSystem::AskQuestion(int32_t* result, int32_t* answer, BSTR text, int32_t) {
  Note(FormatText(u"AskQuestion %d %s", *answer, TakeBstr(text)));
  *answer = questionAnswer;
  return Answer(result);
}

HRESULT FakeProbeSystem::BeginProgress(int32_t* result, int32_t, BSTR text, int32_t minimum,
                                       int32_t maximum) {
  Note(FormatText(u"BeginProgress %s %d %d", TakeBstr(text), minimum, maximum));
  return Answer(result);
}

HRESULT FakeProbeSystem::UpdateProgress(int32_t* result, int32_t* cancel, BSTR text, int32_t position) {
  Note(FormatText(u"UpdateProgress %s %d", TakeBstr(text), position));
  *cancel = progressCancel;
  return Answer(result);
}

HRESULT FakeProbeSystem::EndProgress(int32_t* result, int32_t* cancel) {
  Note(u"EndProgress");
  *cancel = progressCancel;
  return Answer(result);
}

HRESULT FakeProbeSystem::SetConfigString(int32_t* result, BSTR name, BSTR text) {
  const VxString key = TakeBstr(name);
  VxString value = TakeBstr(text);
  Note(u"SetConfigString " + key);
  if (refuseStores) return *result = 0, S_OK;
  strings[key] = std::move(value);
  return Answer(result);
}

HRESULT FakeProbeSystem::SetConfigLong(int32_t* result, BSTR name, int32_t value) {
  const VxString key = TakeBstr(name);
  Note(FormatText(u"SetConfigLong %s %d", key, value));
  if (refuseStores) return *result = 0, S_OK;
  longs[key] = value;
  return Answer(result);
}

HRESULT FakeProbeSystem::GetConfigString(int32_t* result, BSTR name, BSTR* text) {
  const VxString key = TakeBstr(name);
  Note(u"GetConfigString " + key);
  const auto found = strings.find(key);
  *result = 0;
  if (found == strings.end()) return S_OK;
  PutText(text, found->second);
  return Answer(result);
}

HRESULT FakeProbeSystem::ReadLong(const char16_t* method, int32_t* result, BSTR name, int32_t* value) {
  const VxString key = TakeBstr(name);
  Note(VxString(method) + u" " + key);
  const auto found = longs.find(key);
  *result = 0;
  if (found == longs.end()) return S_OK;
  *value = found->second;
  return Answer(result);
}

HRESULT FakeProbeSystem::GetConfigLong(int32_t* result, BSTR name, int32_t* value) {
  return ReadLong(u"GetConfigLong", result, name, value);
}

HRESULT FakeProbeSystem::GetConfigHandle(int32_t* result, BSTR name, int32_t* value) {
  return ReadLong(u"GetConfigHandle", result, name, value);
}

HRESULT FakeProbeSystem::RunSystemCommand(int32_t* result, BSTR name, BSTR argument) {
  const VxString command = TakeBstr(name);
  Note(u"RunSystemCommand " + command + u" " + TakeBstr(argument));
  return Answer(result);
}

HRESULT FakeProbeSystem::GetSystemValue(int32_t* result, BSTR name, BSTR* text) {
  const VxString key = TakeBstr(name);
  Note(u"GetSystemValue " + key);
  const auto found = systemValues.find(key);
  *result = 0;
  if (found == systemValues.end()) return S_OK;
  PutText(text, found->second);
  return Answer(result);
}

HRESULT FakeProbeSystem::ApplyModuleSetup(int32_t* result, int32_t module, BSTR xml) {
  Note(FormatText(u"ApplyModuleSetup %d %s", module, TakeBstr(xml)));
  return Answer(result);
}

HRESULT FakeProbeSystem::ModuleCommand(int32_t* result, int32_t module, BSTR name, BSTR argument) {
  const VxString command = TakeBstr(name);
  Note(FormatText(u"ModuleCommand %d %s %s", module, command, TakeBstr(argument)));
  return Answer(result);
}

HRESULT FakeProbeSystem::ModuleQuery(int32_t* result, int32_t module, BSTR name, BSTR* text) {
  Note(FormatText(u"ModuleQuery %d %s", module, TakeBstr(name)));
  PutText(text, u"module answer");
  return Answer(result);
}

HRESULT FakeProbeSystem::GetModulePods(int32_t* result, int32_t module, int32_t* count, PodRecord** array) {
  Note(FormatText(u"GetModulePods %d", module));
  *count = static_cast<int32_t>(pods.size());
  if (podsReturnNull) {
    *array = nullptr;
    return Answer(result);
  }
  auto* records = static_cast<PodRecord*>(CoTaskMemAlloc(sizeof(PodRecord) * (pods.size() + 1)));
  for (size_t i = 0; i < pods.size(); ++i) {
    for (int w = 0; w < 4; ++w) records[i].words[w] = pods[i].words[w];
    records[i].flag = pods[i].flag;
    records[i].text = NewBstr(pods[i].text);
  }
  *array = records;
  return Answer(result);
}

HRESULT FakeProbeSystem::QueryPodState(int32_t* result, int32_t module, int32_t pod, int32_t* word) {
  Note(FormatText(u"QueryPodState %d %d", module, pod));
  *word = 1;
  return Answer(result);
}

HRESULT FakeProbeSystem::AttachPod(int32_t* result, int32_t module, int32_t pod) {
  Note(FormatText(u"AttachPod %d %d", module, pod));
  return Answer(result);
}

HRESULT FakeProbeSystem::DetachPod(int32_t* result, int32_t module, int32_t pod) {
  Note(FormatText(u"DetachPod %d %d", module, pod));
  return Answer(result);
}

HRESULT FakeProbeSystem::SetPodLabels(int32_t* result, int32_t module, int32_t pod, BSTR label1, BSTR label2,
                                      BSTR label3, BSTR label4) {
  const VxString first = TakeBstr(label1);
  const VxString second = TakeBstr(label2);
  const VxString third = TakeBstr(label3);
  Note(FormatText(u"SetPodLabels %d %d %s %s %s %s", module, pod, first, second, third, TakeBstr(label4)));
  return Answer(result);
}

HRESULT FakeProbeSystem::SelectChip(int32_t* result, int32_t module, int32_t chip) {
  Note(FormatText(u"SelectChip %d %d", module, chip));
  return Answer(result);
}

HRESULT FakeProbeSystem::ConfigureI2c(int32_t* result, int32_t module, int32_t parameter, int32_t value) {
  Note(FormatText(u"ConfigureI2c %d %d %d", module, parameter, value));
  return Answer(result);
}

HRESULT FakeProbeSystem::I2cWrite(int32_t* result, int32_t module, int32_t address, int32_t* count,
                                  uint8_t*) {
  Note(FormatText(u"I2cWrite %d %d %d", module, address, *count));
  *count = 1;
  return Answer(result);
}

HRESULT FakeProbeSystem::I2cRead(int32_t* result, int32_t module, int32_t address, int32_t* count,
                                 uint8_t* buffer) {
  Note(FormatText(u"I2cRead %d %d %d", module, address, *count));
  if (*count > 0) buffer[0] = 0x5A;
  *count = 1;
  return Answer(result);
}

// The request texts stay the caller's.
HRESULT FakeProbeSystem::SelectEvent(int32_t* result, BSTR protocol, BSTR, BSTR, BSTR, int32_t kind,
                                     int32_t* answer, BSTR* eventText, BSTR* patternText) {
  Note(FormatText(u"SelectEvent %s %d", VxString(protocol, SysStringLen(protocol)), kind));
  *answer = selectKindWord;
  PutText(eventText, u"event");
  PutText(patternText, u"pattern");
  *result = 0;
  return S_OK;
}
