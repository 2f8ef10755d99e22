#include "tests/linktest/support/LinkTestBench.h"

LinkTestBench::LinkTestBench(int32_t probeKind) {
  addIn = std::make_unique<TestAddIn>(connection.Interfaces());
  model = std::make_unique<LinkTestModel>(*addIn, modelSetup, probeKind);
}
