#pragma once
// The host object of the in-process benches: the host's system interfaces answered at once,
// recording what the add-in base, the model and the windows ask for; the add-in base reaches
// it through the contract as it reaches a real host. The model bench (ModelTestBench.h,
// ProbeBench.h) carries its transfers to a simulated probe; the window benches
// (SheetBench, LinkTestBench) run without a device.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "services/CvxProbeAddInBase.h"
#include "sim/bus/I2cDevice.h"
#include "sim/host/SystemPlaceholders.h"

namespace model_test {

struct Message {
  int32_t severity;
  VxString text;
};

struct PodLabel {
  int32_t module;
  int32_t pod;
  VxString label1, label2, label3, label4;
};

struct ModuleCommandCall {
  int32_t module;
  VxString name;
  VxString argument;
};

struct PodCall {
  enum Kind { Attach, Detach } kind;
  int32_t module;
  int32_t pod;
};

// A host object of the contract, held by its bench rather than by its references.
class TestHost final : public sim::SystemPlaceholders, public IvxProbeSystem2, public IvxProbeSystem3 {
 public:
  // Transfers go to the device; without one they answer transfersSucceed (reads leave the
  // buffer as it was).
  explicit TestHost(sim::I2cDevice& device) : device_(&device) {}
  TestHost() = default;
  TestHost(const TestHost&) = delete;
  TestHost& operator=(const TestHost&) = delete;

  // The interfaces an add-in built now borrows: the third only while offersEventEditor.
  HostInterfaces Interfaces() {
    return {static_cast<IvxProbeSystem*>(this), this, offersEventEditor ? this : nullptr};
  }

  // Pods the host lists for a module: ids module * 100 + 1 .. + count.
  void SetPodCount(int32_t module, int32_t count) { podCounts_[module] = count; }
  void SetModuleName(int32_t module, const VxString& name) { moduleNames_[module] = name; }

  std::vector<Message> messages;
  std::vector<PodLabel> podLabels;
  std::vector<ModuleCommandCall> moduleCommands;
  std::vector<PodCall> podCalls;
  std::vector<std::pair<int32_t, VxString>> moduleSetups;
  bool failModuleCommands = false;
  bool failPodLabels = false;
  bool failApplyModuleSetup = false;
  bool podStateSet = true;  // what QueryPodState answers
  bool transfersSucceed = false;
  std::map<VxString, VxString> systemValues;  // GetSystemValue answers these, flag 0 for others
  std::vector<std::pair<VxString, VxString>> systemCommands;
  // The questions asked; answered with questionAnswer when set, else left as the caller preset.
  std::vector<VxString> questions;
  std::optional<int32_t> questionAnswer;
  int progressBegun = 0;
  std::vector<int32_t> progressMaxima;     // of every BeginProgress
  std::vector<int32_t> progressPositions;  // of every UpdateProgress
  // The host's packet event editor: whether it is offered, its answer to each SelectEvent,
  // and the requests it was asked.
  bool offersEventEditor = true;
  std::function<EventEditorAnswer(const EventEditorRequest&)> eventEditor;
  std::vector<EventEditorRequest> eventRequests;

  HRESULT STDMETHODCALLTYPE QueryInterface(const GUID& iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HRESULT STDMETHODCALLTYPE GetInstanceName(int32_t* result, BSTR defaultName, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE RegisterWindow(int32_t* result, BSTR title, int32_t* handle) override;
  HRESULT STDMETHODCALLTYPE ShowMessage(int32_t* result, int32_t severity, int32_t zero, BSTR text) override;
  HRESULT STDMETHODCALLTYPE AskQuestion(int32_t* result, int32_t* answer, BSTR text, int32_t zero) override;
  HRESULT STDMETHODCALLTYPE BeginProgress(int32_t* result, int32_t cancelable, BSTR text, int32_t minimum,
                                          int32_t maximum) override;
  HRESULT STDMETHODCALLTYPE UpdateProgress(int32_t* result, int32_t* cancel, BSTR text,
                                           int32_t position) override;
  HRESULT STDMETHODCALLTYPE EndProgress(int32_t* result, int32_t* cancel) override;
  HRESULT STDMETHODCALLTYPE SetConfigString(int32_t* result, BSTR name, BSTR text) override;
  HRESULT STDMETHODCALLTYPE SetConfigLong(int32_t* result, BSTR name, int32_t value) override;
  HRESULT STDMETHODCALLTYPE GetConfigString(int32_t* result, BSTR name, BSTR* text) override;
  HRESULT STDMETHODCALLTYPE GetConfigLong(int32_t* result, BSTR name, int32_t* value) override;
  HRESULT STDMETHODCALLTYPE GetConfigHandle(int32_t* result, BSTR name, int32_t* value) override;
  HRESULT STDMETHODCALLTYPE RunSystemCommand(int32_t* result, BSTR name, BSTR argument) override;
  HRESULT STDMETHODCALLTYPE GetSystemValue(int32_t* result, BSTR name, BSTR* text) override;
  HRESULT STDMETHODCALLTYPE ApplyModuleSetup(int32_t* result, int32_t module, BSTR xml) override;
  HRESULT STDMETHODCALLTYPE ModuleCommand(int32_t* result, int32_t module, BSTR name, BSTR argument) override;
  HRESULT STDMETHODCALLTYPE ModuleQuery(int32_t* result, int32_t module, BSTR name, BSTR* text) override;
  HRESULT STDMETHODCALLTYPE GetModulePods(int32_t* result, int32_t module, int32_t* count,
                                          PodRecord** array) override;
  HRESULT STDMETHODCALLTYPE QueryPodState(int32_t* result, int32_t module, int32_t pod,
                                          int32_t* word) override;
  HRESULT STDMETHODCALLTYPE AttachPod(int32_t* result, int32_t module, int32_t pod) override;
  HRESULT STDMETHODCALLTYPE DetachPod(int32_t* result, int32_t module, int32_t pod) override;
  HRESULT STDMETHODCALLTYPE SetPodLabels(int32_t* result, int32_t module, int32_t pod, BSTR label1,
                                         BSTR label2, BSTR label3, BSTR label4) override;
  HRESULT STDMETHODCALLTYPE SelectChip(int32_t* result, int32_t module, int32_t chip) override;
  HRESULT STDMETHODCALLTYPE ConfigureI2c(int32_t* result, int32_t module, int32_t parameter,
                                         int32_t value) override;
  HRESULT STDMETHODCALLTYPE I2cWrite(int32_t* result, int32_t module, int32_t address, int32_t* count,
                                     uint8_t* bytes) override;
  HRESULT STDMETHODCALLTYPE I2cRead(int32_t* result, int32_t module, int32_t address, int32_t* count,
                                    uint8_t* buffer) override;
  HRESULT STDMETHODCALLTYPE SelectEvent(int32_t* result, BSTR protocol, BSTR empty, BSTR current,
                                        BSTR editorState, int32_t kind, int32_t* answer, BSTR* eventText,
                                        BSTR* patternText) override;

  // The labels given to a module's pods, in pod order (the second label argument).
  std::vector<VxString> LabelsOf(int32_t module) const;
  std::vector<VxString> MessagesOfSeverity(int32_t severity) const;
  std::vector<VxString> MessageTexts() const;

 private:
  HRESULT UnusedPosition(int) override { return E_FAIL; }
  bool Transfer(bool ok) const { return device_ ? ok : transfersSucceed; }

  sim::I2cDevice* device_ = nullptr;
  std::map<int32_t, int32_t> podCounts_;
  std::map<int32_t, VxString> moduleNames_;
};

}  // namespace model_test
