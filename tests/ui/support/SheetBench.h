#pragma once
// A sheet built in the test's own process on a probe model of any kind, for the rules that
// the V7108 alone cannot show (other probe kinds, protocols, lane modes): a host connection
// whose services answer false unless a test says otherwise, a B-board model that stays
// offline unless told, and a working copy of its setup.
//
//   SheetBench bench(kWithoutMuxProbe);
//   bench.Run([&](QDialog& sheet) { ... });   // the sheet's modal run, driven by the steps
#include <QDialog>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "model/CvxTamberBModel.h"
#include "platform/qt/FileDialogService.h"
#include "platform/qt/ModalRunService.h"
#include "setup/CvxTamberLog.h"
#include "setup/CvxTamberSetup.h"
#include "setup/SetupCodes.h"
#include "tests/support/TestAddIn.h"
#include "tests/support/TestHost.h"
#include "ui/CvxTamberMainDialog.h"

// What the model answers to the Setup page's capability questions.
struct BenchCapabilities {
  bool deSkew = true;
  bool dataMode = true;
  bool stimulusOut = true;
  bool refClockOut = true;
  int32_t refClockOutputs = 4;
  bool physicalGroups = true;
  std::vector<VxString> deemphasisNames;  // empty: no de-emphasis
};

struct BenchProbe {
  int32_t probeKind = Code(ProbeKindCode::InfiniBand);
  int32_t protocol = Code(ProtocolCode::InfiniBand);
  bool online = true;
  const char16_t* environment = u"Default";
  uint8_t laneModes = 0xEF;  // bit n: lane mode n supported (the B board's: all but x12)
  BenchCapabilities capabilities = {};
  bool eventEditor = true;  // the host offers its packet event editor (IvxProbeSystem3)
};

// The probes the window tests open the sheet on (the default BenchProbe is the V7108).
inline constexpr int32_t kPciExpressProtocol = 1;  // any protocol but InfiniBand
inline constexpr BenchProbe kPciExpressBoardB = {.protocol = kPciExpressProtocol};
inline constexpr BenchProbe kFirstGenerationProbe = {.probeKind = Code(ProbeKindCode::FirstGeneration),
                                                     .protocol = kPciExpressProtocol};
inline constexpr BenchProbe kSerialAtaProbe = {.probeKind = Code(ProbeKindCode::SerialAta),
                                               .protocol = kPciExpressProtocol};
inline constexpr BenchProbe kWithoutMuxProbe = {.probeKind = Code(ProbeKindCode::WithoutMux),
                                                .protocol = kPciExpressProtocol};

constexpr BenchProbe Offline(BenchProbe probe) {
  probe.online = false;
  return probe;
}
constexpr BenchProbe InEnvironment(BenchProbe probe, const char16_t* environment) {
  probe.environment = environment;
  return probe;
}

class BenchModel final : public CvxTamberBModel {
 public:
  BenchModel(CvxProbeAddInBase& addIn, CvxTamberSetup& setup, const BenchProbe& probe)
      : CvxTamberBModel(addIn, setup, 6, probe.protocol, probe.probeKind),
        laneModes_(probe.laneModes),
        can_(probe.capabilities) {
    Online_ = probe.online;
  }
  bool LaneModeSupported(uint32_t laneMode) const override {
    return laneMode < 8 && (laneModes_ >> laneMode) & 1;
  }
  void SetOnline(bool online) { Online_ = online; }
  void SetGroupModule(int32_t group, int32_t module) { connections_.SetGroupModule(group, module); }
  void SetIdentity(uint8_t boardRev, uint16_t fpgaBitsRev, uint32_t probeId) {
    BoardRev_ = boardRev;
    FpgaBitsRev_ = fpgaBitsRev;
    ProbeId_ = probeId;
  }
  // Every probe access fails; nothing here talks to a probe.
  bool ApplySetup(bool) override { return true; }
  bool HasDeSkew() const override { return can_.deSkew; }
  bool HasDataMode() const override { return can_.dataMode; }
  bool HasStimulusOut() const override { return can_.stimulusOut; }
  bool HasRefClockOut() const override { return can_.refClockOut; }
  int32_t RefClockOutCount() const override { return can_.refClockOutputs; }
  bool HasPhysicalGroups() const override { return can_.physicalGroups; }
  bool HasDeemphasis() const override { return !can_.deemphasisNames.empty(); }
  void DeemphasisNames(std::vector<VxString>& names) const override { names = can_.deemphasisNames; }

 private:
  uint8_t laneModes_;
  BenchCapabilities can_;
};

// Answers the pages' open-file dialogs from a list (an empty path: Cancel) and keeps what
// each was asked.
class ScriptedFileDialogs final : public FileDialogService {
 public:
  bool OpenFile(QWidget*, const FileDialogRequest& request, VxString& path) override {
    requests.push_back(request);
    if (answers.empty()) return false;
    path = answers.front();
    answers.erase(answers.begin());
    return !path.empty();
  }
  std::vector<VxString> answers;
  std::vector<FileDialogRequest> requests;
};

// Shows the dialog, runs the steps and closes it with Cancel when they left it open.
class StepsModalRun final : public ModalRunService {
 public:
  explicit StepsModalRun(std::function<void(QDialog&)> steps) : steps_(std::move(steps)) {}
  int Run(QDialog& dialog) override {
    dialog.show();
    steps_(dialog);
    if (dialog.isVisible()) dialog.reject();
    return dialog.result();
  }

 private:
  std::function<void(QDialog&)> steps_;
};

class SheetBench {
 public:
  explicit SheetBench(const BenchProbe& probe = {});
  ~SheetBench();

  // Builds the sheet with the start page, runs it modally with the steps and destroys it.
  void Run(std::function<void(QDialog&)> steps, int startPage = 0);
  CvxTamberMainDialog* Sheet() const { return sheet_; }

  model_test::TestHost connection;  // system values, messages, commands, the event editor
  std::unique_ptr<TestAddIn> addIn;
  CvxTamberLog log;  // before the model, which borrows it
  CvxTamberSetup modelSetup;
  std::unique_ptr<BenchModel> model;
  std::unique_ptr<CvxTamberSetup> working;

 private:
  CvxTamberMainDialog* sheet_ = nullptr;  // while Run runs
};
