#pragma once
// A probe model on a bench: the host's services answered in-process (recording what the
// model asks for) and its I2C transfers carried straight to a simulated probe.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "model/CvxV7108Model.h"
#include "services/CvxHostConnection.h"
#include "services/CvxProbeAddInBase.h"
#include "setup/CvxTamberLog.h"
#include "setup/CvxTamberSetup.h"
#include "sim/probe/SimProbe.h"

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

class TestHost final : public CvxHostConnection {
 public:
  explicit TestHost(sim::I2cDevice& device) : device_(device) {}
  virtual ~TestHost() = default;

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

  bool HoldsSystem() const override { return true; }
  bool HoldsSystem2() const override { return true; }
  bool HoldsSystem3() const override { return true; }

  bool GetInstanceName(const VxString& defaultName, VxString& name) override;
  bool RegisterWindow(const VxString&, int32_t&) override { return true; }
  bool ShowMessage(int32_t severity, const VxString& text) override;
  bool AskQuestion(int32_t&, int32_t, const VxString&) override { return true; }
  bool BeginProgress(int32_t, const VxString&, int32_t, int32_t) override { return true; }
  bool UpdateProgress(const VxString&, int32_t, bool& cancelled) override;
  bool EndProgress(bool& cancelled) override;
  bool SetConfigString(const VxString&, const VxString&) override { return true; }
  bool SetConfigLong(const VxString&, int32_t) override { return true; }
  bool GetConfigString(const VxString&, VxString&) override { return false; }
  bool GetConfigLong(const VxString&, int32_t&) override { return false; }
  bool GetConfigHandle(const VxString&, int32_t&) override { return false; }
  bool RunSystemCommand(const VxString&, const VxString&) override { return true; }
  bool GetSystemValue(const VxString&, VxString&) override { return false; }
  bool ApplyModuleSetup(int32_t module, const VxString& xml) override;
  bool ModuleCommand(int32_t module, const VxString& name, const VxString& argument) override;
  bool ModuleQuery(int32_t module, const VxString& name, VxString& text) override;
  bool GetModulePods(int32_t module, std::vector<CvxPodRecord>& pods) override;
  bool QueryPodState(int32_t, int32_t, bool& set) override;
  bool AttachPod(int32_t module, int32_t pod) override;
  bool DetachPod(int32_t module, int32_t pod) override;
  bool SetPodLabels(int32_t module, int32_t pod, const VxString& label1, const VxString& label2,
                    const VxString& label3, const VxString& label4) override;
  bool SelectChip(int32_t module, int32_t chip) override { return device_.SelectChip(module, chip); }
  bool ConfigureI2c(int32_t module, int32_t parameter, int32_t value) override {
    return device_.ConfigureI2c(module, parameter, value);
  }
  bool I2cWrite(int32_t module, int32_t address, int32_t& count, uint8_t* bytes) override {
    return device_.Write(module, address, bytes, count);
  }
  bool I2cRead(int32_t module, int32_t address, int32_t& count, uint8_t* buffer) override {
    return device_.Read(module, address, buffer, count);
  }
  bool SelectEvent(const CvxEventRequest&, CvxEventAnswer&) override { return false; }

  // The labels given to a module's pods, in pod order (the second label argument).
  std::vector<VxString> LabelsOf(int32_t module) const;
  std::vector<VxString> MessagesOfSeverity(int32_t severity) const;

 private:
  sim::I2cDevice& device_;
  std::map<int32_t, int32_t> podCounts_;
  std::map<int32_t, VxString> moduleNames_;
};

class TestAddIn final : public CvxProbeAddInBase3 {
 public:
  explicit TestAddIn(CvxHostConnection* connection) : CvxProbeAddInBase3(connection) {}
  bool Initialize(int32_t) override { return true; }
  void ShowDialog(bool) override {}
  void Destroy() override {}
  void OpenWindow(int32_t) override {}
  bool SetInstanceName(const VxString&) override { return true; }
  bool AddConnection(int32_t) override { return true; }
  void RemoveConnection(int32_t) override {}
  bool SaveConfiguration() override { return true; }
  bool RestoreConfiguration() override { return true; }
};

// The setup fields the model programs, for comparing a setup before and after.
std::vector<uint32_t> SetupSnapshot(const CvxTamberSetup& setup);

// Modules 11, 12, 13, 14, 15 of the bench; the first four are cabled to groups W..Z of the
// probe unless a test cables them otherwise.
constexpr int32_t kModuleW = 11, kModuleX = 12, kModuleY = 13, kModuleZ = 14, kModuleFifth = 15;

class Bench {
 public:
  explicit Bench(sim::ProbeConfig config = DefaultConfig());
  ~Bench();

  static sim::ProbeConfig DefaultConfig();

  sim::SimProbe probe;
  TestHost host{probe};
  TestAddIn addIn{&host};
  CvxTamberSetup setup;
  CvxTamberLog log;
  std::unique_ptr<CvxV7108Model> model;

  // Transfers the probe has seen since the bench was made or last counted.
  uint64_t TransfersSinceMark() const { return probe.log().Count() - mark_; }
  void Mark() { mark_ = probe.log().Count(); }

 private:
  uint64_t mark_ = 0;
};

}  // namespace model_test
