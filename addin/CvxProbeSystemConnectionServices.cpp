// The connection's host services: each converts the add-in's texts into BSTRs that the host
// takes over, calls the host, and copies and frees what the host hands back. A call counts
// as successful when its HRESULT is not negative and its result flag is not 0.
#include <algorithm>

#include "addin/CvxProbeSystemConnection.h"
#include "services/BstrText.h"

namespace {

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

}  // namespace

template <class Call>
CvxProbeSystemConnection::HostReply CvxProbeSystemConnection::CallSystem(Call call) {
  HostReply reply;
  if (IvxProbeSystem* system = state_->system) {
    reply.called = true;
    reply.hr = call(*system, &reply.flag);
  }
  return reply;
}

bool CvxProbeSystemConnection::AskText(TextMethod method, const VxString& name, VxString& text) {
  BSTR answer = nullptr;
  const HostReply reply =
      CallSystem([&](IvxProbeSystem& s, int32_t* flag) { return (s.*method)(flag, NewBstr(name), &answer); });
  TakeAnswerText(reply.flag, answer, text);
  return reply.Succeeded();
}

bool CvxProbeSystemConnection::AskWord(WordMethod method, const VxString& name, int32_t& value) {
  int32_t word = value;
  const HostReply reply =
      CallSystem([&](IvxProbeSystem& s, int32_t* flag) { return (s.*method)(flag, NewBstr(name), &word); });
  value = word;
  return reply.Succeeded();
}

bool CvxProbeSystemConnection::GetInstanceName(const VxString& defaultName, VxString& name) {
  BSTR answer = nullptr;
  const HostReply reply = CallSystem([&](IvxProbeSystem& s, int32_t* flag) {
    return s.GetInstanceName(flag, NewBstr(defaultName), &answer);
  });
  if (!reply.called) return false;
  const bool given = answer != nullptr;
  VxString text = TakeBstr(answer);
  name.clear();
  if (SUCCEEDED(reply.hr)) name = given ? std::move(text) : defaultName;
  return reply.Succeeded();
}

bool CvxProbeSystemConnection::RegisterWindow(const VxString& title, int32_t& handle) {
  int32_t word = handle;
  const HostReply reply = CallSystem(
      [&](IvxProbeSystem& s, int32_t* flag) { return s.RegisterWindow(flag, NewBstr(title), &word); });
  handle = word;
  return reply.Succeeded();
}

bool CvxProbeSystemConnection::ShowMessage(int32_t severity, const VxString& text) {
  return CallSystem([&](IvxProbeSystem& s, int32_t* flag) {
           return s.ShowMessage(flag, severity, 0, NewBstr(text));
         })
      .Succeeded();
}

bool CvxProbeSystemConnection::AskQuestion(int32_t& answer, int32_t flagValue, const VxString& text) {
  int32_t word = answer;
  const HostReply reply = CallSystem(
      [&](IvxProbeSystem& s, int32_t* flag) { return s.AskQuestion(flag, &word, NewBstr(text), flagValue); });
  answer = word;
  return reply.Succeeded();
}

bool CvxProbeSystemConnection::BeginProgress(int32_t cancelable, const VxString& text, int32_t minimum,
                                             int32_t maximum) {
  return CallSystem([&](IvxProbeSystem& s, int32_t* flag) {
           return s.BeginProgress(flag, cancelable, NewBstr(text), minimum, maximum);
         })
      .Succeeded();
}

bool CvxProbeSystemConnection::UpdateProgress(const VxString& text, int32_t position, bool& cancelled) {
  int32_t cancel = 0;
  const HostReply reply = CallSystem([&](IvxProbeSystem& s, int32_t* flag) {
    return s.UpdateProgress(flag, &cancel, NewBstr(text), position);
  });
  if (reply.called) cancelled = cancel == 1;
  return reply.Succeeded();
}

bool CvxProbeSystemConnection::EndProgress(bool& cancelled) {
  int32_t cancel = 0;
  const HostReply reply =
      CallSystem([&](IvxProbeSystem& s, int32_t* flag) { return s.EndProgress(flag, &cancel); });
  if (reply.called) cancelled = cancel == 1;
  return reply.Succeeded();
}

bool CvxProbeSystemConnection::SetConfigString(const VxString& name, const VxString& text) {
  return CallSystem([&](IvxProbeSystem& s, int32_t* flag) {
           return s.SetConfigString(flag, NewBstr(name), NewBstr(text));
         })
      .Succeeded();
}

bool CvxProbeSystemConnection::SetConfigLong(const VxString& name, int32_t value) {
  return CallSystem(
             [&](IvxProbeSystem& s, int32_t* flag) { return s.SetConfigLong(flag, NewBstr(name), value); })
      .Succeeded();
}

bool CvxProbeSystemConnection::GetConfigString(const VxString& name, VxString& text) {
  return AskText(&IvxProbeSystem::GetConfigString, name, text);
}

bool CvxProbeSystemConnection::GetConfigLong(const VxString& name, int32_t& value) {
  return AskWord(&IvxProbeSystem::GetConfigLong, name, value);
}

bool CvxProbeSystemConnection::GetConfigHandle(const VxString& name, int32_t& value) {
  return AskWord(&IvxProbeSystem::GetConfigHandle, name, value);
}

bool CvxProbeSystemConnection::RunSystemCommand(const VxString& name, const VxString& argument) {
  return CallSystem([&](IvxProbeSystem& s, int32_t* flag) {
           return s.RunSystemCommand(flag, NewBstr(name), NewBstr(argument));
         })
      .Succeeded();
}

bool CvxProbeSystemConnection::GetSystemValue(const VxString& name, VxString& text) {
  return AskText(&IvxProbeSystem::GetSystemValue, name, text);
}

bool CvxProbeSystemConnection::ApplyModuleSetup(int32_t module, const VxString& xml) {
  return CallSystem(
             [&](IvxProbeSystem& s, int32_t* flag) { return s.ApplyModuleSetup(flag, module, NewBstr(xml)); })
      .Succeeded();
}

bool CvxProbeSystemConnection::ModuleCommand(int32_t module, const VxString& name, const VxString& argument) {
  return CallSystem([&](IvxProbeSystem& s, int32_t* flag) {
           return s.ModuleCommand(flag, module, NewBstr(name), NewBstr(argument));
         })
      .Succeeded();
}

bool CvxProbeSystemConnection::ModuleQuery(int32_t module, const VxString& name, VxString& text) {
  BSTR answer = nullptr;
  const HostReply reply = CallSystem(
      [&](IvxProbeSystem& s, int32_t* flag) { return s.ModuleQuery(flag, module, NewBstr(name), &answer); });
  TakeAnswerText(reply.flag, answer, text);
  return reply.Succeeded();
}

// The host's array and its texts are freed even when the call reports failure.
bool CvxProbeSystemConnection::GetModulePods(int32_t module, std::vector<ModulePod>& pods) {
  pods.clear();
  int32_t count = 0;
  PodRecord* array = nullptr;
  const HostReply reply = CallSystem(
      [&](IvxProbeSystem& s, int32_t* flag) { return s.GetModulePods(flag, module, &count, &array); });
  if (!array) return false;
  const bool listed = reply.Succeeded();
  TakePods(array, std::max(count, 0), listed, pods);
  return listed;
}

bool CvxProbeSystemConnection::QueryPodState(int32_t module, int32_t pod, bool& set) {
  int32_t word = 0;
  const HostReply reply =
      CallSystem([&](IvxProbeSystem& s, int32_t* flag) { return s.QueryPodState(flag, module, pod, &word); });
  if (reply.called) set = word == 1;
  return reply.Succeeded();
}

bool CvxProbeSystemConnection::AttachPod(int32_t module, int32_t pod) {
  return CallSystem([&](IvxProbeSystem& s, int32_t* flag) { return s.AttachPod(flag, module, pod); })
      .Succeeded();
}

bool CvxProbeSystemConnection::DetachPod(int32_t module, int32_t pod) {
  return CallSystem([&](IvxProbeSystem& s, int32_t* flag) { return s.DetachPod(flag, module, pod); })
      .Succeeded();
}

bool CvxProbeSystemConnection::SetPodLabels(int32_t module, int32_t pod, const VxString& label1,
                                            const VxString& label2, const VxString& label3,
                                            const VxString& label4) {
  return CallSystem([&](IvxProbeSystem& s, int32_t* flag) {
           return s.SetPodLabels(flag, module, pod, NewBstr(label1), NewBstr(label2), NewBstr(label3),
                                 NewBstr(label4));
         })
      .Succeeded();
}

bool CvxProbeSystemConnection::SelectChip(int32_t module, int32_t chip) {
  return CallSystem([&](IvxProbeSystem& s, int32_t* flag) { return s.SelectChip(flag, module, chip); })
      .Succeeded();
}

bool CvxProbeSystemConnection::ConfigureI2c(int32_t module, int32_t parameter, int32_t value) {
  return CallSystem(
             [&](IvxProbeSystem& s, int32_t* flag) { return s.ConfigureI2c(flag, module, parameter, value); })
      .Succeeded();
}

bool CvxProbeSystemConnection::I2cWrite(int32_t module, int32_t address, int32_t& count, uint8_t* bytes) {
  int32_t word = count;
  const HostReply reply = CallSystem(
      [&](IvxProbeSystem& s, int32_t* flag) { return s.I2cWrite(flag, module, address, &word, bytes); });
  count = word;
  return reply.Succeeded();
}

bool CvxProbeSystemConnection::I2cRead(int32_t module, int32_t address, int32_t& count, uint8_t* buffer) {
  int32_t word = count;
  const HostReply reply = CallSystem(
      [&](IvxProbeSystem& s, int32_t* flag) { return s.I2cRead(flag, module, address, &word, buffer); });
  count = word;
  return reply.Succeeded();
}

// Unlike the other host methods, the event selection leaves its request texts to the caller.
bool CvxProbeSystemConnection3::SelectEvent(const EventEditorRequest& request, EventEditorAnswer& answer) {
  if (!system3_) return false;
  BSTR protocol = NewBstr(request.protocol);
  BSTR empty = NewBstr(request.empty);
  BSTR current = NewBstr(request.current);
  BSTR editorState = NewBstr(request.editorState);
  int32_t flag = 0;
  int32_t kindWord = 0;
  BSTR eventText = nullptr;
  BSTR patternText = nullptr;
  const HRESULT hr = system3_->SelectEvent(&flag, protocol, empty, current, editorState, request.kind,
                                           &kindWord, &eventText, &patternText);
  for (BSTR text : {protocol, empty, current, editorState}) SysFreeString(text);
  answer.eventText = TakeBstr(eventText);
  answer.patternText = TakeBstr(patternText);
  answer.rightKind = kindWord != 1;
  return SUCCEEDED(hr);
}
