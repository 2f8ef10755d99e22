// The emulated host's system object, driven the way an add-in calls it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <tuple>

#include "platform/Format.h"
#include "sim/host/Bstr.h"
#include "sim/host/EmulatedHost.h"

namespace {

using sim::EmulatedHost;
using sim::HostMethod;

// Makes a request text for a host call. The tests hand the result over and do not free it, except
// with SelectEvent, where the caller keeps its texts and frees them itself.
BSTR In(const char16_t* text) { return SysAllocString(text); }

// A device that records what reaches it and answers as it is told.
class FakeDevice : public sim::I2cDevice {
 public:
  bool SelectChip(int32_t module, int32_t chip) override {
    calls.push_back({"select", module, chip});
    return answer;
  }
  bool ConfigureI2c(int32_t module, int32_t parameter, int32_t value) override {
    // Packs both arguments into the one value field: parameter 24 with value 1 is logged as 2401.
    calls.push_back({"configure", module, parameter * 100 + value});
    return answer;
  }
  bool Write(int32_t module, int32_t address, const uint8_t* bytes, int32_t& count) override {
    calls.push_back({"write", module, address});
    // Copied before the count is cut down, so written holds what the host passed in, even when the
    // device then reports that it took fewer bytes.
    written.assign(bytes, bytes + count);
    count = std::min(count, accept);
    return answer;
  }
  bool Read(int32_t module, int32_t address, uint8_t* buffer, int32_t& count) override {
    calls.push_back({"read", module, address});
    // Fills the whole requested length with A0, A1, A2 and so on, and only then lowers the count.
    // A short read therefore leaves more bytes in the buffer than it reports.
    for (int32_t i = 0; i < count; ++i) buffer[i] = static_cast<uint8_t>(0xA0 + i);
    count = std::min(count, accept);
    return answer;
  }

  struct Call {
    std::string what;
    int32_t module;
    // The chip for "select", the packed parameter and value for "configure", and the address for
    // "write" and "read".
    int32_t value;
  };
  std::vector<Call> calls;
  std::vector<uint8_t> written;
  // Returned by each of the four methods. The host turns true into result flag 1 and false into
  // flag 0.
  bool answer = true;
  // Upper limit on the byte count the device reports back. The default is above any transfer made
  // here, so counts pass unchanged until a test lowers it.
  int32_t accept = 1000;
};

// Sets up a host with two modules and one system object, and calls that object as an add-in would.
// Module 11 has pods 101 to 104 and module 12 has pods 201 and 202; many tests rely on these
// handles, and on 99 being no module at all.
class SystemObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.AddModule(11, u"Module W", sim::MakePods(4, 101)));
    ASSERT_TRUE(host.AddModule(12, u"Module X", sim::MakePods(2, 201)));
    // The new object comes with one reference, which belongs to the fixture and is given back in
    // TearDown. The name is the instance under which its calls and settings are kept.
    system = host.NewSystemObject(u"Probe A");
  }
  void TearDown() override { system->Release(); }

  // Returns the object as its main interface, so calls go through the interface type an add-in
  // holds and not the concrete class.
  IvxProbeSystem* Sys() { return system; }

  // Calls GetSystemValue-like methods and returns {flag, text, text was null}.
  struct TextAnswer {
    int32_t flag;
    VxString text;
    // Kept apart from the text because a null string and an empty one both read back as empty
    // text, yet the tests must tell them apart.
    bool null;
  };
  template <class Call>
  TextAnswer OutText(Call call) {
    // Starts at a value the host does not answer with, so a flag left unwritten shows up in the
    // caller's check.
    int32_t flag = -1;
    BSTR text = reinterpret_cast<BSTR>(&flag);  // garbage the host must overwrite
    EXPECT_EQ(call(&flag, &text), S_OK);
    TextAnswer answer{flag, sim::BstrText(text), text == nullptr};
    SysFreeString(text);
    return answer;
  }

  EmulatedHost host;
  sim::ProbeSystemObject* system = nullptr;
};

TEST_F(SystemObjectTest, IdentityIsTheFirstInterfaceAndOptionalOnesFollowTheConfiguration) {
  for (bool offer : {true, false}) {
    // The two optional interfaces are switched in opposition, so each round has exactly one of
    // them on offer and the reference counts below are the same in both rounds.
    host.OfferSystem2(offer);
    host.OfferSystem3(!offer);
    sim::ProbeSystemObject* object = host.NewSystemObject(u"other");
    void* unknown = nullptr;
    void* second = nullptr;
    void* third = nullptr;
    ASSERT_EQ(object->QueryInterface(IID_IUnknown, &unknown), S_OK);
    // COM tells objects apart by their IUnknown pointer, so it must be one fixed address. Here it
    // is that of the first interface, and asking through the third one has to lead back to it.
    EXPECT_EQ(unknown, static_cast<IvxProbeSystem*>(object));
    EXPECT_EQ(object->QueryInterface(IID_IvxProbeSystem2, &second), offer ? S_OK : E_NOINTERFACE);
    EXPECT_EQ(object->QueryInterface(IID_IvxProbeSystem3, &third), offer ? E_NOINTERFACE : S_OK);
    void* thirdsUnknown = nullptr;
    if (third) {
      ASSERT_EQ(static_cast<IvxProbeSystem3*>(third)->QueryInterface(IID_IUnknown, &thirdsUnknown), S_OK);
      EXPECT_EQ(thirdsUnknown, unknown);
      // Gives back the extra reference from the query just above; otherwise the count checked
      // below would be 4 in the round that offers the third interface.
      static_cast<IUnknown*>(thirdsUnknown)->Release();
    }
    EXPECT_EQ(object->References(), 3);  // ours, IUnknown and the optional one
    static_cast<IUnknown*>(unknown)->Release();
    if (second) static_cast<IvxProbeSystem2*>(second)->Release();
    if (third) static_cast<IvxProbeSystem3*>(third)->Release();
    EXPECT_EQ(object->References(), 1);
    EXPECT_EQ(object->Release(), 0u);
  }
}

TEST_F(SystemObjectTest, UnknownInterfacesAreRefusedWithNull) {
  // Starts as a non-null pointer, so finding null afterwards proves that the refusal cleared it.
  void* out = this;
  EXPECT_EQ(system->QueryInterface(IID_IClassFactory, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(system->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
  // Still the fixture's own reference: neither the refused query nor the one without an out
  // pointer added any.
  EXPECT_EQ(system->References(), 1);
}

TEST_F(SystemObjectTest, InstanceNameIsNullUntilTheHostHasOne) {
  for (std::optional<VxString> configured :
       {std::optional<VxString>(), std::optional<VxString>(u"Probe 7")}) {
    host.SetInstanceName(configured);
    const TextAnswer answer = OutText(
        [&](int32_t* flag, BSTR* name) { return Sys()->GetInstanceName(flag, In(u"V7108A/B"), name); });
    // The flag is 1 in both rounds. That the host has no name is told by the null string, not by a
    // failed call.
    EXPECT_EQ(answer.flag, 1);
    EXPECT_EQ(answer.null, !configured);
    EXPECT_EQ(answer.text, configured.value_or(u""));
  }
  const auto requests = host.Record().Of<sim::InstanceNameRequest>();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].defaultName, u"V7108A/B");
}

TEST_F(SystemObjectTest, WindowsGetNewHandlesKeptPerTitle) {
  int32_t flag = 0;
  int32_t setup = 0;
  int32_t mux = 0;
  ASSERT_EQ(Sys()->RegisterWindow(&flag, In(u"Setup"), &setup), S_OK);
  ASSERT_EQ(Sys()->RegisterWindow(&flag, In(u"MUX"), &mux), S_OK);
  EXPECT_EQ(flag, 1);
  EXPECT_NE(setup, 0);
  EXPECT_NE(setup, mux);
  EXPECT_EQ(system->WindowHandle(u"Setup"), setup);
  EXPECT_EQ(system->WindowHandle(u"MUX"), mux);
  // A title that was not registered gives 0, which is why a real handle must not be 0.
  EXPECT_EQ(system->WindowHandle(u"Events"), 0);
}

TEST_F(SystemObjectTest, MessagesAreRecordedWithSeverityAndInstance) {
  int32_t flag = 0;
  ASSERT_EQ(Sys()->ShowMessage(&flag, 2, 0, In(u"Switching\r\n")), S_OK);
  EXPECT_EQ(flag, 1);
  // The same call is seen in two ways: as a general entry with its instance and method, and as a
  // message with its severity and text. The line end in the text is kept as sent.
  const auto& entries = host.Record().Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].instance, u"Probe A");
  EXPECT_EQ(entries[0].method, HostMethod::ShowMessage);
  const auto messages = host.Record().Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].severity, 2);
  EXPECT_EQ(messages[0].text, u"Switching\r\n");
}

TEST_F(SystemObjectTest, QuestionsTakeScriptedAnswersThenTheListenerThenTheDefault) {
  struct Listener : sim::HostListener {
    std::optional<int32_t> AnswerQuestion(const VxString&, int32_t) override { return answer; }
    std::optional<int32_t> answer;
  } listener;
  host.SetListener(&listener);
  // Round by round: the script gives 1 and then 2 while the listener has nothing to say, the
  // listener gives 1 in the third round, and with both silent the fourth falls back to the default
  // of 2.
  host.ScriptAnswers({1, 2});
  host.SetDefaultAnswer(2);

  std::vector<int32_t> answers;
  for (std::optional<int32_t> fromListener : {std::optional<int32_t>(), std::optional<int32_t>(),
                                              std::optional<int32_t>(1), std::optional<int32_t>()}) {
    listener.answer = fromListener;
    int32_t flag = 0;
    // This word goes both ways. The value on entry is recorded as the question's preset, and the
    // host then writes the answer over it.
    int32_t answer = 2;
    ASSERT_EQ(Sys()->AskQuestion(&flag, &answer, In(u"Do you want to start the update?"), 0), S_OK);
    EXPECT_EQ(flag, 1);
    answers.push_back(answer);
  }
  EXPECT_EQ(answers, (std::vector<int32_t>{1, 2, 1, 2}));
  const auto questions = host.Record().Of<sim::Question>();
  ASSERT_EQ(questions.size(), 4u);
  EXPECT_EQ(questions[0].preset, 2);
  EXPECT_EQ(questions[0].text, u"Do you want to start the update?");
  // The listener is a local while the host lives in the fixture, so it must be detached before
  // this function returns.
  host.SetListener(nullptr);
}

TEST_F(SystemObjectTest, ProgressCancelWordsFollowTheHostOrTheListener) {
  struct Listener : sim::HostListener {
    bool ProgressCancelled() override { return cancelled; }
    bool cancelled = false;
  } listener;
  host.SetListener(&listener);
  // (host setting, the person cancelled in the listener's dialog)
  for (const auto& [setting, cancelled] :
       {std::pair{false, false}, std::pair{true, false}, std::pair{false, true}}) {
    host.SetCancelProgress(setting);
    listener.cancelled = cancelled;
    // Either source is enough to cancel, and the word must be written in both cases: it starts at
    // -1, so an untouched word would match neither 0 nor 1.
    const int32_t expected = setting || cancelled ? 1 : 0;
    int32_t flag = 0;
    int32_t word = -1;
    ASSERT_EQ(Sys()->BeginProgress(&flag, 1, In(u"Erasing FPGA bits ..."), 0, 240), S_OK);
    ASSERT_EQ(Sys()->UpdateProgress(&flag, &word, In(u"Erasing FPGA bits ..."), 5), S_OK);
    EXPECT_EQ(word, expected);
    word = -1;
    ASSERT_EQ(Sys()->EndProgress(&flag, &word), S_OK);
    EXPECT_EQ(word, expected);
  }
  host.SetListener(nullptr);
  const auto steps = host.Record().Of<sim::ProgressStep>();
  // Three rounds of begin, update and end make nine steps, so the first round is at indexes 0 to
  // 2.
  ASSERT_EQ(steps.size(), 9u);
  EXPECT_EQ(steps[0].method, HostMethod::BeginProgress);
  EXPECT_EQ(steps[0].maximum, 240);
  EXPECT_EQ(steps[1].position, 5);
  EXPECT_EQ(steps[2].method, HostMethod::EndProgress);
}

TEST_F(SystemObjectTest, ConfigurationIsKeptPerInstanceAndByKind) {
  int32_t flag = 0;
  ASSERT_EQ(Sys()->SetConfigLong(&flag, In(u"ConfigVersion"), 1), S_OK);
  ASSERT_EQ(Sys()->SetConfigString(&flag, In(u"V7108A-B"), In(u"<Properties>\r\n</Properties>\r\n")), S_OK);
  EXPECT_EQ(flag, 1);

  int32_t value = 77;
  ASSERT_EQ(Sys()->GetConfigLong(&flag, In(u"ConfigVersion"), &value), S_OK);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(value, 1);
  value = 77;
  // Reads the number stored by SetConfigLong above: the handle getter and the long getter share
  // one kind of value.
  ASSERT_EQ(Sys()->GetConfigHandle(&flag, In(u"ConfigVersion"), &value), S_OK);
  EXPECT_EQ(value, 1);

  // A missing name, a name of the other kind and a name in another instance answer flag 0
  // and leave the in/out word alone.
  sim::ProbeSystemObject* other = host.NewSystemObject(u"Probe B");
  // The three misses in turn: names are case-sensitive, a string is not found as a number, and
  // another instance does not see this one's values.
  for (auto [object, name] : {std::pair<IvxProbeSystem*, const char16_t*>{Sys(), u"configversion"},
                              {Sys(), u"V7108A-B"},
                              {other, u"ConfigVersion"}}) {
    value = 77;
    ASSERT_EQ(object->GetConfigLong(&flag, In(name), &value), S_OK);
    EXPECT_EQ(flag, 0) << TextToUtf8(name);
    EXPECT_EQ(value, 77);
  }
  const TextAnswer missing =
      OutText([&](int32_t* f, BSTR* text) { return other->GetConfigString(f, In(u"V7108A-B"), text); });
  EXPECT_EQ(missing.flag, 0);
  EXPECT_TRUE(missing.null);
  const TextAnswer stored =
      OutText([&](int32_t* f, BSTR* text) { return Sys()->GetConfigString(f, In(u"V7108A-B"), text); });
  EXPECT_EQ(stored.flag, 1);
  EXPECT_EQ(stored.text, u"<Properties>\r\n</Properties>\r\n");
  other->Release();

  ASSERT_NE(host.Configuration().FindLong(u"Probe A", u"ConfigVersion"), nullptr);
  // Looking up names for Probe B must not create a section for it as a side effect.
  EXPECT_EQ(host.Configuration().Section(u"Probe B"), nullptr);
}

TEST_F(SystemObjectTest, SystemValuesAndCommands) {
  const TextAnswer type =
      OutText([&](int32_t* f, BSTR* t) { return Sys()->GetSystemValue(f, In(u"InstrumentType"), t); });
  EXPECT_EQ(type.flag, 1);
  EXPECT_EQ(type.text, u"LogicAnalyzer");
  // A value set on the host replaces the built-in one for later calls, without a new system
  // object.
  host.SetSystemValue(u"InstrumentType", u"MSO");
  EXPECT_EQ(
      OutText([&](int32_t* f, BSTR* t) { return Sys()->GetSystemValue(f, In(u"InstrumentType"), t); }).text,
      u"MSO");
  const TextAnswer unknown =
      OutText([&](int32_t* f, BSTR* t) { return Sys()->GetSystemValue(f, In(u"NoSuchValue"), t); });
  EXPECT_EQ(unknown.flag, 0);
  EXPECT_TRUE(unknown.null);

  int32_t flag = -1;
  ASSERT_EQ(Sys()->RunSystemCommand(&flag, In(u"DisplayHelp"), In(u"C:\\help.chm::/setup.htm")), S_OK);
  EXPECT_EQ(flag, 1);
  ASSERT_EQ(Sys()->RunSystemCommand(&flag, In(u"Reboot"), In(u"")), S_OK);
  EXPECT_EQ(flag, 0);
  const auto commands = host.Record().Of<sim::SystemCommand>();
  // Both commands are recorded, including Reboot, which was answered with flag 0.
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].argument, u"C:\\help.chm::/setup.htm");
}

TEST_F(SystemObjectTest, PodListIsATaskMemoryArrayWithTexts) {
  int32_t flag = 0;
  int32_t count = -1;
  PodRecord* pods = nullptr;
  ASSERT_EQ(Sys()->GetModulePods(&flag, 11, &count, &pods), S_OK);
  EXPECT_EQ(flag, 1);
  ASSERT_EQ(count, 4);
  ASSERT_NE(pods, nullptr);
  for (int32_t i = 0; i < count; ++i) {
    // The second word of a record is the pod's handle, which counts up from the 101 given to
    // MakePods in SetUp. The texts count from 1, so the first record is handle 101 with "Pod 1".
    EXPECT_EQ(pods[i].words[1], 101 + i);
    EXPECT_EQ(pods[i].flag, 1);
    EXPECT_EQ(sim::BstrText(pods[i].text), FormatText(u"Pod %d", i + 1));
    // The caller owns each text as well as the array. The texts have to go first, because their
    // pointers lie in the memory that is freed after the loop.
    SysFreeString(pods[i].text);
  }
  CoTaskMemFree(pods);

  count = -1;
  // A non-null start value shows that the host itself writes null when it does not know the
  // module.
  pods = reinterpret_cast<PodRecord*>(this);
  ASSERT_EQ(Sys()->GetModulePods(&flag, 99, &count, &pods), S_OK);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(pods, nullptr);
}

TEST_F(SystemObjectTest, PodServicesActOnTheNamedPodOnly) {
  int32_t flag = 0;
  ASSERT_EQ(Sys()->AttachPod(&flag, 11, 102), S_OK);
  EXPECT_EQ(flag, 1);
  EXPECT_TRUE(host.Module(11)->FindPod(102)->attached);
  EXPECT_FALSE(host.Module(11)->FindPod(101)->attached);
  ASSERT_EQ(Sys()->DetachPod(&flag, 11, 102), S_OK);
  EXPECT_FALSE(host.Module(11)->FindPod(102)->attached);

  ASSERT_EQ(Sys()->SetPodLabels(&flag, 12, 201, In(u"V7108A/B"), In(u"Pod 9"), In(u"Product"), In(u"")),
            S_OK);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(host.Module(12)->FindPod(201)->labels[1], u"Pod 9");

  // Changes the host's own pod behind the interface, so the query below must report the current
  // state and not one fixed at creation.
  host.Module(11)->FindPod(103)->state = 0;
  int32_t word = -1;
  ASSERT_EQ(Sys()->QueryPodState(&flag, 11, 103, &word), S_OK);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(word, 0);

  // A pod of another module, and a module the host does not have.
  for (auto [module, pod] : {std::pair{11, 201}, std::pair{99, 101}}) {
    ASSERT_EQ(Sys()->AttachPod(&flag, module, pod), S_OK);
    EXPECT_EQ(flag, 0);
    ASSERT_EQ(Sys()->SetPodLabels(&flag, module, pod, In(u"a"), In(u"b"), In(u"c"), In(u"d")), S_OK);
    EXPECT_EQ(flag, 0);
    ASSERT_EQ(Sys()->QueryPodState(&flag, module, pod, &word), S_OK);
    EXPECT_EQ(flag, 0);
  }
  // One accepted call and the two from the loop: label requests are recorded even when the pod is
  // not found.
  EXPECT_EQ(host.Record().Of<sim::PodLabels>().size(), 3u);
}

TEST_F(SystemObjectTest, ModuleCommandsQueriesAndSetups) {
  struct Case {
    int32_t module;
    const char16_t* name;
    const char16_t* argument;
    int32_t flag;
  };
  // The valid delay for module 11 comes first and the bad calls follow, so a final 335 shows that
  // none of them changed it. "33x" must not be read as 33, and "setprobedelay" must not match in
  // spite of its valid argument.
  constexpr Case kCases[] = {
      {11, u"SetProbeDelay", u"335", 1}, {12, u"SetProbeDelay", u"-4", 1}, {11, u"SetProbeDelay", u"33x", 0},
      {11, u"SetProbeDelay", u"", 0},    {11, u"setprobedelay", u"1", 0},  {11, u"Calibrate", u"", 0},
      {99, u"SetProbeDelay", u"0", 0},
  };
  for (const Case& c : kCases) {
    int32_t flag = -1;
    ASSERT_EQ(Sys()->ModuleCommand(&flag, c.module, In(c.name), In(c.argument)), S_OK);
    EXPECT_EQ(flag, c.flag) << TextToUtf8(c.name) << " " << TextToUtf8(c.argument);
  }
  EXPECT_EQ(host.Module(11)->probeDelay, 335);
  EXPECT_EQ(host.Module(12)->probeDelay, -4);
  EXPECT_EQ(host.Record().Of<sim::ModuleCommandCall>().size(), std::size(kCases));

  EXPECT_EQ(OutText([&](int32_t* f, BSTR* t) { return Sys()->ModuleQuery(f, 12, In(u"GetName"), t); }).text,
            u"Module X");
  const TextAnswer unknown =
      OutText([&](int32_t* f, BSTR* t) { return Sys()->ModuleQuery(f, 12, In(u"GetSlot"), t); });
  EXPECT_EQ(unknown.flag, 0);
  EXPECT_TRUE(unknown.null);

  int32_t flag = 0;
  ASSERT_EQ(Sys()->ApplyModuleSetup(&flag, 12, In(u"<Labels/>")), S_OK);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(host.Module(12)->labelSymbols, u"<Labels/>");
  ASSERT_EQ(Sys()->ApplyModuleSetup(&flag, 99, In(u"<Labels/>")), S_OK);
  EXPECT_EQ(flag, 0);
}

// The fixture already holds modules 11 and 12. Handles 0 and 11 are refused, 13 and 14 fill the
// four places, 15 finds none left, and removing 13 brings the count to three.
TEST_F(SystemObjectTest, ModulesAreLimitedToFourWithDistinctNonZeroHandles) {
  EXPECT_FALSE(host.AddModule(0, u"none", {}));
  EXPECT_FALSE(host.AddModule(11, u"again", {}));
  EXPECT_TRUE(host.AddModule(13, u"Module Y", {}));
  EXPECT_TRUE(host.AddModule(14, u"Module Z", {}));
  EXPECT_FALSE(host.AddModule(15, u"fifth", {}));
  EXPECT_TRUE(host.RemoveModule(13));
  EXPECT_FALSE(host.RemoveModule(13));
  EXPECT_EQ(host.Modules().size(), 3u);

  // A module without pods still lists an (empty) array.
  int32_t flag = 0;
  int32_t count = -1;
  PodRecord* pods = nullptr;
  ASSERT_EQ(Sys()->GetModulePods(&flag, 14, &count, &pods), S_OK);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(count, 0);
  // A known module without pods differs from an unknown one, which gives flag 0 and a null array.
  // The empty array is still the caller's to free.
  EXPECT_NE(pods, nullptr);
  CoTaskMemFree(pods);
}

TEST_F(SystemObjectTest, I2cTransfersFailWithoutADevice) {
  int32_t flag = -1;
  uint8_t bytes[4] = {1, 2, 3, 4};
  int32_t count = 4;
  // Without a device the call itself succeeds and the flag carries the failure. An add-in that
  // looked just at the HRESULT would miss it.
  EXPECT_EQ(Sys()->SelectChip(&flag, 11, -1), S_OK);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(Sys()->ConfigureI2c(&flag, 11, 24, 1), S_OK);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(Sys()->I2cWrite(&flag, 11, 16, &count, bytes), S_OK);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(count, 0);
  count = 4;
  EXPECT_EQ(Sys()->I2cRead(&flag, 11, 16, &count, bytes), S_OK);
  EXPECT_EQ(flag, 0);
  // The host sets the count to 0 on failure, so a caller cannot take its own request size for
  // bytes received. The buffer keeps its old content.
  EXPECT_EQ(count, 0);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(host.Record().I2c().failures, 4);
}

TEST_F(SystemObjectTest, I2cTransfersReachThePluggedDeviceWithTheModule) {
  FakeDevice device;
  host.PlugDevice(&device);
  // Switched on before the first transfer, so that the six calls of this test can be read back one
  // by one at the end.
  host.Record().SetRecordI2cTransfers(true);
  int32_t flag = -1;
  EXPECT_EQ(Sys()->SelectChip(&flag, 12, 3), S_OK);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(Sys()->ConfigureI2c(&flag, 12, 24, 1), S_OK);
  EXPECT_EQ(flag, 1);

  uint8_t out[3] = {0x14, 0x00, 0x7F};
  int32_t count = 3;
  EXPECT_EQ(Sys()->I2cWrite(&flag, 12, 16, &count, out), S_OK);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(device.written, (std::vector<uint8_t>{0x14, 0x00, 0x7F}));

  device.accept = 2;  // a short read: the count handed back is the device's
  uint8_t in[4] = {};
  count = 4;
  EXPECT_EQ(Sys()->I2cRead(&flag, 12, 16, &count, in), S_OK);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(in[1], 0xA1);

  // A module the host does not have never reaches the device.
  count = 1;
  EXPECT_EQ(Sys()->I2cWrite(&flag, 99, 16, &count, out), S_OK);
  EXPECT_EQ(flag, 0);
  // Select, configure, write and read for module 12. The write for module 99 was stopped by the
  // host before it got to the device.
  ASSERT_EQ(device.calls.size(), 4u);
  for (const FakeDevice::Call& call : device.calls) EXPECT_EQ(call.module, 12);
  EXPECT_EQ(device.calls[1].value, 2401);

  device.answer = false;
  count = 2;
  EXPECT_EQ(Sys()->I2cRead(&flag, 12, 16, &count, in), S_OK);
  EXPECT_EQ(flag, 0);
  // The fake device reports two bytes along with its failure, so this 0 is the host's doing: a
  // failed transfer hands back no bytes.
  EXPECT_EQ(count, 0);

  const sim::I2cCounters& counters = host.Record().I2c();
  // The write for module 99 and the failed read count as attempts and are the two failures. The
  // byte totals hold just what succeeded: three written and the two of the short read.
  EXPECT_EQ(counters.writes, 2);
  EXPECT_EQ(counters.reads, 2);
  EXPECT_EQ(counters.bytesWritten, 3);
  EXPECT_EQ(counters.bytesRead, 2);
  EXPECT_EQ(counters.failures, 2);
  const auto transfers = host.Record().Of<sim::I2cTransfer>();
  ASSERT_EQ(transfers.size(), 6u);
  // Index 3 is the short read. It keeps the two bytes the device reported, although the device
  // filled four in the buffer.
  EXPECT_EQ(transfers[3].bytes, (std::vector<uint8_t>{0xA0, 0xA1}));
  host.PlugDevice(nullptr);
}

TEST_F(SystemObjectTest, BadTransferArgumentsAreViolationsNotCrashes) {
  FakeDevice device;
  host.PlugDevice(&device);
  int32_t flag = -1;
  // A negative count, a null buffer and a null count are each turned down with a failing HRESULT
  // before the device is asked, and each leaves one violation in the record.
  int32_t count = -1;
  uint8_t byte = 0;
  EXPECT_NE(Sys()->I2cWrite(&flag, 11, 16, &count, &byte), S_OK);
  count = 2;
  EXPECT_NE(Sys()->I2cRead(&flag, 11, 16, &count, nullptr), S_OK);
  EXPECT_NE(Sys()->I2cRead(&flag, 11, 16, nullptr, &byte), S_OK);
  EXPECT_EQ(flag, 0);
  EXPECT_TRUE(device.calls.empty());
  EXPECT_EQ(host.Record().Violations().size(), 3u);
  host.PlugDevice(nullptr);
}

TEST_F(SystemObjectTest, NullPointersAndPlaceholderSlotsAreRecordedViolations) {
  EXPECT_EQ(Sys()->ShowMessage(nullptr, 1, 0, In(u"lost")), E_POINTER);
  int32_t flag = -1;
  EXPECT_EQ(Sys()->GetSystemValue(&flag, In(u"InstrumentType"), nullptr), E_POINTER);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(Sys()->GetConfigLong(&flag, In(u"ConfigVersion"), nullptr), E_POINTER);
  EXPECT_EQ(Sys()->Unused9(), E_FAIL);
  EXPECT_EQ(Sys()->Unused63(), E_FAIL);
  const auto violations = host.Record().Violations();
  // Three null pointers and two placeholder slots, in call order, so index 3 is the call of
  // Unused9.
  ASSERT_EQ(violations.size(), 5u);
  EXPECT_EQ(violations[0].what, u"ShowMessage: null result");
  EXPECT_EQ(violations[3].what, u"IvxProbeSystem position 9 called; the add-in never calls it");
  // With nowhere to put its result, the call is dropped as a whole, and its text does not count as
  // shown.
  EXPECT_TRUE(host.Record().Messages().empty());
}

TEST_F(SystemObjectTest, RefusedMethodsAnswerFlagZeroAndChangeNothing) {
  for (sim::Refusal how : {sim::Refusal::Flag, sim::Refusal::Error}) {
    host.RefuseAll(how);
    // The two kinds of refusal differ in the HRESULT alone. Both set the flag to 0 and leave the
    // in/out words as they were, which the 5 and the 2 below show.
    const HRESULT expected = how == sim::Refusal::Error ? E_FAIL : S_OK;
    int32_t flag = -1;
    EXPECT_EQ(Sys()->SetConfigLong(&flag, In(u"ConfigVersion"), 1), expected);
    EXPECT_EQ(flag, 0);
    int32_t handle = 5;
    EXPECT_EQ(Sys()->RegisterWindow(&flag, In(u"Setup"), &handle), expected);
    EXPECT_EQ(handle, 5);
    int32_t answer = 2;
    EXPECT_EQ(Sys()->AskQuestion(&flag, &answer, In(u"?"), 0), expected);
    EXPECT_EQ(answer, 2);
    EXPECT_EQ(Sys()->AttachPod(&flag, 11, 101), expected);
    EXPECT_FALSE(host.Module(11)->FindPod(101)->attached);
  }
  // Neither refused SetConfigLong got as far as creating the instance's section.
  EXPECT_EQ(host.Configuration().Section(u"Probe A"), nullptr);
  for (const sim::RecordEntry& entry : host.Record().Entries()) EXPECT_TRUE(entry.refused);

  host.AcceptAll();
  // Refuses one method after the general refusal is lifted; its neighbour SetConfigLong must then
  // work again.
  host.Refuse(HostMethod::SetConfigString);
  int32_t flag = -1;
  EXPECT_EQ(Sys()->SetConfigLong(&flag, In(u"ConfigVersion"), 1), S_OK);
  EXPECT_EQ(flag, 1);
}

TEST_F(SystemObjectTest, AnOddResultFlagReplacesTheCallsOwnAndKeepsItsOutValues) {
  for (int32_t odd : {0, 2}) {
    // The override replaces the flag in both directions. A call that found its value reports 0,
    // and one that found nothing reports 2, while the handle, text or null string stays what the
    // call produced.
    host.Answers().resultFlag = odd;
    int32_t flag = -1;
    int32_t handle = 0;
    EXPECT_EQ(Sys()->RegisterWindow(&flag, In(u"Setup"), &handle), S_OK);
    EXPECT_EQ(flag, odd);
    EXPECT_NE(handle, 0);
    const TextAnswer found = OutText(
        [&](int32_t* f, BSTR* text) { return Sys()->GetSystemValue(f, In(u"InstrumentType"), text); });
    EXPECT_EQ(std::make_pair(found.flag, found.text), std::make_pair(odd, VxString(u"LogicAnalyzer")));
    const TextAnswer missing =
        OutText([&](int32_t* f, BSTR* text) { return Sys()->GetSystemValue(f, In(u"Nothing"), text); });
    EXPECT_EQ(std::make_pair(missing.flag, missing.null), std::make_pair(odd, true));
  }
  // A refusal and a contract violation still answer 0.
  host.Refuse(HostMethod::SetConfigLong);
  int32_t flag = -1;
  EXPECT_EQ(Sys()->SetConfigLong(&flag, In(u"ConfigVersion"), 1), S_OK);
  // The override is still 2 from the loop's last round, so a 0 here comes from the refusal and not
  // from the setting.
  EXPECT_EQ(flag, 0);
  flag = -1;
  EXPECT_EQ(Sys()->RegisterWindow(&flag, In(u"Setup"), nullptr), E_POINTER);
  EXPECT_EQ(flag, 0);
}

TEST_F(SystemObjectTest, OddCancelWordsAndANullPodArrayAreAnsweredAsSet) {
  host.Answers().cancelWord = 2;
  int32_t flag = 0;
  int32_t cancel = -1;
  EXPECT_EQ(Sys()->UpdateProgress(&flag, &cancel, In(u"Erasing"), 1), S_OK);
  EXPECT_EQ(cancel, 2);
  cancel = -1;
  EXPECT_EQ(Sys()->EndProgress(&flag, &cancel), S_OK);
  EXPECT_EQ(cancel, 2);

  host.Answers().nullPodArray = true;
  int32_t count = -1;
  PodRecord* pods = reinterpret_cast<PodRecord*>(this);
  ASSERT_EQ(Sys()->GetModulePods(&flag, 11, &count, &pods), S_OK);
  // A deliberately inconsistent answer: success and a count of 4 with no array behind it. It lets
  // an add-in be tested on checking the pointer before it reads the records.
  EXPECT_EQ(std::make_tuple(flag, count, pods), std::make_tuple(1, 4, nullptr));
}

TEST_F(SystemObjectTest, AnObjectWithoutTheMainInterfaceOffersOnlyTheOthersAndTellsOfEachQuery) {
  struct Queries : sim::HostListener {
    void OnQueryInterface(const GUID& iid) override { asked.push_back(iid); }
    std::vector<GUID> asked;
  } queries;
  host.SetListener(&queries);
  host.Answers().offerSystem = false;
  sim::ProbeSystemObject* object = host.NewSystemObject(u"other");
  host.Answers().offerSystem = true;  // fixed when the object was made
  void* out = this;
  // IUnknown is refused too, since the object's identity is its main interface and that one is not
  // on offer.
  EXPECT_EQ(object->QueryInterface(IID_IUnknown, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(object->QueryInterface(IID_IvxProbeSystem, &out), E_NOINTERFACE);
  ASSERT_EQ(object->QueryInterface(IID_IvxProbeSystem3, &out), S_OK);
  EXPECT_EQ(out, static_cast<IvxProbeSystem3*>(object));
  static_cast<IvxProbeSystem3*>(out)->Release();
  // The listener hears of the two refused queries as well as the granted one, in the order they
  // were made.
  EXPECT_EQ(queries.asked, (std::vector<GUID>{IID_IUnknown, IID_IvxProbeSystem, IID_IvxProbeSystem3}));
  EXPECT_EQ(object->Release(), 0u);
  host.SetListener(nullptr);
}

TEST_F(SystemObjectTest, SelectEventLeavesTheRequestTextsToTheCaller) {
  // The first values are the HRESULT, the result flag and the answer, followed by the two texts to
  // hand out. The script covers one call, so the second call below finds it used up.
  host.ScriptEventSelection({S_OK, 1, 0, u"<Event Name='TS1'/>", u"<Pattern/>"});
  BSTR request[4] = {In(u"InfiniBand Packet"), In(u""), In(u"<Event/>"), In(u"state")};
  IvxProbeSystem3* third = system;
  int32_t flag = -1;
  int32_t answer = -1;
  BSTR eventText = nullptr;
  BSTR patternText = nullptr;
  ASSERT_EQ(third->SelectEvent(&flag, request[0], request[1], request[2], request[3], 24, &answer, &eventText,
                               &patternText),
            S_OK);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(sim::TakeBstr(eventText), u"<Event Name='TS1'/>");
  EXPECT_EQ(sim::TakeBstr(patternText), u"<Pattern/>");

  // With nothing scripted the user cancels.
  EXPECT_EQ(third->SelectEvent(&flag, request[0], request[1], request[2], request[3], 24, &answer, &eventText,
                               &patternText),
            E_FAIL);
  EXPECT_EQ(eventText, nullptr);
  EXPECT_EQ(patternText, nullptr);
  for (BSTR text : request) SysFreeString(text);  // a double free here would mean the host freed them

  const auto calls = host.Record().Of<sim::EventSelectionCall>();
  // The cancelled selection is recorded like the answered one.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].protocol, u"InfiniBand Packet");
  EXPECT_EQ(calls[0].editorState, u"state");
  EXPECT_EQ(calls[0].kind, 24);
}

// One call of each host method with sound arguments, the texts it hands out freed.
struct MethodCall {
  HostMethod method;
  // Returns the host's HRESULT and writes the result flag through the pointer. Out values stay
  // inside the function, so a caller has nothing to free.
  std::function<HRESULT(sim::ProbeSystemObject&, int32_t*)> call;
};

// Called with the call's answer already taken, so that the texts are those it handed out.
HRESULT FreeingOut(HRESULT hr, std::initializer_list<BSTR> texts) {
  for (BSTR text : texts) SysFreeString(text);
  return hr;
}

// One row for each host method, built on first use and then shared. Rows that need a module or pod
// use 11 and 101, so the object passed in must belong to a host set up like the fixture's. A new
// host method needs a row here.
const std::vector<MethodCall>& EveryMethodCall() {
  static const std::vector<MethodCall> calls = {
      {HostMethod::GetInstanceName,
       [](sim::ProbeSystemObject& s, int32_t* f) {
         BSTR name = nullptr;
         const HRESULT hr = s.GetInstanceName(f, In(u"d"), &name);
         return FreeingOut(hr, {name});
       }},
      {HostMethod::RegisterWindow,
       [](sim::ProbeSystemObject& s, int32_t* f) {
         int32_t handle = 0;
         return s.RegisterWindow(f, In(u"Setup"), &handle);
       }},
      {HostMethod::ShowMessage,
       [](sim::ProbeSystemObject& s, int32_t* f) { return s.ShowMessage(f, 3, 0, In(u"m")); }},
      {HostMethod::AskQuestion,
       [](sim::ProbeSystemObject& s, int32_t* f) {
         int32_t answer = 2;
         return s.AskQuestion(f, &answer, In(u"q"), 0);
       }},
      {HostMethod::BeginProgress,
       [](sim::ProbeSystemObject& s, int32_t* f) { return s.BeginProgress(f, 0, In(u"p"), 0, 10); }},
      {HostMethod::UpdateProgress,
       [](sim::ProbeSystemObject& s, int32_t* f) {
         int32_t cancel = 0;
         return s.UpdateProgress(f, &cancel, In(u"p"), 5);
       }},
      {HostMethod::EndProgress,
       [](sim::ProbeSystemObject& s, int32_t* f) {
         int32_t cancel = 0;
         return s.EndProgress(f, &cancel);
       }},
      {HostMethod::SetConfigString,
       [](sim::ProbeSystemObject& s, int32_t* f) { return s.SetConfigString(f, In(u"n"), In(u"t")); }},
      {HostMethod::SetConfigLong,
       [](sim::ProbeSystemObject& s, int32_t* f) { return s.SetConfigLong(f, In(u"n"), 1); }},
      {HostMethod::GetConfigString,
       [](sim::ProbeSystemObject& s, int32_t* f) {
         BSTR text = nullptr;
         const HRESULT hr = s.GetConfigString(f, In(u"n"), &text);
         return FreeingOut(hr, {text});
       }},
      {HostMethod::GetConfigLong,
       [](sim::ProbeSystemObject& s, int32_t* f) {
         int32_t value = 0;
         return s.GetConfigLong(f, In(u"n"), &value);
       }},
      {HostMethod::GetConfigHandle,
       [](sim::ProbeSystemObject& s, int32_t* f) {
         int32_t value = 0;
         return s.GetConfigHandle(f, In(u"n"), &value);
       }},
      {HostMethod::RunSystemCommand,
       [](sim::ProbeSystemObject& s, int32_t* f) {
         return s.RunSystemCommand(f, In(u"DisplayHelp"), In(u"a"));
       }},
      {HostMethod::GetSystemValue,
       [](sim::ProbeSystemObject& s, int32_t* f) {
         BSTR text = nullptr;
         const HRESULT hr = s.GetSystemValue(f, In(u"InstrumentType"), &text);
         return FreeingOut(hr, {text});
       }},
      {HostMethod::ApplyModuleSetup,
       [](sim::ProbeSystemObject& s, int32_t* f) { return s.ApplyModuleSetup(f, 11, In(u"<x/>")); }},
      {HostMethod::ModuleCommand,
       [](sim::ProbeSystemObject& s, int32_t* f) {
         return s.ModuleCommand(f, 11, In(u"SetProbeDelay"), In(u"1"));
       }},
      {HostMethod::ModuleQuery,
       [](sim::ProbeSystemObject& s, int32_t* f) {
         BSTR text = nullptr;
         const HRESULT hr = s.ModuleQuery(f, 11, In(u"GetName"), &text);
         return FreeingOut(hr, {text});
       }},
      {HostMethod::GetModulePods,
       [](sim::ProbeSystemObject& s, int32_t* f) {
         int32_t count = 0;
         PodRecord* pods = nullptr;
         const HRESULT hr = s.GetModulePods(f, 11, &count, &pods);
         // A refused call leaves the array null, so the loop checks the pointer as well as the
         // count. CoTaskMemFree accepts null.
         for (int32_t i = 0; pods && i < count; ++i) SysFreeString(pods[i].text);
         CoTaskMemFree(pods);
         return hr;
       }},
      {HostMethod::QueryPodState,
       [](sim::ProbeSystemObject& s, int32_t* f) {
         int32_t word = 0;
         return s.QueryPodState(f, 11, 101, &word);
       }},
      {HostMethod::AttachPod, [](sim::ProbeSystemObject& s, int32_t* f) { return s.AttachPod(f, 11, 101); }},
      {HostMethod::DetachPod, [](sim::ProbeSystemObject& s, int32_t* f) { return s.DetachPod(f, 11, 101); }},
      {HostMethod::SetPodLabels,
       [](sim::ProbeSystemObject& s, int32_t* f) {
         return s.SetPodLabels(f, 11, 101, In(u"a"), In(u"b"), In(u"c"), In(u"d"));
       }},
      {HostMethod::SelectChip, [](sim::ProbeSystemObject& s, int32_t* f) { return s.SelectChip(f, 11, 0); }},
      {HostMethod::ConfigureI2c,
       [](sim::ProbeSystemObject& s, int32_t* f) { return s.ConfigureI2c(f, 11, 24, 1); }},
      {HostMethod::I2cWrite,
       [](sim::ProbeSystemObject& s, int32_t* f) {
         uint8_t byte = 0;
         int32_t count = 1;
         return s.I2cWrite(f, 11, 16, &count, &byte);
       }},
      {HostMethod::I2cRead,
       [](sim::ProbeSystemObject& s, int32_t* f) {
         uint8_t byte = 0;
         int32_t count = 1;
         return s.I2cRead(f, 11, 16, &count, &byte);
       }},
      {HostMethod::SelectEvent,
       [](sim::ProbeSystemObject& s, int32_t* f) {
         // The only row that keeps its request texts in variables: SelectEvent does not take them
         // over, so they are freed together with the two texts it hands out.
         BSTR request[4] = {In(u"p"), In(u""), In(u""), In(u"")};
         int32_t answer = 0;
         BSTR eventText = nullptr;
         BSTR patternText = nullptr;
         const HRESULT hr = s.SelectEvent(f, request[0], request[1], request[2], request[3], 24, &answer,
                                          &eventText, &patternText);
         return FreeingOut(hr, {request[0], request[1], request[2], request[3], eventText, patternText});
       }},
  };
  return calls;
}

// Every method of the host's table is answered, recorded under its own method, and refused
// alone when it alone is refused.
TEST_F(SystemObjectTest, EveryMethodOfTheTableIsRecordedAndRefusedAsItself) {
  FakeDevice device;
  host.PlugDevice(&device);
  // Lets the I2C rows leave an entry like the other methods, which the count of one below depends
  // on.
  host.Record().SetRecordI2cTransfers(true);
  const std::vector<MethodCall>& calls = EveryMethodCall();
  // Catches a method added to the host without a row in the table above.
  ASSERT_EQ(calls.size(), sim::kHostMethods.size());
  for (const MethodCall& call : calls) {
    const std::string name(sim::HostMethodName(call.method));
    host.Record().Clear();
    int32_t flag = -1;
    // The HRESULT is ignored on purpose: with no selection scripted, SelectEvent returns E_FAIL
    // although it was not refused. What counts is the entry in the record.
    call.call(*system, &flag);
    ASSERT_EQ(host.Record().Entries().size(), 1u) << name;
    EXPECT_EQ(host.Record().Entries()[0].method, call.method) << name;
    EXPECT_FALSE(host.Record().Entries()[0].refused) << name;
    EXPECT_TRUE(host.Record().Violations().empty()) << name;

    host.Refuse(call.method);
    host.Record().Clear();
    flag = -1;
    call.call(*system, &flag);
    EXPECT_EQ(flag, 0) << name;
    ASSERT_EQ(host.Record().Entries().size(), 1u) << name;
    EXPECT_TRUE(host.Record().Entries()[0].refused) << name;
    // Tries the other methods while this one is refused, so a refusal stored under the wrong
    // method shows up as a neighbour being refused. The at() call throws if a method left no
    // entry, where an index would read past the end.
    for (const MethodCall& other : calls) {
      if (other.method == call.method) continue;
      host.Record().Clear();
      other.call(*system, &flag);
      EXPECT_FALSE(host.Record().Entries().at(0).refused)
          << name << " refused " << sim::HostMethodName(other.method);
    }
    // Refusals add up until they are lifted, so without this the next round would find the earlier
    // methods refused as well.
    host.AcceptAll();
  }
  host.PlugDevice(nullptr);
}

TEST_F(SystemObjectTest, ADisconnectedObjectFailsAndRecordsNothing) {
  sim::ProbeSystemObject* object = host.NewSystemObject(u"gone");
  // Cuts the object off from the host while references to it remain. Calls then fail, placeholder
  // slots included, but the memory stays valid until the last Release.
  object->Disconnect();
  int32_t flag = -1;
  EXPECT_EQ(object->ShowMessage(&flag, 1, 0, In(u"late")), E_FAIL);
  EXPECT_EQ(object->Unused4(), E_FAIL);
  EXPECT_TRUE(host.Record().Entries().empty());
  object->Release();
}

// Works without the fixture because the host has to be destroyed first, at the end of the inner
// block. Unlike a disconnected object, this one still answers S_OK, so whatever it uses to answer
// must not die with the host.
TEST(SystemObjectLifetime, ASystemObjectMayOutliveItsHost) {
  sim::ProbeSystemObject* object = nullptr;
  {
    EmulatedHost host;
    object = host.NewSystemObject(u"late");
  }
  int32_t flag = -1;
  EXPECT_EQ(object->ShowMessage(&flag, 1, 0, In(u"after the host")), S_OK);
  object->Release();
}

}  // namespace
