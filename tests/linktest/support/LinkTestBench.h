#pragma once
// A link test dialog built in the test's own process over a B-board model that talks to no
// probe: its BIST counters and SERT counts are what the test sets, and every hand-over of a
// setup to the model is recorded.
//
//   LinkTestBench bench;
//   bench.model->counters[5] = {1000, 2, 0, 0, 0};
//   bench.Run<CvxTamberBistDialog>([&](CvxTamberBistDialog& dialog) { ... });
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "contract/IvxProbeAddIn.h"
#include "model/CvxTamberBModel.h"
#include "platform/qt/ModalRunService.h"
#include "setup/CvxTamberSetup.h"
#include "setup/SetupCodes.h"
#include "tests/support/TestAddIn.h"
#include "tests/support/TestHost.h"
#include "tests/ui/support/SheetBench.h"

// The counters of one lane in column order: cycles, errors, 8B/10B, disparity, FIFO.
using LaneCounters = std::array<uint32_t, 5>;

// A B-board model that talks to no probe: its counters are what the test puts in `counters`,
// a read fails while `readFails`, and every hand-over of a setup is recorded.
class LinkTestModel final : public CvxTamberBModel {
 public:
  LinkTestModel(CvxProbeAddInBase& addIn, CvxTamberSetup& setup, int32_t probeKind)
      : CvxTamberBModel(addIn, setup, 6, 2, probeKind) {
    Online_ = true;
  }
  bool ReadBistCounters() override {
    ++reads;
    if (readFails) return false;
    for (int kind = 0; kind < kBistCounterKinds; ++kind)
      for (int lane = 0; lane < kLaneCount; ++lane) BistCounters_[kind][lane] = counters[lane][kind];
    return true;
  }
  bool ApplySetup(bool) override {
    handedOver.push_back({Setup().GetAcqMode(), Setup().GetStimOutMode()});
    return true;
  }
  bool SertStart(int32_t channel) override {
    sertChannel = channel;
    return sert;
  }
  bool SertSymbolCount(uint32_t& low, uint32_t& high) override {
    if (!sert) return CvxTamberBModel::SertSymbolCount(low, high);
    low = static_cast<uint32_t>(symbols[sertChannel]);
    high = static_cast<uint32_t>(symbols[sertChannel] >> 32);
    return true;
  }
  bool SertErrorCount(uint32_t& count) override {
    if (!sert) return CvxTamberBModel::SertErrorCount(count);
    count = symbolErrors[sertChannel];
    return true;
  }

  struct HandOver {
    uint32_t acqMode;
    uint32_t stimOutMode;
  };
  std::array<LaneCounters, 16> counters{};
  bool readFails = false;
  int reads = 0;
  std::vector<HandOver> handedOver;
  bool sert = false;  // whether the SERT operations answer
  int32_t sertChannel = 0;
  std::array<uint64_t, 16> symbols{};
  std::array<uint32_t, 16> symbolErrors{};
};

class LinkTestBench {
 public:
  explicit LinkTestBench(int32_t probeKind = Code(ProbeKindCode::InfiniBand));

  // The dialog on a working copy of the model's setup, run modally with the steps.
  template <class Dialog>
  void Run(std::function<void(Dialog&)> steps) {
    working = std::make_unique<CvxTamberSetup>(modelSetup);
    Dialog dialog(addIn.get(), model.get(), working.get(), CLSID_vxProbeAddInV7108);
    StepsModalRun run([&](QDialog&) { steps(dialog); });
    ScopedService<ModalRunService> scoped(run);
    result = dialog.RunModal();
  }

  model_test::TestHost connection;  // messages and system commands
  std::unique_ptr<TestAddIn> addIn;
  CvxTamberSetup modelSetup;
  std::unique_ptr<LinkTestModel> model;
  std::unique_ptr<CvxTamberSetup> working;
  int result = -1;
};
