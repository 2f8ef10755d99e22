#include "tests/support/ModelTestBench.h"

#include "platform/Sleep.h"

namespace model_test {

std::vector<uint32_t> SetupSnapshot(const CvxTamberSetup& setup) {
  std::vector<uint32_t> fields = {setup.GetAcqMode(),       setup.GetLaneMode(),
                                  setup.GetPhysMode(),      setup.GetDataMode(),
                                  setup.GetScrambleMode(),  setup.GetStimOutMode(),
                                  setup.GetRefClkOutMode(), setup.GetCableType(),
                                  setup.GetPhysGroups(),    static_cast<uint32_t>(setup.GetEventCount())};
  for (int32_t group = 0; group < kGroupCount; ++group) {
    fields.push_back(setup.GetLaneCount(group));
    fields.push_back(setup.GetMuxMode(group));
    fields.push_back(setup.GetRefClkMode(group));
    for (int32_t lane = 0; lane < CvxTamberSetup::kLaneCount; ++lane) {
      fields.push_back(setup.GetMuxValue(group, lane));
      fields.push_back(setup.GetInvertValue(group, lane));
    }
    for (int32_t r = 0; r < CvxTamberSetup::kRecognizerCount; ++r) {
      fields.push_back(static_cast<uint32_t>(setup.GetRecognizerEvent(group, r)));
      fields.push_back(setup.GetRecognizerTrigger(group, r));
    }
  }
  return fields;
}

sim::ProbeConfig Bench::DefaultConfig() {
  sim::ProbeConfig config;
  config.moduleGroups = {{kModuleW, 0}, {kModuleX, 1}, {kModuleY, 2}, {kModuleZ, 3}, {kModuleFifth, 0}};
  return config;
}

Bench::Bench(sim::ProbeConfig config) : probe(std::move(config)) {
  platform::SetTimeScaleOverride(0.0);
  for (int32_t module : {kModuleW, kModuleX, kModuleY, kModuleZ, kModuleFifth}) host.SetPodCount(module, 4);
  model = std::make_unique<CvxV7108Model>(addIn, setup);
  model->SetLog(&log);
}

Bench::~Bench() {
  model.reset();
  platform::SetTimeScaleOverride(std::nullopt);
}

}  // namespace model_test
