/*
 * Lets model tests run against a simulated probe without a real host. Bench owns the whole chain:
 * the model works through the add-in, which holds the connection, which passes chip selection and
 * I2C calls to SimProbe. Tests prepare the setup and the probe, call AttachOnline in place of
 * identification, run one model operation, then inspect the probe and the recorded messages. Bench
 * also sets the time scale to zero for as long as it lives.
 */
#pragma once
// A V7108 model wired to the simulated probe through a minimal host: the I2C services go to
// the probe, messages and label symbol documents are recorded, everything else answers true.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/CvxHostConnection.h"
#include "host/CvxProbeAddInBase.h"
#include "model/CvxV7108Model.h"
#include "platform/Sleep.h"
#include "setup/CvxTamberSetup.h"
#include "sim/probe/SimProbe.h"

namespace bench {

struct Message {
  int32_t severity;
  VxString text;
};

// One document passed to ApplyModuleSetup, together with the module it was meant for.
struct LabelDocument {
  int32_t module;
  VxString text;
};

// Host services with fixed answers. Configuration reads, GetSystemValue and SelectEvent answer
// false, so the code under test sees no stored values and no chosen event.
class BenchConnection final : public CvxHostConnection {
 public:
  // Keeps a reference only, so the probe must outlive the connection.
  explicit BenchConnection(sim::SimProbe& probe) : probe_(probe) {}

  std::vector<Message> messages;
  std::vector<LabelDocument> labelDocuments;
  // Set to false to play a host that refuses the document; the document is recorded all the same.
  bool applyModuleSetupAnswer = true;

  bool HoldsSystem() const override { return true; }
  bool HoldsSystem2() const override { return true; }
  bool HoldsSystem3() const override { return true; }
  bool GetInstanceName(const VxString& defaultName, VxString& name) override {
    name = defaultName;
    return true;
  }
  bool RegisterWindow(const VxString&, int32_t& handle) override {
    handle = 1;
    return true;
  }
  bool ShowMessage(int32_t severity, const VxString& text) override {
    messages.push_back({severity, text});
    return true;
  }
  // Questions are answered at once with 0, so no test waits for a user.
  bool AskQuestion(int32_t& answer, int32_t, const VxString&) override {
    answer = 0;
    return true;
  }
  bool BeginProgress(int32_t, const VxString&, int32_t, int32_t) override { return true; }
  bool UpdateProgress(const VxString&, int32_t, bool& cancelled) override {
    // Progress is never cancelled, so long operations run to their end.
    cancelled = false;
    return true;
  }
  bool EndProgress(bool& cancelled) override {
    cancelled = false;
    return true;
  }
  bool SetConfigString(const VxString&, const VxString&) override { return true; }
  bool SetConfigLong(const VxString&, int32_t) override { return true; }
  // The output argument is left untouched, so a caller must rely on the false result and not on
  // the value.
  bool GetConfigString(const VxString&, VxString&) override { return false; }
  bool GetConfigLong(const VxString&, int32_t&) override { return false; }
  bool GetConfigHandle(const VxString&, int32_t&) override { return false; }
  bool RunSystemCommand(const VxString&, const VxString&) override { return true; }
  bool GetSystemValue(const VxString&, VxString& text) override {
    text.clear();
    return false;
  }
  bool ApplyModuleSetup(int32_t module, const VxString& xml) override {
    labelDocuments.push_back({module, xml});
    return applyModuleSetupAnswer;
  }
  bool ModuleCommand(int32_t, const VxString&, const VxString&) override { return true; }
  bool ModuleQuery(int32_t, const VxString&, VxString& text) override {
    text.clear();
    return true;
  }
  // Succeeds with an empty list: the host works but has no pods to offer.
  bool GetModulePods(int32_t, std::vector<CvxPodRecord>& pods) override {
    pods.clear();
    return true;
  }
  bool QueryPodState(int32_t, int32_t, bool& set) override {
    set = false;
    return true;
  }
  bool AttachPod(int32_t, int32_t) override { return true; }
  bool DetachPod(int32_t, int32_t) override { return true; }
  bool SetPodLabels(int32_t, int32_t, const VxString&, const VxString&, const VxString&,
                    const VxString&) override {
    return true;
  }
  bool SelectChip(int32_t module, int32_t chip) override { return probe_.SelectChip(module, chip); }
  bool ConfigureI2c(int32_t module, int32_t parameter, int32_t value) override {
    return probe_.ConfigureI2c(module, parameter, value);
  }
  // The probe takes the buffer before the count, the reverse of the host interface. The same holds
  // for I2cRead.
  bool I2cWrite(int32_t module, int32_t address, int32_t& count, uint8_t* bytes) override {
    return probe_.Write(module, address, bytes, count);
  }
  bool I2cRead(int32_t module, int32_t address, int32_t& count, uint8_t* buffer) override {
    return probe_.Read(module, address, buffer, count);
  }
  bool SelectEvent(const CvxEventRequest&, CvxEventAnswer&) override { return false; }

 private:
  sim::SimProbe& probe_;
};

// Fills in the abstract add-in operations with empty bodies, since the model needs the add-in only
// to reach the connection.
class BenchAddIn final : public CvxProbeAddInBase {
 public:
  explicit BenchAddIn(CvxHostConnection* connection) : CvxProbeAddInBase(connection) {}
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

// The model with its connection state set the way identification leaves it, so that the
// setup programming can be driven on its own.
class BenchModel final : public CvxV7108Model {
 public:
  using CvxV7108Model::CvxV7108Model;
  using CvxV7108Model::WriteAcqMode;
  using CvxV7108Model::WriteRecognizers;

  // Takes pairs of module and group, and clears the earlier state first so that a test may attach
  // again. {{11, 0}, {13, 2}} leaves two connections, 11 then 13, with GroupModules_[0] = 11 and
  // GroupModules_[2] = 13; groups without a module stay 0. Groups are used as indexes unchecked,
  // so they must be valid. Nothing is sent to the probe.
  void AttachOnline(const std::vector<std::pair<int32_t, int32_t>>& modulesAndGroups, uint8_t boardRev) {
    ConnectionCount_ = 0;
    GroupModules_.fill(0);
    Connections_.fill(0);
    for (const auto& [module, group] : modulesAndGroups) {
      Connections_[ConnectionCount_++] = module;
      GroupModules_[group] = module;
    }
    BoardRev_ = boardRev;
    Online_ = true;
  }
  void SetLoopbackFlag(bool on) { loopback_ = on; }
};

// The probe, a host around it, a setup and the model; waits take no real time.
struct Bench {
  explicit Bench(sim::ProbeConfig config = {})
      : probe(std::move(config)), connection(probe), addIn(&connection), model(addIn, setup) {
    // The override is not tied to this object: destroying one Bench ends it for any other still
    // alive, so tests should hold one at a time.
    platform::SetTimeScaleOverride(0.0);
  }
  ~Bench() { platform::SetTimeScaleOverride(std::nullopt); }

  // The order of these members matters: each is built from the ones above it and destroyed before
  // them. They refer to one another by address, so a Bench must stay where it was created.
  sim::SimProbe probe;
  BenchConnection connection;
  BenchAddIn addIn;
  CvxTamberSetup setup;
  BenchModel model;
};

}  // namespace bench
