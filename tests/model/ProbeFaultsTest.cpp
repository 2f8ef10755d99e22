// A probe that stops answering at any transfer of an operation: no crash, at most one
// offline message, no further hardware access, the setup left as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/ProbeRegisters.h"
#include "tests/support/ModelTestBench.h"
#include "tests/support/RowNames.h"

namespace model_test {
namespace {

using Operation = std::function<void(CvxV7108Model&)>;

// The operation under test, run on a model that is already online. It runs on a new model for each
// failing transfer, so it must not carry state from one run to the next. The name becomes the
// test's name suffix.
struct OperationCase {
  const char* name;
  Operation run;
};

// The recognizer images are written through every group's module even after one failed.
bool IsRecognizerWrite(const sim::Transfer& transfer) {
  // The first byte written is compared with the range of four pattern registers. The check for an
  // empty transfer has to come first, because bytes[0] would otherwise be read from an empty list.
  return transfer.direction == sim::Direction::Write && !transfer.bytes.empty() &&
         transfer.bytes[0] >= probe_reg::RecognizerPattern0 &&
         transfer.bytes[0] < probe_reg::RecognizerPattern0 + 4;
}

void ExpectNoAccessAfterTheFailure(const sim::TransferLog& log) {
  bool failed = false;
  for (const sim::Transfer& transfer : log.Entries()) {
    if (failed) {
      EXPECT_TRUE(IsRecognizerWrite(transfer)) << sim::TransferLog::Describe(transfer);
    }
    // Updated after the check, so the failing transfer itself is not judged, only those that
    // follow it.
    failed = failed || !transfer.ok;
  }
}

// Modules W and Y connected and online.
void ConnectTwoModules(Bench& bench) {
  ASSERT_TRUE(bench.model->Connect(kModuleW));
  ASSERT_TRUE(bench.model->AddConnection(kModuleY));
  ASSERT_TRUE(bench.model->Online());
  // Dropped so that the message counts in the tests cover just the operation that follows.
  bench.host.messages.clear();
}

// Runs the operation once on a healthy probe to learn how many transfers it makes. The tests use
// this as the upper bound for n, which works because each Bench starts out the same and repeats
// the same sequence.
uint64_t TransfersOf(const OperationCase& operation) {
  Bench bench;
  ConnectTwoModules(bench);
  const uint64_t before = bench.probe.log().Count();
  operation.run(*bench.model);
  return bench.probe.log().Count() - before;
}

class StopsAnswering : public ::testing::TestWithParam<OperationCase> {};

TEST_P(StopsAnswering, AtEveryTransfer) {
  const uint64_t transfers = TransfersOf(GetParam());
  // An operation without transfers would let the loop below pass without testing anything.
  ASSERT_GT(transfers, 0u);
  for (uint64_t n = 1; n <= transfers; ++n) {
    SCOPED_TRACE("transfer " + std::to_string(n));
    Bench bench;
    ConnectTwoModules(bench);
    const std::vector<uint32_t> setup = SetupSnapshot(bench.setup);
    bench.probe.log().Clear();
    // From the nth transfer on, nothing answers. With n = 1 the operation fails at once; with n =
    // transfers only its last access fails.
    bench.probe.FailFromNthTransfer(n);
    GetParam().run(*bench.model);
    EXPECT_FALSE(bench.model->Online());
    EXPECT_EQ(bench.host.MessagesOfSeverity(2).size(), 1u);
    EXPECT_EQ(SetupSnapshot(bench.setup), setup);
    ExpectNoAccessAfterTheFailure(bench.probe.log());
    // Found again once it answers.
    bench.probe.Replug();
    bench.model->FindProbe();
    EXPECT_TRUE(bench.model->Online());
    // Still one message: the successful search adds none to the warning from the failure.
    EXPECT_EQ(bench.host.MessagesOfSeverity(2).size(), 1u);
  }
}

TEST_P(StopsAnswering, AfterOneFailedTransfer) {
  const uint64_t transfers = TransfersOf(GetParam());
  for (uint64_t n = 1; n <= transfers; ++n) {
    SCOPED_TRACE("transfer " + std::to_string(n));
    Bench bench;
    ConnectTwoModules(bench);
    const std::vector<uint32_t> setup = SetupSnapshot(bench.setup);
    // Just this one transfer fails and the probe answers again right after it. One failure is
    // already enough to go offline, so a silent retry that succeeded would break this test.
    bench.probe.FailNthTransfer(n);
    GetParam().run(*bench.model);
    EXPECT_FALSE(bench.model->Online());
    EXPECT_EQ(bench.host.MessagesOfSeverity(2).size(), 1u);
    EXPECT_EQ(SetupSnapshot(bench.setup), setup);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Operations, StopsAnswering,
    ::testing::Values(
        OperationCase{"ResendSetup", [](CvxV7108Model& model) { model.ResendSetup(); }},
        OperationCase{"FindProbe", [](CvxV7108Model& model) { model.FindProbe(); }},
        OperationCase{"CheckCable", [](CvxV7108Model& model) { model.CheckCable(); }},
        OperationCase{"SetupChanged", [](CvxV7108Model& model) { model.SetupChanged(nullptr); }},
        OperationCase{"RemoveConnection", [](CvxV7108Model& model) { model.RemoveConnection(kModuleY); }},
        OperationCase{"SetSerial", [](CvxV7108Model& model) { model.Command(u"SetSerial", u"4242"); }},
        OperationCase{"ReadLos",
                      [](CvxV7108Model& model) {
                        VxString answer;
                        // Query returns true even when the probe fails during it, so the failure
                        // has to be seen in Online().
                        EXPECT_TRUE(model.Query(u"ReadLos", answer));
                      }},
        OperationCase{"ReadRefClkLos",
                      [](CvxV7108Model& model) {
                        VxString answer;
                        EXPECT_TRUE(model.Query(u"ReadRefClkLos", answer));
                      }}),
    NamedRow<&OperationCase::name>());

// A new module whose identification fails is refused and the model stays online; a failure
// after it was identified takes the model offline.
TEST(AddConnectionStopsAnswering, AtEveryTransfer) {
  const OperationCase add{"AddConnection", [](CvxV7108Model& model) { model.AddConnection(kModuleX); }};
  const uint64_t transfers = TransfersOf(add);
  for (uint64_t n = 1; n <= transfers; ++n) {
    SCOPED_TRACE("transfer " + std::to_string(n));
    Bench bench;
    ConnectTwoModules(bench);
    const std::vector<uint32_t> setup = SetupSnapshot(bench.setup);
    bench.probe.FailFromNthTransfer(n);
    const bool added = bench.model->AddConnection(kModuleX);
    // Exactly one message either way: an error when the module is refused, or a warning when the
    // model goes offline.
    EXPECT_EQ(bench.host.messages.size(), 1u);
    if (added) {
      EXPECT_FALSE(bench.model->Online());
      EXPECT_EQ(bench.host.MessagesOfSeverity(2).size(), 1u);
      // W, Y and the new X. The module stays in the list although the model went offline, so a
      // later search includes it.
      EXPECT_EQ(bench.model->Connections().ConnectionCount(), 3);
    } else {
      EXPECT_TRUE(bench.model->Online());
      EXPECT_EQ(bench.host.MessagesOfSeverity(1).size(), 1u);
      EXPECT_EQ(bench.model->Connections().ConnectionCount(), 2);
      EXPECT_EQ(bench.model->Connections().GroupModule(1), 0);
    }
    EXPECT_EQ(SetupSnapshot(bench.setup), setup);
    ExpectNoAccessAfterTheFailure(bench.probe.log());
  }
}

// Connect from scratch: the probe is online only once register 0 answered.
TEST(ConnectStopsAnswering, AtEveryTransfer) {
  uint64_t transfers = 0;
  {
    // A healthy run in its own scope, just to count the transfers of a full Connect.
    Bench bench;
    ASSERT_TRUE(bench.model->Connect(kModuleW));
    transfers = bench.probe.log().Count();
  }
  for (uint64_t n = 1; n <= transfers; ++n) {
    SCOPED_TRACE("transfer " + std::to_string(n));
    Bench bench;
    std::vector<uint32_t> setup = SetupSnapshot(bench.setup);
    bench.probe.FailFromNthTransfer(n);
    EXPECT_TRUE(bench.model->Connect(kModuleW));
    EXPECT_FALSE(bench.model->Online());
    // Reading the type register takes two transfers, the pointer write and the read. If n is 1 or
    // 2 the probe never answered and no message is due; from n = 3 on it did answer, and losing it
    // is reported.
    const bool reachedTypeRegister = n > 2;
    EXPECT_EQ(bench.host.MessagesOfSeverity(2).size(), reachedTypeRegister ? 1u : 0u);
    ExpectNoAccessAfterTheFailure(bench.probe.log());
    // Only the cable, once it was detected, may differ.
    setup[7] = bench.setup.GetCableType();
    EXPECT_EQ(SetupSnapshot(bench.setup), setup);
    EXPECT_EQ(bench.host.LabelsOf(kModuleW), std::vector<VxString>(4, u"Offline"));
  }
}

}  // namespace
}  // namespace model_test
