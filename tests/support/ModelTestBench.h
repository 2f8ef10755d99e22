#pragma once
// A probe model on a bench: the host's services answered in-process by TestHost (recording
// what the model asks for), its I2C transfers carried straight to a simulated probe.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "model/CvxV7108Model.h"
#include "setup/CvxTamberLog.h"
#include "setup/CvxTamberSetup.h"
#include "sim/probe/SimProbe.h"
#include "tests/support/TestAddIn.h"
#include "tests/support/TestHost.h"

namespace model_test {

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
  TestAddIn addIn{host.Interfaces()};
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
