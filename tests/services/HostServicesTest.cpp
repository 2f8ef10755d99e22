// The add-in base classes' host services, driven against the emulated host's system object
// through the contract: what they learn from the host when built, the out-value rules, who
// frees which text (under AddressSanitizer a text freed twice or never shows up as an error
// of its own), against a host that answers oddly where the rule needs it, and the rule that
// a service answers false without calling anything when no host interface is held.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <tuple>
#include <variant>

#include "services/CvxProbeAddInBase.h"
#include "services/RegistryLookup.h"
#include "tests/support/HostObject.h"
#include "tests/support/TestAddIn.h"
#include "tests/support/TestRegistry.h"

namespace {

using sim::HostMethod;

// Moves one byte whatever is offered; a read gives 0x5A.
class OneByteDevice : public sim::I2cDevice {
 public:
  bool SelectChip(int32_t, int32_t) override { return true; }
  bool ConfigureI2c(int32_t, int32_t, int32_t) override { return true; }
  bool Write(int32_t, int32_t, const uint8_t*, int32_t& count) override {
    count = std::min(count, 1);
    return true;
  }
  bool Read(int32_t, int32_t, uint8_t* buffer, int32_t& count) override {
    if (count > 0) buffer[0] = 0x5A;
    count = std::min(count, 1);
    return true;
  }
};

// A pod of the host's list: words {1, id, 0, 0}.
sim::HostPod Pod(int32_t id, int32_t flag, const VxString& text) {
  sim::HostPod pod;
  pod.words[0] = 1;
  pod.words[1] = id;
  pod.flag = flag;
  pod.text = text;
  return pod;
}

// The names of the system values the add-in asked for, in call order.
std::vector<VxString> SystemValuesAsked(const HostObject& host) {
  std::vector<VxString> names;
  for (const sim::SystemValueQuery& query : host.host.Record().Of<sim::SystemValueQuery>())
    names.push_back(query.name);
  return names;
}

class HostServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { ModuleHostLocations() = HostLocations{}; }
  void TearDown() override { ModuleHostLocations() = saved_; }

  // Module 1 with pods 1 and 2 and the device, module 3 named "module answer", module 7
  // without pods; what the add-in asked while it was built is cleared from the record.
  void Start(HostOffers offers = {}) {
    host_ = std::make_unique<HostObject>(offers);
    addIn_ = std::make_unique<TestAddIn>(host_->Interfaces());
    ASSERT_TRUE(Host().AddModule(1, u"Module 1", sim::MakePods(2, 1)));
    ASSERT_TRUE(Host().AddModule(3, u"module answer", {}));
    ASSERT_TRUE(Host().AddModule(7, u"Module 7", {}));
    Host().PlugDevice(&device_);
    Host().Record().SetRecordI2cTransfers(true);
    Host().Record().Clear();
  }
  TestAddIn& Services() { return *addIn_; }
  sim::EmulatedHost& Host() { return host_->host; }
  sim::HostAnswers& Answers() { return Host().Answers(); }
  template <class Event>
  Event CallAt(size_t index) const {
    const sim::RecordEntry& entry = host_->Calls().at(index);
    EXPECT_TRUE(std::holds_alternative<Event>(entry.event));
    return std::holds_alternative<Event>(entry.event) ? std::get<Event>(entry.event) : Event{};
  }
  template <class Event>
  Event LastCall() const {
    return CallAt<Event>(host_->Calls().size() - 1);
  }

  OneByteDevice device_;
  std::unique_ptr<HostObject> host_;
  std::unique_ptr<TestAddIn> addIn_;

 private:
  HostLocations saved_ = ModuleHostLocations();
};

}  // namespace

TEST_F(HostServicesTest, MsoHostSetsTheModuleWideFlagAndRootKey) {
  HostObject host;
  host.host.SetSystemValue(u"InstrumentType", u"MSO");
  host.host.SetSystemValue(u"GetSystemRootKey", u"SOFTWARE\\Scope\\Locations");
  TestAddIn addIn(host.Interfaces());
  EXPECT_EQ(addIn.InstrumentKind(), 1);
  EXPECT_TRUE(ModuleHostLocations().msoHost);
  EXPECT_EQ(ModuleHostLocations().rootKey, u"SOFTWARE\\Scope\\Locations");
  EXPECT_EQ(SystemValuesAsked(host), (std::vector<VxString>{u"InstrumentType", u"GetSystemRootKey"}));
}

// The add-ins folder is looked up under the root key of the MSO host that built an add-in,
// and stays there for the library's life: a later add-in on a logic analyzer host does not
// move it back.
TEST_F(HostServicesTest, AnMsoAddInMovesTheLocationsLookupToTheHostsRootKey) {
  TestRegistry registry(
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Corvane Technologies\\Logic Analyzer\\1.0\\Locations]\r\n"
      "\"AddIns\"=\"C:\\\\LA\\\\AddIns\"\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Scope\\Locations]\r\n\"AddIns\"=\"C:\\\\MSO\\\\AddIns\"\r\n");
  EXPECT_EQ(LocationsValue(u"AddIns"), u"C:\\LA\\AddIns");

  HostObject mso;
  mso.host.SetSystemValue(u"InstrumentType", u"MSO");
  mso.host.SetSystemValue(u"GetSystemRootKey", u"SOFTWARE\\Scope\\Locations");
  { TestAddIn addIn(mso.Interfaces()); }
  EXPECT_EQ(LocationsValue(u"AddIns"), u"C:\\MSO\\AddIns");

  HostObject analyzer;
  { TestAddIn addIn(analyzer.Interfaces()); }
  EXPECT_EQ(LocationsValue(u"AddIns"), u"C:\\MSO\\AddIns");
}

TEST_F(HostServicesTest, LogicAnalyzerHostIsAskedForNoRootKey) {
  HostObject host;
  TestAddIn addIn(host.Interfaces());
  EXPECT_EQ(addIn.InstrumentKind(), 0);
  EXPECT_FALSE(ModuleHostLocations().msoHost);
  EXPECT_EQ(SystemValuesAsked(host), (std::vector<VxString>{u"InstrumentType"}));
}

TEST_F(HostServicesTest, InstrumentTypeComparesExactly) {
  HostObject host;
  host.host.SetSystemValue(u"InstrumentType", u"mso");
  TestAddIn addIn(host.Interfaces());
  EXPECT_EQ(addIn.InstrumentKind(), 0);
}

TEST_F(HostServicesTest, InstanceNameFallsBackToTheDefaultOnlyForANullText) {
  Start();
  VxString name = u"old";
  EXPECT_TRUE(Services().GetInstanceName(u"V7108A/B", name));
  EXPECT_EQ(name, u"V7108A/B");

  Host().SetInstanceName(u"");
  EXPECT_TRUE(Services().GetInstanceName(u"V7108A/B", name));
  EXPECT_EQ(name, u"");

  Host().SetInstanceName(u"Bench");
  Answers().resultFlag = 0;
  EXPECT_FALSE(Services().GetInstanceName(u"V7108A/B", name));
  EXPECT_EQ(name, u"Bench");
}

TEST_F(HostServicesTest, AnswerTextsCountOnlyWithFlagOne) {
  Start();
  Host().Configuration().SetString(HostObject::kStoreKey, u"Name", u"stored");
  Host().SetSystemValue(u"InstrumentType", u"MSO");
  VxString text = u"old";
  Answers().resultFlag = 2;
  EXPECT_TRUE(Services().GetConfigString(u"Name", text));
  EXPECT_TRUE(Services().GetSystemValue(u"InstrumentType", text));
  EXPECT_TRUE(Services().ModuleQuery(3, u"GetName", text));
  EXPECT_EQ(text, u"old");

  Answers().resultFlag.reset();
  EXPECT_TRUE(Services().GetSystemValue(u"InstrumentType", text));
  EXPECT_EQ(text, u"MSO");
  EXPECT_TRUE(Services().GetConfigString(u"Name", text));
  EXPECT_EQ(text, u"stored");
  EXPECT_TRUE(Services().ModuleQuery(3, u"GetName", text));
  EXPECT_EQ(text, u"module answer");
  EXPECT_FALSE(Services().GetConfigString(u"Missing", text));
  EXPECT_EQ(text, u"module answer");
}

TEST_F(HostServicesTest, WordsAreWrittenBackEvenWhenTheCallFails) {
  Start();
  Answers().resultFlag = 0;
  int32_t handle = 0;
  EXPECT_FALSE(Services().RegisterWindow(u"Setup", handle));
  EXPECT_NE(handle, 0);

  QuestionAnswer answer = QuestionAnswer::No;
  Host().ScriptAnswers({1});
  EXPECT_FALSE(Services().AskQuestion(answer, 0, u"Sure?"));
  EXPECT_EQ(answer, QuestionAnswer::Yes);

  uint8_t buffer[4] = {};
  int32_t count = 4;
  EXPECT_FALSE(Services().I2cRead(1, 16, count, buffer));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(buffer[0], 0x5A);
  const auto read = LastCall<sim::I2cTransfer>();
  EXPECT_EQ(read.method, HostMethod::I2cRead);
  EXPECT_EQ(std::make_tuple(read.module, read.first, read.offered), std::make_tuple(1, 16, 4));
  count = 3;
  EXPECT_FALSE(Services().I2cWrite(1, 16, count, buffer));
  EXPECT_EQ(count, 1);

  Host().Configuration().SetLong(HostObject::kStoreKey, u"ConfigVersion", 4);
  for (auto read : {&CvxProbeAddInBase::GetConfigLong, &CvxProbeAddInBase::GetConfigHandle}) {
    int32_t value = 0;
    EXPECT_FALSE((Services().*read)(u"ConfigVersion", value));
    EXPECT_EQ(value, 4);
  }
}

TEST_F(HostServicesTest, QuestionsGoOutWithThePresetAnswerAndZero) {
  Start();
  QuestionAnswer answer = QuestionAnswer::No;
  EXPECT_TRUE(Services().AskQuestion(answer, 0, u"Return?"));
  EXPECT_EQ(answer, QuestionAnswer::No);
  const auto question = LastCall<sim::Question>();
  EXPECT_EQ(std::make_tuple(question.text, question.preset, question.zero),
            std::make_tuple(VxString(u"Return?"), 2, 0));
}

TEST_F(HostServicesTest, CancelAndPodStateAreWordOne) {
  Start();
  bool cancelled = false;
  Answers().cancelWord = 1;
  EXPECT_TRUE(Services().UpdateProgress(u"Erasing", 3, cancelled));
  EXPECT_TRUE(cancelled);
  Answers().cancelWord = 2;
  EXPECT_TRUE(Services().EndProgress(cancelled));
  EXPECT_FALSE(cancelled);
  bool set = false;
  EXPECT_TRUE(Services().QueryPodState(1, 2, set));
  EXPECT_TRUE(set);
}

TEST_F(HostServicesTest, PodListIsCopiedAndTheHostArrayFreed) {
  Start();
  Host().Module(7)->pods = {Pod(10, 1, u"A1"), Pod(11, 0, u"A2")};
  std::vector<ModulePod> pods(3);
  ASSERT_TRUE(Services().GetModulePods(7, pods));
  ASSERT_EQ(pods.size(), 2u);
  EXPECT_EQ(pods[0].words[1], 10);
  EXPECT_TRUE(pods[0].flag);
  EXPECT_EQ(pods[0].text, u"A1");
  EXPECT_FALSE(pods[1].flag);
  EXPECT_EQ(pods[1].text, u"A2");

  Answers().resultFlag = 0;
  EXPECT_FALSE(Services().GetModulePods(7, pods));
  EXPECT_TRUE(pods.empty());

  Answers().resultFlag.reset();
  Answers().nullPodArray = true;
  EXPECT_FALSE(Services().GetModulePods(7, pods));
}

// A pod record's flag counts only when it is exactly 1.
TEST_F(HostServicesTest, PodFlagIsSetOnlyByOne) {
  Start();
  const int32_t flags[] = {1, 0, 2, -1, 0x101, 3};
  std::vector<sim::HostPod>& hostPods = Host().Module(7)->pods;
  for (int32_t flag : flags) hostPods.push_back(Pod(10 + flag, flag, u"P"));
  std::vector<ModulePod> pods;
  ASSERT_TRUE(Services().GetModulePods(7, pods));
  ASSERT_EQ(pods.size(), std::size(flags));
  for (size_t i = 0; i < std::size(flags); ++i) EXPECT_EQ(pods[i].flag, flags[i] == 1) << "flag " << flags[i];
}

TEST_F(HostServicesTest, MessagesGoOutWithSeverityAndZero) {
  Start();
  EXPECT_TRUE(Services().ShowMessage(MessageSeverity::Warning, u"Probe offline"));
  EXPECT_TRUE(Services().SetPodLabels(1, 2, u"a", u"b", u"c", u"d"));
  EXPECT_TRUE(Services().ConfigureI2c(1, 24, 1));
  const std::vector<sim::Message> messages = host_->Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(std::make_tuple(messages[0].severity, messages[0].zero, messages[0].text),
            std::make_tuple(2, 0, VxString(u"Probe offline")));
  const auto labels = CallAt<sim::PodLabels>(1);
  EXPECT_EQ(std::make_tuple(labels.module, labels.pod), std::make_tuple(1, 2));
  EXPECT_EQ(labels.labels, (std::array<VxString, 4>{u"a", u"b", u"c", u"d"}));
  const auto configure = CallAt<sim::I2cTransfer>(2);
  EXPECT_EQ(configure.method, HostMethod::ConfigureI2c);
  EXPECT_EQ(std::make_tuple(configure.module, configure.first, configure.second), std::make_tuple(1, 24, 1));
}

TEST_F(HostServicesTest, AFailedModuleCommandAnswersFalse) {
  Start();
  EXPECT_TRUE(Services().ModuleCommand(1, u"SetProbeDelay", u"12"));
  EXPECT_EQ(Host().Module(1)->probeDelay, 12);
  EXPECT_FALSE(Services().ModuleCommand(5, u"SetProbeDelay", u"0"));
  const auto command = LastCall<sim::ModuleCommandCall>();
  EXPECT_EQ(std::make_tuple(command.module, command.name, command.argument),
            std::make_tuple(5, VxString(u"SetProbeDelay"), VxString(u"0")));
}

TEST_F(HostServicesTest, SelectEventIgnoresTheFlagAndFreesItsOwnRequest) {
  Start();
  EventEditorRequest request{u"InfiniBand Packet", u"", u"<Event/>", u"<State/>", 24};
  EventEditorAnswer answer;
  // The host answers flag 0, which the editor's answer does not depend on.
  Host().ScriptEventSelection({.result = 0, .answer = 0, .eventText = u"event", .patternText = u"pattern"});
  EXPECT_TRUE(Services().SelectEvent(request, answer));
  EXPECT_TRUE(answer.rightKind);
  EXPECT_EQ(answer.eventText, u"event");
  EXPECT_EQ(answer.patternText, u"pattern");
  const auto selection = LastCall<sim::EventSelectionCall>();
  EXPECT_EQ(std::make_pair(selection.protocol, selection.kind),
            std::make_pair(VxString(u"InfiniBand Packet"), 24));

  Host().ScriptEventSelection({.result = 0, .answer = 1, .eventText = u"event", .patternText = u"pattern"});
  EXPECT_TRUE(Services().SelectEvent(request, answer));
  EXPECT_FALSE(answer.rightKind);

  Host().ScriptEventSelection({.hr = E_FAIL, .result = 1, .answer = 0, .eventText = {}, .patternText = {}});
  EXPECT_FALSE(Services().SelectEvent(request, answer));
}

TEST_F(HostServicesTest, WithoutTheThirdInterfaceSelectEventAnswersFalse) {
  Start({.system3 = false});
  EventEditorAnswer answer;
  EXPECT_FALSE(Services().SelectEvent(EventEditorRequest{}, answer));
  EXPECT_TRUE(host_->Calls().empty());
}

TEST(HostServicesWithoutSystemTest, EveryServiceAnswersFalseAndKeepsItsOutValues) {
  TestAddIn addIn(HostInterfaces{});
  VxString text = u"kept";
  int32_t word = 5;
  bool flag = true;
  uint8_t bytes[2] = {};
  std::vector<ModulePod> pods(2);
  EventEditorAnswer answer;
  EXPECT_FALSE(addIn.GetInstanceName(u"d", text));
  EXPECT_FALSE(addIn.RegisterWindow(u"Setup", word));
  QuestionAnswer question = QuestionAnswer::No;
  EXPECT_FALSE(addIn.ShowMessage(MessageSeverity::Error, u"m"));
  EXPECT_FALSE(addIn.AskQuestion(question, 0, u"q"));
  EXPECT_EQ(question, QuestionAnswer::No);
  EXPECT_FALSE(addIn.UpdateProgress(u"p", 1, flag));
  EXPECT_FALSE(addIn.EndProgress(flag));
  EXPECT_FALSE(addIn.GetConfigString(u"n", text));
  EXPECT_FALSE(addIn.GetConfigLong(u"n", word));
  EXPECT_FALSE(addIn.GetSystemValue(u"n", text));
  EXPECT_FALSE(addIn.ModuleQuery(1, u"GetName", text));
  EXPECT_FALSE(addIn.GetModulePods(1, pods));
  EXPECT_TRUE(pods.empty());
  EXPECT_FALSE(addIn.QueryPodState(1, 1, flag));
  EXPECT_FALSE(addIn.I2cRead(1, 16, word, bytes));
  EXPECT_FALSE(addIn.SelectEvent(EventEditorRequest{}, answer));
  EXPECT_EQ(text, u"kept");
  EXPECT_EQ(word, 5);
  EXPECT_TRUE(flag);
  EXPECT_EQ(addIn.InstrumentKind(), 0);
}

TEST(AddInBaseDefaultsTest, ReservedAndDefaultOperations) {
  TestAddIn addIn(HostInterfaces{});
  CvxProbeAddInBase& base = addIn;
  VxString answer = u"old";
  EXPECT_FALSE(base.Query(u"GetAllSetup", answer));
  EXPECT_EQ(answer, u"");
  EXPECT_FALSE(base.SetProperties(u"<Properties/>"));
  EXPECT_FALSE(base.ExecuteCommand(u"FindProbe", u""));
  EXPECT_FALSE(base.Reserved1(1));
  EXPECT_FALSE(base.Reserved2(1));
  EXPECT_TRUE(base.Reserved6(1));
}
