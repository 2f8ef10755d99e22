/*
 * Drives the model's connection handling against a simulated probe and a recording host. Connect
 * and AddConnection identify a module, place it in a group and label its pods; a failure either
 * refuses the module or takes the whole model offline. The tests inject faults into bench.probe,
 * call the model, then read the outcome from the model, the shared bench.setup and the calls the
 * host recorded. The constants at the top predict the exact number of bus transfers a Connect
 * costs, so a changed hardware sequence must be matched there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/ProbeRegisters.h"
#include "tests/support/ModelTestBench.h"

namespace model_test {
namespace {

constexpr uint64_t kRead = 2;  // pointer write and read
constexpr uint64_t kWrite = 1;

// Identification of the first module: type, id, group; the identity words (five registers and
// EEPROM word 2); the cable steps up to the first that does not switch; the protocol.
constexpr uint64_t IdentifyTransfers(uint32_t cable) {
  // Steps are tried from 0 upwards and the one that does not switch is counted too: cable 6 takes
  // 7 steps and cable 1 takes 2. From 8 on there is no such step, so all 8 are paid for. The whole
  // identification then comes to 42, 27 or 45 transfers.
  const uint64_t cableSteps = cable < 8 ? cable + 1 : 8;
  return 3 * kRead + (5 * kRead + kWrite + kRead) + cableSteps * (kWrite + kRead) + kRead;
}

// ApplySetup of the default setup (x1, analysis, stimulus off) with one module, image load
// reporting at the second poll.
constexpr uint64_t kLoadImage = kRead + 2 * kWrite + 2 * kRead + (5 * kRead + kWrite + kRead);
constexpr uint64_t kDacTable = kWrite + kRead + 20 * kWrite;
// A verified register costs its write plus a read back, 3 transfers in all.
constexpr uint64_t kVerified = kWrite + kRead;
constexpr uint64_t kRefClkOut = kVerified;
constexpr uint64_t kRefClock = 4 * kVerified;
constexpr uint64_t kResetCapture = kVerified + kWrite;
// One leading write, then 4 x 10 x 2 single writes without read back: 81 transfers, the largest
// part of a setup.
constexpr uint64_t kSerdes = kWrite + 4 * 10 * 2 * kWrite;
constexpr uint64_t kDataMode = 2 * kWrite;
constexpr uint64_t kScrambling = 2 * kVerified;
constexpr uint64_t kAcqMode = kWrite;
constexpr uint64_t kLaneMux = kVerified;
constexpr uint64_t kLaneEnables = kWrite + 4 * 3 * 2 * kWrite;
constexpr uint64_t kLaneInversion = 2 * kVerified;
// Counted once in the sum below because that sum describes a single connected module; each further
// module would add its own 4 writes.
constexpr uint64_t kRecognizersPerModule = 4 * kWrite;
constexpr uint64_t kTriggerOut = kVerified;
constexpr uint64_t kStimulusOff = 4 * kWrite + kRead;
// Adds up to 179 transfers. The image load is kept apart, so a complete first setup costs 179 + 21
// = 200.
constexpr uint64_t kApplyWithoutLoad = kDacTable + kRefClkOut + kRefClock + kResetCapture + kSerdes +
                                       kDataMode + kScrambling + kAcqMode + kLaneMux + kLaneEnables +
                                       kLaneInversion + kRecognizersPerModule + kTriggerOut + kStimulusOff;

// The message tests compare whole strings, so the uneven line ends (\r\n followed by a lone \n)
// are part of what is expected here and in the texts below.
const char* const kOfflineIntro =
    "Switching analysis probe to OFFLINE mode due to the following error:\r\n\n";
const char* const kCommunicationError =
    "Analyzer Module to Probe Communication Error.\r\n\nCheck that probe power is on and that it is\r\n"
    "properly connected to the analyzer.";

// Converted to std::string so that a failed comparison prints readable text.
std::vector<std::string> Utf8(const std::vector<VxString>& texts) {
  std::vector<std::string> result;
  for (const VxString& text : texts) result.push_back(TextToUtf8(text));
  return result;
}

std::vector<VxString> Pods(std::initializer_list<int> numbers) {
  std::vector<VxString> labels;
  for (int n : numbers) labels.push_back(Utf8ToText("Pod " + std::to_string(n)));
  return labels;
}

// Warnings are messages of severity 2, which the offline notices use; errors are severity 1, which
// refused connections use. The order of the members matters: model is a reference into bench and
// is initialized after it. Once bench.model is reset, the reference must not be used any more.
class ProbeConnections : public ::testing::Test {
 protected:
  std::vector<std::string> Warnings() const { return Utf8(bench.host.MessagesOfSeverity(2)); }
  std::vector<std::string> Errors() const { return Utf8(bench.host.MessagesOfSeverity(1)); }

  Bench bench;
  CvxV7108Model& model = *bench.model;
};

TEST_F(ProbeConnections, ConnectIdentifiesTheProbeAndLabelsThePods) {
  ASSERT_TRUE(model.SetNames(u"V7108A/B", u"Product"));
  ASSERT_TRUE(model.Connect(kModuleW));
  const sim::ProbeConfig& probe = bench.probe.config();
  EXPECT_TRUE(model.Online());
  EXPECT_EQ(model.ProbeId(), probe.probeId);
  EXPECT_EQ(model.BoardRev(), probe.boardRev);
  EXPECT_EQ(model.ControlFpgaRev(), probe.controlFpgaRev);
  EXPECT_EQ(model.TriggerFpgaRev(), probe.triggerFpgaRev);
  EXPECT_EQ(model.Capture0FpgaRev(), probe.capture0FpgaRev);
  EXPECT_EQ(model.Capture1FpgaRev(), probe.capture0FpgaRev);
  EXPECT_EQ(model.FpgaBitsRev(), probe.fpgaBitsVersion);
  EXPECT_EQ(model.Connections().GroupModule(0), kModuleW);
  EXPECT_EQ(model.Connections().ConnectionCount(), 1);
  // The cable is the one value that identification stores in the shared setup; the revisions and
  // the probe id stay in the model.
  EXPECT_EQ(bench.setup.GetCableType(), probe.cable);
  EXPECT_TRUE(bench.host.messages.empty());
  EXPECT_EQ(bench.host.LabelsOf(kModuleW), Pods({1, 2, 3, 4}));
  const PodLabel& label = bench.host.podLabels.back();
  EXPECT_EQ(label.label1, u"V7108A/B");
  EXPECT_EQ(label.label3, u"Product");
  EXPECT_EQ(label.label4, u"");
  // Counts just the attach calls for this module, one for each of its four pods; the bool
  // expression adds 1 or 0.
  int attached = 0;
  for (const PodCall& call : bench.host.podCalls)
    attached += call.kind == PodCall::Attach && call.module == kModuleW;
  EXPECT_EQ(attached, 4);
}

class ConnectTransferCount : public ::testing::TestWithParam<uint8_t> {};

// No stray access: a full Connect costs exactly what identification and ApplySetup prescribe.
TEST_P(ConnectTransferCount, EqualsIdentificationPlusApplySetup) {
  sim::ProbeConfig config = Bench::DefaultConfig();
  config.cable = GetParam();
  Bench bench(config);
  ASSERT_TRUE(bench.model->Connect(kModuleW));
  ASSERT_TRUE(bench.model->Online());
  // No transfer may fail, since a failed one would also be logged and blur the count below.
  EXPECT_EQ(bench.probe.log().FailedCount(), 0u);
  // For cable 6 this is 42 + 21 + 179 = 242. An extra poll, a repeated read or a register written
  // twice breaks the equality.
  EXPECT_EQ(bench.probe.log().Count(), IdentifyTransfers(GetParam()) + kLoadImage + kApplyWithoutLoad);
}

// The cables differ just in the number of detection steps: 7 for cable 6 and 2 for cable 1. The
// setup part must cost the same for each of them.
INSTANTIATE_TEST_SUITE_P(Cables, ConnectTransferCount, ::testing::Values(6, 1, sim::kNoCable));

TEST_F(ProbeConnections, AWrongProbeTypeGoesOfflineWithItsReason) {
  bench.probe.faults().probeType = 5;
  // Connect returns true although the probe is rejected: the module is kept and the model goes
  // offline, so callers have to ask Online() for the outcome.
  ASSERT_TRUE(model.Connect(kModuleW));
  EXPECT_FALSE(model.Online());
  // An ASSERT, because the next check indexes the list and must not run on an empty one.
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_EQ(Warnings()[0], std::string(kOfflineIntro) +
                               "The probe type read from the attached probe does not match\r\n"
                               "the expected probe type for this probe control addin.");
  // Showing the reason also consumes it, so it cannot turn up again in a later, unrelated message.
  EXPECT_TRUE(model.PendingError().empty());
  EXPECT_EQ(bench.host.LabelsOf(kModuleW), std::vector<VxString>(4, u"Offline"));
}

TEST_F(ProbeConnections, FpgaBitsOfAnotherProtocolGoOfflineWithItsReason) {
  // The model expects FPGA protocol 2, so bits that report 1 are refused even though the probe
  // type matches.
  bench.probe.faults().fpgaProtocol = 1;
  ASSERT_TRUE(model.Connect(kModuleW));
  EXPECT_FALSE(model.Online());
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_EQ(Warnings()[0], std::string(kOfflineIntro) +
                               "The probe is not currently programmed with FPGA bits for the\r\n"
                               "protocol represented by this probe control addin.\r\n\n"
                               "To reprogram the probe  with FPGA bits for this protocol, go to\r\n"
                               "the \"Update FPGA\" tab on the probe control addin.\r\n");
}

TEST_F(ProbeConnections, AProbeThatNeverAnsweredShowsNothing) {
  bench.probe.Unplug();
  ASSERT_TRUE(model.Connect(kModuleW));
  EXPECT_FALSE(model.Online());
  // The offline message is kept for a probe that answered at least once; here the labels alone
  // tell the user.
  EXPECT_TRUE(bench.host.messages.empty());
  EXPECT_EQ(bench.host.LabelsOf(kModuleW), std::vector<VxString>(4, u"Offline"));
}

TEST_F(ProbeConnections, BoardRevisionZeroForces12xAndOffersOnly12x) {
  sim::ProbeConfig config = Bench::DefaultConfig();
  config.boardRev = 0;
  Bench rev0(config);
  // Before Connect the board revision is not known yet and modes 0 and 2 are still offered.
  // Reading revision 0 narrows the choice to mode 4 and also rewrites the lane mode in the setup.
  EXPECT_TRUE(rev0.model->LaneModeSupported(0));
  EXPECT_TRUE(rev0.model->LaneModeSupported(2));
  ASSERT_TRUE(rev0.model->Connect(kModuleW));
  ASSERT_TRUE(rev0.model->Online());
  EXPECT_EQ(rev0.setup.GetLaneMode(), 4u);
  EXPECT_FALSE(rev0.model->LaneModeSupported(0));
  EXPECT_FALSE(rev0.model->LaneModeSupported(2));
  EXPECT_TRUE(rev0.model->LaneModeSupported(4));
  for (uint32_t mode : {1u, 3u, 5u, 6u, 7u, 8u}) EXPECT_FALSE(rev0.model->LaneModeSupported(mode));
  EXPECT_TRUE(model.LaneModeSupported(0));  // a later board: 1x, 4x and 12x
}

TEST_F(ProbeConnections, FurtherModulesAreNumberedByTheirGroup) {
  ASSERT_TRUE(model.Connect(kModuleW));
  // Y is added before X on purpose. The group comes from the module and not from the order of the
  // calls: Y is group 2 and its pods start at 2 * 4 + 1 = 9, while X is group 1 and starts at 5.
  ASSERT_TRUE(model.AddConnection(kModuleY));
  ASSERT_TRUE(model.AddConnection(kModuleX));
  EXPECT_EQ(model.Connections().ConnectionCount(), 3);
  EXPECT_EQ(model.Connections().GroupModule(2), kModuleY);
  EXPECT_EQ(model.Connections().GroupModule(1), kModuleX);
  EXPECT_EQ(bench.host.LabelsOf(kModuleY), Pods({9, 10, 11, 12}));
  EXPECT_EQ(bench.host.LabelsOf(kModuleX), Pods({5, 6, 7, 8}));
  EXPECT_TRUE(bench.host.messages.empty());
}

TEST_F(ProbeConnections, AFifthConnectionIsRefused) {
  ASSERT_TRUE(model.Connect(kModuleW));
  for (int32_t module : {kModuleX, kModuleY, kModuleZ}) ASSERT_TRUE(model.AddConnection(module));
  EXPECT_FALSE(model.AddConnection(kModuleFifth));
  EXPECT_EQ(model.Connections().ConnectionCount(), 4);
  EXPECT_EQ(Errors(), std::vector<std::string>{"Unable to add connection.  Probe cannot be\r\n"
                                               "conncted to more than 4 analyzers."});
  // Relies on the four module constants being consecutive numbers, in the order W, X, Y, Z.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(model.Connections().Connection(i), kModuleW + i);
}

TEST_F(ProbeConnections, AModuleOfAnotherProbeIsRefusedAndForgotten) {
  ASSERT_TRUE(model.Connect(kModuleW));
  // The probe id is checked per module, so W keeps reporting the known id while X reports 999 and
  // looks like another probe.
  bench.probe.faults().moduleProbeIds[kModuleX] = 999;
  EXPECT_FALSE(model.AddConnection(kModuleX));
  EXPECT_EQ(model.Connections().ConnectionCount(), 1);
  // The refused module leaves nothing behind: its list entry and its group both read 0, the value
  // for no module.
  EXPECT_EQ(model.Connections().Connection(1), 0);
  EXPECT_EQ(model.Connections().GroupModule(1), 0);
  EXPECT_TRUE(model.Online());
  EXPECT_EQ(Errors(), std::vector<std::string>{"Unable to add connection due to the following error:\r\n\n"
                                               "Probe ID differs from probe IDs found on other\r\n"
                                               "analyzers connected to this control addin.  Each\r\n"
                                               "control addin can only control a single probe."});
  // A refused module takes the error path instead of the offline path, and the reason must be used
  // up there as well.
  EXPECT_TRUE(model.PendingError().empty());
}

TEST_F(ProbeConnections, AModuleThatDoesNotAnswerIsRefusedWithTheCommunicationError) {
  ASSERT_TRUE(model.Connect(kModuleW));
  // The count so far plus one is the very next transfer, so AddConnection fails at its first
  // access to module X.
  bench.probe.faults().failFrom = bench.probe.log().Count() + 1;
  EXPECT_FALSE(model.AddConnection(kModuleX));
  EXPECT_EQ(Errors(), std::vector<std::string>{
                          std::string("Unable to add connection due to the following error:\r\n\n") +
                          kCommunicationError});
  EXPECT_EQ(model.Connections().ConnectionCount(), 1);
}

TEST_F(ProbeConnections, RemoveConnectionShiftsTheLaterEntriesDown) {
  ASSERT_TRUE(model.Connect(kModuleW));
  ASSERT_TRUE(model.AddConnection(kModuleX));
  ASSERT_TRUE(model.AddConnection(kModuleY));
  // Cleared so that entry 0 below is the first command that RemoveConnection itself sends.
  bench.host.moduleCommands.clear();
  const uint64_t loads = bench.probe.ImageLoads().size();
  model.RemoveConnection(kModuleX);
  EXPECT_EQ(model.Connections().ConnectionCount(), 2);
  EXPECT_EQ(model.Connections().Connection(0), kModuleW);
  EXPECT_EQ(model.Connections().Connection(1), kModuleY);
  EXPECT_EQ(model.Connections().Connection(2), 0);
  // Only the connection list closes up. Groups stay bound to their modules, so group 1 becomes
  // empty and Y does not move into it.
  EXPECT_EQ(model.Connections().GroupModule(1), 0);
  ASSERT_FALSE(bench.host.moduleCommands.empty());
  EXPECT_EQ(bench.host.moduleCommands[0].module, kModuleX);
  // The removed module gets its delay set back to 0 before any other command goes out.
  EXPECT_EQ(bench.host.moduleCommands[0].name, u"SetProbeDelay");
  EXPECT_EQ(bench.host.moduleCommands[0].argument, u"0");
  EXPECT_EQ(bench.probe.ImageLoads().size(), loads + 1) << "the setup is resent, forced";
  int detached = 0;
  for (const PodCall& call : bench.host.podCalls)
    detached += call.kind == PodCall::Detach && call.module == kModuleX;
  EXPECT_EQ(detached, 4);
}

TEST_F(ProbeConnections, RemovingAModuleTheModelNeverHeldKeepsTheList) {
  ASSERT_TRUE(model.Connect(kModuleW));
  // Z was never added, so there is no entry to drop and the list must not shift.
  model.RemoveConnection(kModuleZ);
  EXPECT_EQ(model.Connections().ConnectionCount(), 1);
  EXPECT_EQ(model.Connections().Connection(0), kModuleW);
}

TEST_F(ProbeConnections, GoOfflineShowsItsMessageOnceAndKeepsTheConnections) {
  ASSERT_TRUE(model.Connect(kModuleW));
  model.GoOffline(true);
  // The second call finds the model offline already and stays silent, although it asks for the
  // message again.
  model.GoOffline(true);
  EXPECT_EQ(Warnings(), std::vector<std::string>{std::string(kOfflineIntro) + kCommunicationError});
  EXPECT_FALSE(model.Online());
  EXPECT_EQ(model.ProbeId(), 0u);
  EXPECT_EQ(model.LoadedFpgaImage(), kUnknownFpgaImage);
  // Going offline forgets what the hardware reported, including the group assignment, but keeps
  // the list of modules. FindProbe needs that list to identify them again.
  EXPECT_EQ(model.Connections().GroupModule(0), 0);
  EXPECT_EQ(model.Connections().Connection(0), kModuleW);
}

TEST_F(ProbeConnections, AnUnpluggedProbeGoesOfflineAndFindProbeBringsItBack) {
  ASSERT_TRUE(model.Connect(kModuleW));
  bench.probe.Unplug();
  // The model learns of the unplugged probe only by accessing it; this resend is the first access
  // and brings the one warning.
  model.ResendSetup();
  EXPECT_FALSE(model.Online());
  EXPECT_EQ(Warnings().size(), 1u);
  model.ResendSetup();  // offline: tries to find the probe, which still does not answer
  EXPECT_EQ(Warnings().size(), 1u);
  bench.probe.Replug();
  // A successful search rebuilds the group assignment from the kept connection list and adds no
  // message of its own.
  EXPECT_TRUE(model.Command(u"findprobe", u""));
  EXPECT_TRUE(model.Online());
  EXPECT_EQ(model.Connections().GroupModule(0), kModuleW);
  EXPECT_EQ(Warnings().size(), 1u);
}

// One row of the table below: a label for the trace, a function that sets the fault on the
// simulated probe, and the reason expected after the offline intro.
struct IdentificationFault {
  const char* name;
  std::function<void(sim::ProbeFaults&)> inject;
  const char* reason;
};

// FindProbe gives up at the first module that fails: the later modules are not asked and no
// setup is applied, so a probe that failed its identity check never comes back online.
TEST_F(ProbeConnections, FindProbeEndsAtTheFirstModuleThatFailsIdentification) {
  const IdentificationFault faults[] = {
      {"another probe behind the second module",
       [](sim::ProbeFaults& faults) { faults.moduleProbeIds[kModuleX] = 999; },
       "Probe ID differs from probe IDs found on other\r\nanalyzers connected to this control addin.  "
       "Each\r\n"
       "control addin can only control a single probe."},
      {"a probe of another type", [](sim::ProbeFaults& faults) { faults.probeType = 5; },
       "The probe type read from the attached probe does not match\r\n"
       "the expected probe type for this probe control addin."},
      {"FPGA bits of another protocol", [](sim::ProbeFaults& faults) { faults.fpgaProtocol = 1; },
       "The probe is not currently programmed with FPGA bits for the\r\n"
       "protocol represented by this probe control addin.\r\n\n"
       "To reprogram the probe  with FPGA bits for this protocol, go to\r\n"
       "the \"Update FPGA\" tab on the probe control addin.\r\n"},
  };
  for (const IdentificationFault& fault : faults) {
    SCOPED_TRACE(fault.name);
    // Hides the fixture's bench, so each fault starts from a fresh probe with three modules online
    // and no earlier messages.
    Bench bench;
    CvxV7108Model& model = *bench.model;
    ASSERT_TRUE(model.Connect(kModuleW));
    ASSERT_TRUE(model.AddConnection(kModuleX));
    ASSERT_TRUE(model.AddConnection(kModuleY));
    fault.inject(bench.probe.faults());
    const size_t loads = bench.probe.ImageLoads().size();
    // From here on the log holds just the transfers of FindProbe, so an entry for Y can only come
    // from the search. Y was added last: the probe-wide faults already stop at W, and the foreign
    // id stops at X.
    bench.probe.log().Clear();
    model.FindProbe();
    EXPECT_FALSE(model.Online());
    EXPECT_EQ(Utf8(bench.host.MessagesOfSeverity(2)),
              std::vector<std::string>{std::string(kOfflineIntro) + fault.reason});
    // An unchanged number of image loads shows that no setup was sent to the rejected probe.
    EXPECT_EQ(bench.probe.ImageLoads().size(), loads);
    for (const sim::Transfer& transfer : bench.probe.log().Entries()) {
      EXPECT_NE(transfer.module, kModuleY) << sim::TransferLog::Describe(transfer);
    }
    EXPECT_EQ(model.Connections().ConnectionCount(), 3);
    model.FindProbe();  // the probe answers, so every attempt explains again
    EXPECT_FALSE(model.Online());
    EXPECT_EQ(bench.host.MessagesOfSeverity(2).size(), 2u);
  }
}

TEST_F(ProbeConnections, AddConnectionWhileOfflineLooksForTheProbeFirst) {
  // Returns true while offline: the module is remembered so that a later search can use it.
  ASSERT_TRUE(model.AddConnection(kModuleW));  // nothing to find yet: kept offline
  EXPECT_FALSE(model.Online());
  EXPECT_EQ(bench.host.LabelsOf(kModuleW), std::vector<VxString>(4, u"Offline"));
  ASSERT_TRUE(model.AddConnection(kModuleX));  // finds the probe through module W, then adds X
  EXPECT_TRUE(model.Online());
  EXPECT_EQ(model.Connections().GroupModule(0), kModuleW);
  EXPECT_EQ(model.Connections().GroupModule(1), kModuleX);
  EXPECT_EQ(bench.host.LabelsOf(kModuleX), Pods({5, 6, 7, 8}));
  // Finding the probe relabels the module that was labelled while the probe was away.
  EXPECT_EQ(bench.host.LabelsOf(kModuleW), Pods({1, 2, 3, 4}));
}

TEST_F(ProbeConnections, CheckCableStoresWhatTheProbeSenses) {
  ASSERT_TRUE(model.Connect(kModuleW));
  // Changed after Connect, so the setup still holds the old cable until CheckCable senses the new
  // one.
  bench.probe.config().cable = 1;
  EXPECT_EQ(model.CheckCable(), 1u);
  EXPECT_EQ(bench.setup.GetCableType(), 1u);
  bench.probe.Unplug();
  // Without an answer the last known cable is returned and kept, and the failed access takes the
  // model offline with one warning.
  EXPECT_EQ(model.CheckCable(), 1u);  // unchanged while the probe does not answer
  EXPECT_FALSE(model.Online());
  EXPECT_EQ(Warnings().size(), 1u);
}

TEST_F(ProbeConnections, SetupChangedTakesOverTheGivenSetupAndReannouncesThePods) {
  ASSERT_TRUE(model.Connect(kModuleW));
  // An edited copy stands for a dialog's working setup; the bench's setup changes only when the
  // model takes the copy over.
  CvxTamberSetup edited(bench.setup);
  ASSERT_TRUE(edited.SetLaneMode(2));
  bench.host.podCalls.clear();
  bench.host.moduleCommands.clear();
  model.SetupChanged(&edited);
  EXPECT_EQ(bench.setup.GetLaneMode(), 2u);
  // Four pods with a detach and an attach each. The two calls come in pairs for the same pod, not
  // as four detaches followed by four attaches.
  ASSERT_EQ(bench.host.podCalls.size(), 8u);
  EXPECT_EQ(bench.host.podCalls[0].kind, PodCall::Detach);
  EXPECT_EQ(bench.host.podCalls[1].kind, PodCall::Attach);
  EXPECT_EQ(bench.host.podCalls[1].pod, bench.host.podCalls[0].pod);
  ASSERT_EQ(bench.host.moduleCommands.size(), 1u);
  EXPECT_EQ(bench.host.moduleCommands[0].argument, u"333");  // the x4 delay of group W
  EXPECT_EQ(bench.host.moduleSetups.size(), 1u) << "label symbols of the one group with a module";
  EXPECT_TRUE(model.Online());
}

TEST_F(ProbeConnections, AFailedProbeDelayIsShownWithTheModuleName) {
  ASSERT_TRUE(model.Connect(kModuleW));
  bench.host.SetModuleName(kModuleW, u"Analyzer A");
  // The host rejects the command while the probe itself keeps working, so the result is a plain
  // message of severity 0 and not an offline warning.
  bench.host.failModuleCommands = true;
  model.SendProbeDelays();
  ASSERT_EQ(bench.host.messages.size(), 1u);
  EXPECT_EQ(bench.host.messages[0].severity, 0);
  EXPECT_EQ(TextToUtf8(bench.host.messages[0].text),
            "Failed to set probe correlation offset\nModule \"Analyzer A\"\n\n"
            "Displayed data from this module may not be accurately\n"
            "correlated with data from other modules in the system.");
}

TEST_F(ProbeConnections, DestructionReturnsEveryGroupsOffsetToZero) {
  ASSERT_TRUE(model.Connect(kModuleW));
  ASSERT_TRUE(model.AddConnection(kModuleZ));
  bench.host.moduleCommands.clear();
  // Runs the model's destructor while the host is still alive, since the destructor sends commands
  // to it. Groups 1 and 2 hold no module and get no command, which leaves exactly two, in group
  // order.
  bench.model.reset();
  ASSERT_EQ(bench.host.moduleCommands.size(), 2u);
  EXPECT_EQ(bench.host.moduleCommands[0].module, kModuleW);
  EXPECT_EQ(bench.host.moduleCommands[1].module, kModuleZ);
  for (const ModuleCommandCall& call : bench.host.moduleCommands) {
    EXPECT_EQ(call.name, u"SetProbeDelay");
    EXPECT_EQ(call.argument, u"0");
  }
}

TEST_F(ProbeConnections, GroupModuleNameAsksTheHost) {
  ASSERT_TRUE(model.Connect(kModuleW));
  bench.host.SetModuleName(kModuleW, u"Slot 3");
  EXPECT_EQ(model.GroupModuleName(0), u"Slot 3");
  EXPECT_EQ(model.GroupModuleName(1), u"");  // no module
  // Groups run from 0 to 3; an index outside that range gives an empty name, just like a group
  // without a module.
  EXPECT_EQ(model.GroupModuleName(4), u"");
  EXPECT_EQ(model.GroupModuleName(-1), u"");
  bench.host.SetModuleName(kModuleW, u"");
}

}  // namespace
}  // namespace model_test
