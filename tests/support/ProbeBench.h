#pragma once
// A V7108 model on the model tests' bench host (I2C to the simulated probe, messages and
// label symbol documents recorded), with the connection state set the way identification
// leaves it, so that the setup programming can be driven on its own.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "model/CvxV7108Model.h"
#include "platform/Sleep.h"
#include "setup/CvxTamberSetup.h"
#include "sim/probe/SimProbe.h"
#include "tests/support/ModelTestBench.h"

namespace bench {

using model_test::Message;

class BenchModel final : public CvxV7108Model {
 public:
  using CvxV7108Model::CvxV7108Model;
  using CvxV7108Model::WriteAcqMode;
  using CvxV7108Model::WriteRecognizers;

  void AttachOnline(const std::vector<std::pair<int32_t, int32_t>>& modulesAndGroups, uint8_t boardRev) {
    connections_ = ProbeConnections{};
    for (const auto& [module, group] : modulesAndGroups) {
      connections_.Add(module);
      connections_.SetGroupModule(group, module);
    }
    BoardRev_ = boardRev;
    Online_ = true;
  }
  void SetLoopbackFlag(bool on) { loopback_ = on; }
};

// The probe, a host around it, a setup and the model; waits take no real time.
struct Bench {
  explicit Bench(sim::ProbeConfig config = {})
      : probe(std::move(config)), connection(probe), addIn(connection.Interfaces()), model(addIn, setup) {
    platform::SetTimeScaleOverride(0.0);
  }
  ~Bench() { platform::SetTimeScaleOverride(std::nullopt); }

  sim::SimProbe probe;
  model_test::TestHost connection;
  TestAddIn addIn;
  CvxTamberSetup setup;
  BenchModel model;
};

}  // namespace bench
