#include <gtest/gtest.h>

#include <iterator>

#include "tests/support/AddInsTree.h"
#include "tests/support/ProbeRig.h"
#include "tests/support/PropertiesText.h"

namespace e2e_model {
namespace {

constexpr uint64_t kRead = 2, kWrite = 1, kVerified = kWrite + kRead;
constexpr uint64_t kIdentityWords = 5 * kRead + kWrite + kRead;
// Type, id and group; identity words; six cable steps that switch and one that does not;
// the protocol register.
constexpr uint64_t kIdentify = 3 * kRead + kIdentityWords + 7 * (kWrite + kRead) + kRead;
// ApplySetup of the default setup with one module, the image reporting loaded at the first
// poll: image, DAC table, reference clock out and in, capture reset, SerDes, data mode,
// scrambling, acquisition mode, lane MUX, lane enables, inversion, four recognizers, trigger
// out, stimulus off.
constexpr uint64_t kApplySetup =
    (kRead + 2 * kWrite + kRead + kIdentityWords) + (kWrite + kRead + 20 * kWrite) + kVerified +
    4 * kVerified + (kVerified + kWrite) + (kWrite + 80 * kWrite) + 2 * kWrite + 2 * kVerified + kWrite +
    kVerified + (kWrite + 24 * kWrite) + 2 * kVerified + 4 * kWrite + kVerified + (4 * kWrite + kRead);

TEST(ModelEndToEnd, InitializeBringsTheProbeOnline) {
  Rig rig;
  ASSERT_TRUE(rig.instance->Initialize(kModuleW).Ok());
  EXPECT_TRUE(rig.host.Record().Messages().empty());
  EXPECT_TRUE(rig.host.Record().Violations().empty());
  EXPECT_EQ(rig.Answer(u"GetSerial"), u"123456");
  EXPECT_EQ(rig.Labels(kModuleW), PodNumbers(1, 4));
  EXPECT_EQ(rig.host.Module(kModuleW)->pods[0].labels[0], u"V7108A/B");
  EXPECT_TRUE(rig.host.Module(kModuleW)->pods[0].attached);
  EXPECT_NE(rig.instance->WindowHandle(u"Built-in Self Test"), 0);
  EXPECT_EQ(rig.instance->WindowHandle(u"Symbol Error Rate Test"), 0);
  EXPECT_EQ(rig.probe.LoadedImage(), 4) << "the x1 image";
  EXPECT_NE(TextToUtf8(rig.Answer(u"GetAllSetup")).find("<CableType Mode='6'/>"), std::string::npos);
}

// Every read is two transfers; nothing beyond identification and ApplySetup.
TEST(ModelEndToEnd, AFullConnectMakesExactlyThePrescribedTransfers) {
  Rig rig;
  ASSERT_TRUE(rig.instance->Initialize(kModuleW).Ok());
  EXPECT_EQ(rig.host.Record().I2c().failures, 0);
  EXPECT_EQ(rig.Transfers(), kIdentify + kApplySetup);
  EXPECT_EQ(rig.probe.log().Count(), kIdentify + kApplySetup);
}

TEST(ModelEndToEnd, AFaultTakesTheProbeOfflineWithOneMessageAndFindProbeBringsItBack) {
  Rig rig;
  ASSERT_TRUE(rig.instance->Initialize(kModuleW).Ok());
  rig.probe.Unplug();
  EXPECT_TRUE(rig.instance->ExecuteCommand(u"ResendSetup", u"").Ok());
  EXPECT_TRUE(rig.instance->ExecuteCommand(u"ResendSetup", u"").Ok());
  const auto warnings = rig.MessagesOfSeverity(2);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(TextToUtf8(warnings[0].text), std::string(kOfflineIntro) + kCommunicationError);
  EXPECT_EQ(rig.Answer(u"GetSerial"), u"0");
  rig.probe.Replug();
  EXPECT_TRUE(rig.instance->ExecuteCommand(u"FindProbe", u"").Ok());
  EXPECT_EQ(rig.Answer(u"GetSerial"), u"123456");
  EXPECT_EQ(rig.MessagesOfSeverity(2).size(), 1u);
}

const int32_t* StoredConnection(Rig& rig, int index) {
  EXPECT_TRUE(rig.instance->SaveConfiguration().Ok());
  return rig.host.Configuration().FindLong(u"V7108", FormatText(u"ModuleHandle%d", index));
}

TEST(ModelEndToEnd, AModuleOfAnotherProbeIsRefused) {
  Rig rig;
  ASSERT_TRUE(rig.instance->Initialize(kModuleW).Ok());
  rig.probe.faults().moduleProbeIds[kModuleX] = 77;
  EXPECT_FALSE(rig.instance->AddConnection(kModuleX).Ok());
  const auto errors = rig.MessagesOfSeverity(1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(TextToUtf8(errors[0].text),
            "Unable to add connection due to the following error:\r\n\n"
            "Probe ID differs from probe IDs found on other\r\n"
            "analyzers connected to this control addin.  Each\r\n"
            "control addin can only control a single probe.");
  ASSERT_NE(StoredConnection(rig, 1), nullptr);
  EXPECT_EQ(*StoredConnection(rig, 1), 0);
  EXPECT_EQ(rig.Answer(u"GetSerial"), u"123456") << "still online";
}

TEST(ModelEndToEnd, AFifthConnectionIsRefused) {
  Rig rig;
  ASSERT_TRUE(rig.instance->Initialize(kModuleW).Ok());
  for (int32_t module : {kModuleX, kModuleY, kModuleZ}) ASSERT_TRUE(rig.instance->AddConnection(module).Ok());
  EXPECT_FALSE(rig.instance->AddConnection(99).Ok());
  const auto errors = rig.MessagesOfSeverity(1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(TextToUtf8(errors[0].text),
            "Unable to add connection.  Probe cannot be\r\nconncted to more than 4 analyzers.");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(*StoredConnection(rig, i), kModules[i]);
}

TEST(ModelEndToEnd, PodsAreNumberedByGroupAndModulesOutsideAGroupAreOffline) {
  sim::ProbeConfig config = RigConfig();
  config.moduleGroups[kModuleZ] = 7;  // the probe reports no group for it
  Rig rig(config);
  ASSERT_TRUE(rig.instance->Initialize(kModuleX).Ok());
  ASSERT_TRUE(rig.instance->AddConnection(kModuleY).Ok());
  ASSERT_TRUE(rig.instance->AddConnection(kModuleW).Ok());
  ASSERT_TRUE(rig.instance->AddConnection(kModuleZ).Ok());
  EXPECT_EQ(rig.Labels(kModuleX), PodNumbers(5, 4));
  EXPECT_EQ(rig.Labels(kModuleY), PodNumbers(9, 4));
  EXPECT_EQ(rig.Labels(kModuleW), PodNumbers(1, 4));
  EXPECT_EQ(rig.Labels(kModuleZ), std::vector<VxString>(4, u"Offline"));
  // The instance name is the first label of every pod.
  EXPECT_EQ(rig.instance->SetInstanceName(u"Probe 2"), S_OK);
  for (int32_t module : kModules) EXPECT_EQ(rig.host.Module(module)->pods[3].labels[0], u"Probe 2");
}

TEST(ModelEndToEnd, ProbeDelaysPerGroupAndZeroAtTheEnd) {
  Rig rig;
  ASSERT_TRUE(rig.instance->Initialize(kModuleW).Ok());
  ASSERT_TRUE(rig.instance->AddConnection(kModuleY).Ok());
  const VxString properties = rig.Answer(u"GetProperties");
  VxString x4 = properties;
  const size_t at = x4.find(u"<LaneMode Mode='0'/>");
  ASSERT_NE(at, VxString::npos);
  x4.replace(at, 20, u"<LaneMode Mode='2'/>");
  ASSERT_TRUE(rig.instance->SetProperties(x4).Ok());
  EXPECT_EQ(rig.host.Module(kModuleW)->probeDelay, 333);
  EXPECT_EQ(rig.host.Module(kModuleY)->probeDelay, 333);
  EXPECT_FALSE(rig.host.Module(kModuleX)->probeDelay.has_value());
  EXPECT_TRUE(rig.host.Module(kModuleW)->labelSymbols.has_value());
  EXPECT_EQ(rig.probe.LoadedImage(), 2) << "the x4 image";
  EXPECT_EQ(rig.instance->Terminate(), S_OK);
  EXPECT_EQ(rig.host.Module(kModuleW)->probeDelay, 0);
  EXPECT_EQ(rig.host.Module(kModuleY)->probeDelay, 0);
  EXPECT_TRUE(rig.host.Record().Messages().empty());
}

TEST(ModelEndToEnd, RemovingAModuleResetsItsDelayAndResendsTheSetup) {
  Rig rig;
  ASSERT_TRUE(rig.instance->Initialize(kModuleW).Ok());
  ASSERT_TRUE(rig.instance->AddConnection(kModuleZ).Ok());
  const size_t loads = rig.probe.ImageLoads().size();
  EXPECT_EQ(rig.instance->RemoveConnection(kModuleZ), S_OK);
  EXPECT_EQ(rig.host.Module(kModuleZ)->probeDelay, 0);
  EXPECT_FALSE(rig.host.Module(kModuleZ)->pods[0].attached);
  EXPECT_EQ(rig.probe.ImageLoads().size(), loads + 1);
  EXPECT_EQ(*StoredConnection(rig, 1), 0);
}

struct QueryCase {
  const char16_t* name;
  const char16_t* online;
  const char16_t* offline;
};

TEST(ModelEndToEnd, QueriesOnlineAndOffline) {
  const QueryCase cases[] = {
      {u"GetSerial", u"123456", u"0"},
      {u"getserial", u"123456", u"0"},
      {u"ReadLos", u"0x0102", u"0xffff"},
      {u"ReadRefClkLos", u"0x3", u"0xf"},
  };
  Rig rig;
  rig.probe.config().lossOfSignal = 0x0102;
  rig.probe.config().refClockLoss = 0x3;
  ASSERT_TRUE(rig.instance->Initialize(kModuleW).Ok());
  for (const QueryCase& c : cases) EXPECT_EQ(rig.Answer(c.name), c.online) << TextToUtf8(c.name);
  rig.probe.Unplug();
  // The first query that reads the probe finds it gone.
  for (auto c = std::rbegin(cases); c != std::rend(cases); ++c) {
    EXPECT_EQ(rig.Answer(c->name), c->offline) << TextToUtf8(c->name);
  }
  EXPECT_EQ(rig.MessagesOfSeverity(2).size(), 1u);
}

TEST(ModelEndToEnd, UnknownQueriesAndCommandsAreRefused) {
  Rig rig;
  ASSERT_TRUE(rig.instance->Initialize(kModuleW).Ok());
  const auto query = rig.instance->Query(u"getallsetup");
  EXPECT_FALSE(query.Ok());
  EXPECT_FALSE(query.answerSet);
  ASSERT_EQ(rig.MessagesOfSeverity(1).size(), 1u);
  EXPECT_EQ(rig.MessagesOfSeverity(1)[0].text, u"Unsupported query: \"getallsetup\"");
  EXPECT_FALSE(rig.instance->ExecuteCommand(u"Reboot", u"").Ok());
  EXPECT_TRUE(rig.instance->ExecuteCommand(u"FINDPROBE", u"").Ok());
}

struct CommandCase {
  const char16_t* name;
  const char16_t* argument;
  bool accepted;
};

// Numbers that do not parse are refused and reach no register.
TEST(ModelEndToEnd, CommandArgumentsMustBeNumbers) {
  const CommandCase cases[] = {
      {u"UseChip", u"0x2", true},     {u"UseChip", u"-1", true},    {u"UseChip", u"two", false},
      {u"UseChip", u"", false},       {u"UseChip", u"3 4", false},  {u"SetSerial", u"12ab", false},
      {u"SetSerial", u"", false},     {u"SetDac", u"3 0x7f", true}, {u"SetDac", u"3 0x7g", false},
      {u"SetDac", u"three 1", false}, {u"SetDac", u"3", false},     {u"SetSerial", u"0x0AB", true},
  };
  Rig rig;
  ASSERT_TRUE(rig.instance->Initialize(kModuleW).Ok());
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(TextToUtf8(c.name) + " '" + TextToUtf8(c.argument) + "'");
    const uint64_t before = rig.probe.log().Count();
    EXPECT_EQ(rig.instance->ExecuteCommand(c.name, c.argument).Ok(), c.accepted);
    if (!c.accepted) {
      EXPECT_EQ(rig.probe.log().Count(), before);
    }
  }
  EXPECT_EQ(rig.probe.Dac(3), 0x7F);
  EXPECT_EQ(rig.probe.EepromWord(3 + 4), 0x7F);
  EXPECT_EQ(rig.Answer(u"GetSerial"), u"171");
  EXPECT_TRUE(rig.host.Record().Messages().empty());
}

// A stimulus file that cannot be loaded, applied with SetProperties: one message that names
// the file and why (the apply says it, its cable check does not again), no offline message,
// the probe online.
TEST(ModelEndToEnd, ARefusedStimulusFileIsSaidOnceAndTheProbeStaysOnline) {
  addins_test::AddInsTree tree;
  addins_test::AddInsTree::Write(tree.Stimulus() / "x1StimData.txt", "# nothing\n");
  Rig rig;
  ASSERT_TRUE(rig.instance->Initialize(kModuleW).Ok());
  rig.host.Record().Clear();
  const std::string properties = TextToUtf8(rig.Answer(u"GetProperties"));
  ASSERT_TRUE(
      rig.instance->SetProperties(Utf8ToText(properties_text::WithMode(properties, "StimOutMode", 1))).Ok());
  const auto& messages = rig.host.Record().Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].severity, 1);
  const std::string text = TextToUtf8(messages[0].text);
  EXPECT_EQ(text.rfind("Unable to load the stimulus data file at:\n\n  ", 0), 0u) << text;
  EXPECT_TRUE(text.ends_with("x1StimData.txt\n\nThe file holds no symbol line.\n")) << text;
  EXPECT_EQ(rig.Answer(u"GetSerial"), u"123456");
}

}  // namespace
}  // namespace e2e_model
