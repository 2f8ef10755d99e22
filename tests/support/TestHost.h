#pragma once
// The host connection of the in-process benches: the host's services answered at once,
// recording what the add-in base, the model and the windows ask for. The model bench
// (ModelTestBench.h, ProbeBench.h) carries its transfers to a simulated probe; the window
// benches (SheetBench, LinkTestBench) run without a device.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "services/HostConnection.h"
#include "sim/bus/I2cDevice.h"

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

class TestHost final : public HostConnection {
 public:
  // Transfers go to the device; without one they answer transfersSucceed (reads leave the
  // buffer as it was).
  explicit TestHost(sim::I2cDevice& device) : device_(&device) {}
  TestHost() = default;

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
  std::map<VxString, VxString> systemValues;  // GetSystemValue answers these, false for others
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

  bool HoldsSystem() const override { return true; }
  bool HoldsSystem2() const override { return true; }
  bool HoldsSystem3() const override { return offersEventEditor; }

  bool GetInstanceName(const VxString& defaultName, VxString& name) override;
  bool RegisterWindow(const VxString&, int32_t&) override { return true; }
  bool ShowMessage(int32_t severity, const VxString& text) override;
  bool AskQuestion(int32_t& answer, int32_t, const VxString& text) override;
  bool BeginProgress(int32_t, const VxString&, int32_t, int32_t maximum) override {
    ++progressBegun;
    progressMaxima.push_back(maximum);
    return true;
  }
  bool UpdateProgress(const VxString&, int32_t, bool& cancelled) override;
  bool EndProgress(bool& cancelled) override;
  bool SetConfigString(const VxString&, const VxString&) override { return true; }
  bool SetConfigLong(const VxString&, int32_t) override { return true; }
  bool GetConfigString(const VxString&, VxString&) override { return false; }
  bool GetConfigLong(const VxString&, int32_t&) override { return false; }
  bool GetConfigHandle(const VxString&, int32_t&) override { return false; }
  bool RunSystemCommand(const VxString& name, const VxString& argument) override {
    systemCommands.emplace_back(name, argument);
    return true;
  }
  bool GetSystemValue(const VxString& name, VxString& text) override;
  bool ApplyModuleSetup(int32_t module, const VxString& xml) override;
  bool ModuleCommand(int32_t module, const VxString& name, const VxString& argument) override;
  bool ModuleQuery(int32_t module, const VxString& name, VxString& text) override;
  bool GetModulePods(int32_t module, std::vector<ModulePod>& pods) override;
  bool QueryPodState(int32_t, int32_t, bool& set) override;
  bool AttachPod(int32_t module, int32_t pod) override;
  bool DetachPod(int32_t module, int32_t pod) override;
  bool SetPodLabels(int32_t module, int32_t pod, const VxString& label1, const VxString& label2,
                    const VxString& label3, const VxString& label4) override;
  bool SelectChip(int32_t module, int32_t chip) override {
    return device_ ? device_->SelectChip(module, chip) : transfersSucceed;
  }
  bool ConfigureI2c(int32_t module, int32_t parameter, int32_t value) override {
    return device_ ? device_->ConfigureI2c(module, parameter, value) : transfersSucceed;
  }
  bool I2cWrite(int32_t module, int32_t address, int32_t& count, uint8_t* bytes) override {
    return device_ ? device_->Write(module, address, bytes, count) : transfersSucceed;
  }
  bool I2cRead(int32_t module, int32_t address, int32_t& count, uint8_t* buffer) override {
    return device_ ? device_->Read(module, address, buffer, count) : transfersSucceed;
  }
  bool SelectEvent(const EventEditorRequest& request, EventEditorAnswer& answer) override;

  // The labels given to a module's pods, in pod order (the second label argument).
  std::vector<VxString> LabelsOf(int32_t module) const;
  std::vector<VxString> MessagesOfSeverity(int32_t severity) const;
  std::vector<VxString> MessageTexts() const;

 private:
  sim::I2cDevice* device_ = nullptr;
  std::map<int32_t, int32_t> podCounts_;
  std::map<int32_t, VxString> moduleNames_;
};

}  // namespace model_test
