#include "tests/support/TestHost.h"

namespace model_test {

bool TestHost::GetInstanceName(const VxString& defaultName, VxString& name) {
  name = defaultName;
  return true;
}

bool TestHost::ShowMessage(int32_t severity, const VxString& text) {
  messages.push_back({severity, text});
  return true;
}

bool TestHost::UpdateProgress(const VxString&, int32_t position, bool& cancelled) {
  progressPositions.push_back(position);
  cancelled = false;
  return true;
}

bool TestHost::EndProgress(bool& cancelled) {
  cancelled = false;
  return true;
}

bool TestHost::ApplyModuleSetup(int32_t module, const VxString& xml) {
  moduleSetups.emplace_back(module, xml);
  return !failApplyModuleSetup;
}

bool TestHost::ModuleCommand(int32_t module, const VxString& name, const VxString& argument) {
  moduleCommands.push_back({module, name, argument});
  return !failModuleCommands;
}

bool TestHost::ModuleQuery(int32_t module, const VxString& name, VxString& text) {
  const auto found = moduleNames_.find(module);
  if (name != u"GetName" || found == moduleNames_.end()) return false;
  text = found->second;
  return true;
}

bool TestHost::GetModulePods(int32_t module, std::vector<ModulePod>& pods) {
  pods.clear();
  const auto found = podCounts_.find(module);
  if (found == podCounts_.end()) return false;
  for (int32_t i = 1; i <= found->second; ++i) {
    ModulePod pod;
    pod.words[1] = module * 100 + i;
    pods.push_back(pod);
  }
  return true;
}

bool TestHost::QueryPodState(int32_t, int32_t, bool& set) {
  set = podStateSet;
  return true;
}

bool TestHost::AttachPod(int32_t module, int32_t pod) {
  podCalls.push_back({PodCall::Attach, module, pod});
  return true;
}

bool TestHost::DetachPod(int32_t module, int32_t pod) {
  podCalls.push_back({PodCall::Detach, module, pod});
  return true;
}

bool TestHost::SetPodLabels(int32_t module, int32_t pod, const VxString& label1, const VxString& label2,
                            const VxString& label3, const VxString& label4) {
  podLabels.push_back({module, pod, label1, label2, label3, label4});
  return !failPodLabels;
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

bool TestHost::AskQuestion(int32_t& answer, int32_t, const VxString& text) {
  questions.push_back(text);
  if (questionAnswer) answer = *questionAnswer;
  return true;
}

bool TestHost::GetSystemValue(const VxString& name, VxString& text) {
  const auto found = systemValues.find(name);
  if (found == systemValues.end()) return false;
  text = found->second;
  return true;
}

bool TestHost::SelectEvent(const EventEditorRequest& request, EventEditorAnswer& answer) {
  eventRequests.push_back(request);
  if (eventEditor) answer = eventEditor(request);
  return true;
}

}  // namespace model_test
