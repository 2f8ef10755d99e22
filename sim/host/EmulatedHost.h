#pragma once
// The emulated logic analyzer host: what the add-in meets through IvxProbeSystem,
// IvxProbeSystem2 and IvxProbeSystem3.
//
//   EmulatedHost host;
//   host.AddModule(11, u"Module W", MakePods(4, 1));
//   host.PlugDevice(&probe);                          // the simulated probe (sim::I2cDevice)
//   auto library = AddInLibrary::Load(path, error);
//   auto instance = host.CreateInstance(*library, u"V7108", error);
//   instance->Initialize(11);
//   instance->Query(u"GetAllSetup").answer;
//   host.Record().Messages();                          // everything the add-in asked of the host
//
// Settings take effect on the next call the add-in makes, except which optional interfaces
// are offered: that is fixed when an instance is created.
//
// How the host answers:
// - GetInstanceName: SetInstanceName's text, or null (the add-in's default) when unset.
// - RegisterWindow: a new handle per call, counting from 1001.
// - AskQuestion: the next scripted answer, else the listener's, else the default answer (2, no).
// - Progress: cancel words are 1 while SetCancelProgress(true) or the listener says the person
//   cancelled, else 0.
// - Configuration: per instance under its store key; Get* of a missing name (or one stored
//   as the other kind) answers flag 0, leaves an in/out word alone and hands out a null text.
//   GetConfigHandle reads the numbers SetConfigLong stored.
// - RunSystemCommand: "DisplayHelp" is known; every other name answers flag 0.
// - GetSystemValue: the configured values; an unknown name answers flag 0 and null.
// - Module services: an unknown module or pod answers flag 0. ModuleCommand knows
//   "SetProbeDelay" (decimal argument), ModuleQuery knows "GetName".
// - I2C services: handed to the plugged device with the module handle; with no device, or
//   for a module the host does not have, every transfer fails and moves no bytes.
// - SelectEvent: the next scripted selection, else the listener's, else the default one
//   (E_FAIL, flag 0, null texts: the user cancelled).
// - A refused method (Refuse) answers flag 0, with S_OK or E_FAIL, and does nothing else.
//
// Odd answers (Answers(), off by default): the bench's way to play a host that answers as no
// faithful host does, as the probe's faults play a failing probe. An object without
// IvxProbeSystem, a result flag other than the call's own (2, or 0 with the out values
// written all the same), a cancel word other than 0 and 1, a pod count with a null array.
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "sim/host/AddInInstance.h"
#include "sim/host/AddInLibrary.h"
#include "sim/host/HostState.h"

namespace sim {

class EmulatedHost {
 public:
  static constexpr int kMaxModules = 4;

  // Starts with the system values "InstrumentType" = "LogicAnalyzer",
  // "GetCurrentEnvironment" = "Default", "GetUserSpecificBasePath" = "" and
  // "GetSystemRootKey" = "", both optional interfaces offered and no modules.
  EmulatedHost();
  ~EmulatedHost();
  EmulatedHost(const EmulatedHost&) = delete;
  EmulatedHost& operator=(const EmulatedHost&) = delete;

  // A new add-in object from the library, with its own system object whose configuration
  // section is storeKey. Null with the reason when the class factory fails.
  std::unique_ptr<AddInInstance> CreateInstance(const AddInLibrary& library, const VxString& storeKey,
                                                std::string& error);

  // The host's system object for one add-in instance, with one reference for the caller:
  // for driving an add-in object by hand, or for testing the host's side alone.
  ProbeSystemObject* NewSystemObject(const VxString& storeKey) {
    return new ProbeSystemObject(state_, storeKey);
  }

  void OfferSystem2(bool offer) { state_->offerSystem2 = offer; }
  void OfferSystem3(bool offer) { state_->offerSystem3 = offer; }

  void SetSystemValue(const VxString& name, const VxString& text) { state_->systemValues[name] = text; }
  void SetInstanceName(std::optional<VxString> name) { state_->instanceName = std::move(name); }

  // False for handle 0, a handle already present or a fifth module.
  bool AddModule(int32_t handle, const VxString& name, std::vector<HostPod> pods);
  bool RemoveModule(int32_t handle);
  AnalyzerModule* Module(int32_t handle) { return state_->FindModule(handle); }
  const std::vector<AnalyzerModule>& Modules() const { return state_->modules; }

  // Answers for the next questions, in order (1 yes, 2 no), and the one used after them.
  void ScriptAnswers(std::initializer_list<int32_t> answers);
  void SetDefaultAnswer(int32_t answer) { state_->defaultAnswer = answer; }
  size_t PendingAnswers() const { return state_->scriptedAnswers.size(); }

  void ScriptEventSelection(EventSelection selection) {
    state_->scriptedSelections.push_back(std::move(selection));
  }
  size_t PendingEventSelections() const { return state_->scriptedSelections.size(); }

  void SetCancelProgress(bool cancel) { state_->cancelProgress = cancel; }

  HostAnswers& Answers() { return state_->answers; }

  void Refuse(HostMethod method, Refusal how = Refusal::Flag) {
    state_->refusals[static_cast<size_t>(method)] = how;
  }
  void RefuseAll(Refusal how = Refusal::Flag) { state_->refusals.fill(how); }
  void AcceptAll() { state_->refusals.fill(Refusal::None); }

  // Borrowed; null unplugs.
  void PlugDevice(I2cDevice* device) { state_->device = device; }

  HostConfigStore& Configuration() { return state_->store; }
  const HostConfigStore& Configuration() const { return state_->store; }

  HostRecord& Record() { return state_->record; }
  const HostRecord& Record() const { return state_->record; }
  // Told of every call and asked for answers when nothing is scripted (borrowed; null for none).
  void SetListener(HostListener* listener) { state_->record.SetListener(listener); }

 private:
  std::shared_ptr<HostState> state_;  // shared with the system objects, which may outlive the host
};

}  // namespace sim
