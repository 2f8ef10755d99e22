/*
 * Sets up the emulated host's state and edits its modules and scripted answers. The state is held
 * by a shared pointer that system objects share, so changes made here reach existing instances,
 * and the state can outlive the host.
 */
#include "sim/host/EmulatedHost.h"

namespace sim {

EmulatedHost::EmulatedHost() : state_(std::make_shared<HostState>()) {
  state_->systemValues = {
      {u"InstrumentType", u"LogicAnalyzer"},
      {u"GetCurrentEnvironment", u"Default"},
      {u"GetUserSpecificBasePath", u""},
      {u"GetSystemRootKey", u""},
  };
}

EmulatedHost::~EmulatedHost() {
  // A system object the add-in never released must not reach a listener or device that is gone.
  state_->record.SetListener(nullptr);
  state_->device = nullptr;
}

std::unique_ptr<AddInInstance> EmulatedHost::CreateInstance(const AddInLibrary& library,
                                                            const VxString& storeKey, std::string& error) {
  // The new system object's single reference passes to Create, which also releases it on failure.
  return AddInInstance::Create(library, NewSystemObject(storeKey), error);
}

bool EmulatedHost::AddModule(int32_t handle, const VxString& name, std::vector<HostPod> pods) {
  // Handles stay unique and non-zero, so FindModule has at most one match.
  if (handle == 0 || state_->FindModule(handle) || state_->modules.size() >= kMaxModules) return false;
  AnalyzerModule module;
  module.handle = handle;
  module.name = name;
  module.pods = std::move(pods);
  state_->modules.push_back(std::move(module));
  return true;
}

bool EmulatedHost::RemoveModule(int32_t handle) {
  auto& modules = state_->modules;
  for (auto at = modules.begin(); at != modules.end(); ++at) {
    if (at->handle == handle) {
      // Erasing invalidates the iterator and shifts later modules, so the loop ends here, and
      // pointers obtained from Module may no longer be valid.
      modules.erase(at);
      return true;
    }
  }
  return false;
}

void EmulatedHost::ScriptAnswers(std::initializer_list<int32_t> answers) {
  // Appends to answers still waiting: with 1 pending, scripting 2, 1 leaves 1, 2, 1.
  state_->scriptedAnswers.insert(state_->scriptedAnswers.end(), answers.begin(), answers.end());
}

}  // namespace sim
