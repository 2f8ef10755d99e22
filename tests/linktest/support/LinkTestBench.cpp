#include "tests/linktest/support/LinkTestBench.h"

using ::testing::_;
using ::testing::Invoke;
using ::testing::Return;

LinkTestBench::LinkTestBench(int32_t probeKind) {
  ON_CALL(connection, HoldsSystem()).WillByDefault(Return(true));
  ON_CALL(connection, ShowMessage(_, _)).WillByDefault(Invoke([this](int32_t, const VxString& text) {
    messages.push_back(text);
    return true;
  }));
  ON_CALL(connection, RunSystemCommand(_, _))
      .WillByDefault(Invoke([this](const VxString& name, const VxString& argument) {
        systemCommands.emplace_back(name, argument);
        return true;
      }));
  addIn = std::make_unique<TestAddIn>(&connection);
  model = std::make_unique<LinkTestModel>(*addIn, modelSetup, probeKind);
}
