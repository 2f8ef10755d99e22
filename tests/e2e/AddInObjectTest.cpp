// The add-in object behind the connection: its start, its queries, the Properties document,
// the product name from the registry and the host services it reaches.
#include "tests/support/AddInFixture.h"

namespace e2e {
namespace {

class AddInObjectTest : public AddInFixture {};

// Keeps the order of registration, so comparing the result checks the order of the windows as well
// as their titles.
std::vector<VxString> TitlesOf(const std::vector<sim::WindowRegistration>& windows) {
  std::vector<VxString> titles;
  for (const auto& window : windows) titles.push_back(window.title);
  return titles;
}

// Keeps the order in which the values were asked for, which the test on the instrument type relies
// on.
std::vector<VxString> NamesOf(const std::vector<sim::SystemValueQuery>& queries) {
  std::vector<VxString> names;
  for (const auto& query : queries) names.push_back(query.name);
  return names;
}

TEST_F(AddInObjectTest, InitializeNamesTheInstanceAndRegistersItsWindows) {
  auto instance = InitializedInstance();
  ASSERT_TRUE(instance);
  const auto names = host.Record().Of<sim::InstanceNameRequest>();
  // The host is asked for a name exactly once, with the add-in's default as the proposal.
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].defaultName, u"V7108A/B");
  EXPECT_EQ(TitlesOf(host.Record().Of<sim::WindowRegistration>()),
            (std::vector<VxString>{u"Setup", u"MUX", u"Events", u"Update FPGA", u"Built-in Self Test"}));
  for (const char16_t* title : {u"Setup", u"MUX", u"Events", u"Update FPGA", u"Built-in Self Test"})
    EXPECT_NE(instance->WindowHandle(title), 0) << TextToUtf8(title);
  EXPECT_TRUE(host.Record().Violations().empty());
}

TEST_F(AddInObjectTest, ConstructionAsksTheInstrumentTypeAndTheRootKeyOnAnMsoHost) {
  {
    // The inner scope destroys this instance before the record is cleared, so nothing it does
    // while closing can appear among the second instance's queries.
    auto instance = InitializedInstance();
    ASSERT_TRUE(instance);
    const auto values = NamesOf(host.Record().Of<sim::SystemValueQuery>());
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values[0], u"InstrumentType");
  }
  host.Record().Clear();
  // Both values must be in place before the next instance is created, because the queries checked
  // below are made while it starts.
  host.SetSystemValue(u"InstrumentType", u"MSO");
  host.SetSystemValue(u"GetSystemRootKey", u"SOFTWARE\\Corvane Technologies\\MSO\\Locations");
  auto instance = InitializedInstance();
  ASSERT_TRUE(instance);
  const auto values = NamesOf(host.Record().Of<sim::SystemValueQuery>());
  ASSERT_GE(values.size(), 2u);
  // The order matters: the root key is asked for after the instrument type has come back as MSO.
  EXPECT_EQ(values[0], u"InstrumentType");
  EXPECT_EQ(values[1], u"GetSystemRootKey");
}

TEST_F(AddInObjectTest, TheHostsInstanceNameIsUsedAndANullOneGivesTheDefault) {
  // An empty optional stands for a host that returns a null name.
  for (std::optional<VxString> name : {std::optional<VxString>(), std::optional<VxString>(u"Probe 3")}) {
    host.SetInstanceName(name);
    // Without this the name saved in the first pass would still be in the configuration when the
    // second instance starts.
    host.Configuration().Clear();
    auto instance = InitializedInstance();
    ASSERT_TRUE(instance);
    // The name is checked through what the add-in saves, since that shows which one it really
    // kept.
    ASSERT_TRUE(instance->SaveConfiguration().Ok());
    const VxString* saved = host.Configuration().FindString(u"V7108", u"AddInInstanceName");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(*saved, name.value_or(u"V7108A/B"));
  }
}

TEST_F(AddInObjectTest, BothPropertiesQueriesGiveTheSameDocument) {
  auto instance = InitializedInstance();
  ASSERT_TRUE(instance);
  const auto all = instance->Query(u"GetAllSetup");
  const auto properties = instance->Query(u"GetProperties");
  ASSERT_TRUE(all.Ok());
  ASSERT_TRUE(properties.Ok());
  EXPECT_EQ(all.answer, properties.answer);
  // rfind with position 0 matches only at the start, so this checks the prefix of the document.
  EXPECT_EQ(all.answer.rfind(u"<Properties>\r\n", 0), 0u) << TextToUtf8(all.answer);
  // The add-in starts with scrambling off.
  EXPECT_NE(all.answer.find(u"<ScrambleMode Mode='1'/>\r\n"), VxString::npos) << TextToUtf8(all.answer);
}

TEST_F(AddInObjectTest, AnUnansweredQueryLeavesTheAnswerAloneAndSaysSo) {
  auto instance = InitializedInstance();
  ASSERT_TRUE(instance);
  host.Record().Clear();
  for (const char16_t* name : {u"getallsetup", u"NoSuchQuery", u""}) {
    const auto answer = instance->Query(name);
    // The call itself succeeds; that the query was not answered shows only in the result of 0 and
    // in the answer being left unset. A caller that looks at the HRESULT alone would miss it.
    EXPECT_EQ(answer.hr, S_OK);
    EXPECT_EQ(answer.result, 0) << TextToUtf8(name);
    EXPECT_FALSE(answer.answerSet) << TextToUtf8(name);
  }
  const auto messages = host.Record().Messages();
  // One message for each name, in order. The empty name counts as an unsupported query like the
  // others.
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].text, u"Unsupported query: \"getallsetup\"");
  EXPECT_EQ(messages[1].text, u"Unsupported query: \"NoSuchQuery\"");
  EXPECT_EQ(messages[2].text, u"Unsupported query: \"\"");
  for (const auto& message : messages) EXPECT_EQ(message.severity, 1);
}

TEST_F(AddInObjectTest, MalformedPropertiesAreRefusedWithTheirMessageAndChangeNothing) {
  auto instance = InitializedInstance();
  ASSERT_TRUE(instance);
  // Taken before the bad documents so that the whole setup can be compared afterwards, not just
  // single settings.
  const VxString before = instance->Query(u"GetAllSetup").answer;
  host.Record().Clear();
  for (const char16_t* xml :
       {u"<Properties><PciExpressSetup>", u"<Properties></Setup>", u"not xml at all <"}) {
    const auto outcome = instance->SetProperties(xml);
    // As with queries, the refusal is in the result and not in the HRESULT. The documents fail in
    // different ways: elements left open, a closing tag that does not match, and plain text with a
    // stray bracket.
    EXPECT_EQ(outcome.hr, S_OK);
    EXPECT_EQ(outcome.result, 0) << TextToUtf8(xml);
  }
  const auto messages = host.Record().Messages();
  ASSERT_EQ(messages.size(), 3u);
  for (const auto& message : messages) {
    EXPECT_EQ(message.severity, 1);
    EXPECT_EQ(message.text, u"XML string is not well formed.");
  }
  EXPECT_EQ(instance->Query(u"GetAllSetup").answer, before);
}

TEST_F(AddInObjectTest, AnAppliedDocumentIsWhatTheQueryGivesBack) {
  auto instance = InitializedInstance();
  ASSERT_TRUE(instance);
  VxString document = instance->Query(u"GetAllSetup").answer;
  const VxString off = u"<ScrambleMode Mode='1'/>";
  const size_t at = document.find(off);
  // Must stop the test here, because replace throws when it is given npos as the position.
  ASSERT_NE(at, VxString::npos);
  document.replace(at, off.size(), u"<ScrambleMode Mode='0'/>");
  const auto applied = instance->SetProperties(document);
  EXPECT_EQ(applied.hr, S_OK);
  EXPECT_EQ(applied.result, 1);
  // Compared as text, so the add-in must write back the same elements in the same order and
  // format, with only the scramble mode changed.
  EXPECT_EQ(instance->Query(u"GetAllSetup").answer, document);
}

// Declining to leave a link test keeps it running and opens nothing. (Answering yes would
// open the main window modally, which a test cannot close.)
TEST_F(AddInObjectTest, OpeningAPageDuringALinkTestAsksFirstWithNoPreset) {
  auto instance = InitializedInstance();
  ASSERT_TRUE(instance);
  VxString document = instance->Query(u"GetAllSetup").answer;
  const VxString analysis = u"<AcqMode Mode='0'/>";
  const size_t at = document.find(analysis);
  ASSERT_NE(at, VxString::npos) << TextToUtf8(document);
  document.replace(at, analysis.size(), u"<AcqMode Mode='4'/>");
  // Acquisition mode 4 puts the probe into the link test. It has to be applied before the page is
  // opened, or there would be nothing to ask about.
  ASSERT_TRUE(instance->SetProperties(document).Ok());
  host.Record().Clear();

  // The answer is prepared before OpenWindow asks. 2 is the declining answer, and the same value
  // is expected below as the question's preset.
  host.ScriptAnswers({2});
  EXPECT_EQ(instance->OpenWindow(instance->WindowHandle(u"MUX")), S_OK);
  const auto questions = host.Record().Of<sim::Question>();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].preset, 2);
  EXPECT_EQ(questions[0].zero, 0);
  EXPECT_EQ(questions[0].text, u"This probe is in BIST mode.\nDo you want to return to Analysis Mode?");
  // The document still holds mode 4, so declining has left the link test in place.
  EXPECT_EQ(instance->Query(u"GetAllSetup").answer, document);
}

// The product name (the class key's default value, at most 260 characters) is the third
// pod label text; the probe is not there, so every pod of the module reads "Offline".
TEST_F(AddInObjectTest, TheProductNameComesFromTheRegistryUpToItsLengthLimit) {
  // Exactly at the limit. The third case adds one more character, 261 in all, and expects an empty
  // name, not one cut to 260.
  const std::string longest(260, 'P');
  // Registry text to install, and the product name the pod labels must then show.
  struct Case {
    std::string registry;
    VxString productName;
  };
  // The last entry differs from the others in the final digit of the class ID, so the add-in finds
  // no name under its own key and the label stays empty.
  const Case cases[] = {
      {"[HKEY_CLASSES_ROOT\\CLSID\\{5BB612DB-48AE-4125-B317-05914BCB7728}]\r\n@=\"V7108 InfiniBand "
       "Probe\"\r\n",
       u"V7108 InfiniBand Probe"},
      {"[HKEY_CLASSES_ROOT\\CLSID\\{5BB612DB-48AE-4125-B317-05914BCB7728}]\r\n@=\"" + longest + "\"\r\n",
       Utf8ToText(longest)},
      {"[HKEY_CLASSES_ROOT\\CLSID\\{5BB612DB-48AE-4125-B317-05914BCB7728}]\r\n@=\"" + longest + "Q\"\r\n",
       u""},
      {"[HKEY_CLASSES_ROOT\\CLSID\\{5BB612DB-48AE-4125-B317-05914BCB7729}]\r\n@=\"Another class\"\r\n", u""},
  };
  for (const Case& c : cases) {
    // Cut to 120 characters so that a failure does not print the whole 260-character name.
    SCOPED_TRACE(c.registry.substr(0, 120));
    // Written before the instance is created, since the name must already be there when the labels
    // are set during its start.
    WriteRegistry(c.registry);
    // Each case creates a new instance, so old labels have to go for the count below to be one set
    // per pod.
    host.Record().Clear();
    auto instance = InitializedInstance();
    ASSERT_TRUE(instance);
    const auto labels = host.Record().Of<sim::PodLabels>();
    ASSERT_EQ(labels.size(), static_cast<size_t>(kPodsPerModule));
    for (const sim::PodLabels& pod : labels) {
      EXPECT_EQ(pod.module, kModuleW);
      EXPECT_EQ(pod.labels[0], u"V7108A/B");
      EXPECT_EQ(pod.labels[1], u"Offline");
      EXPECT_EQ(pod.labels[2], c.productName);
      EXPECT_EQ(pod.labels[3], u"");
    }
  }
}

TEST_F(AddInObjectTest, EveryHostCallKeepsToTheContract) {
  // Walks through a whole life of the instance, with an unsupported query and an empty document
  // among the calls. Their results are ignored on purpose, because only the calls made to the host
  // are judged here.
  auto instance = InitializedInstance();
  ASSERT_TRUE(instance);
  instance->Query(u"GetAllSetup");
  instance->Query(u"Nothing");
  instance->SetProperties(u"<Properties/>");
  instance->SaveConfiguration();
  instance->AddConnection(kModuleX);
  instance->RemoveConnection(kModuleX);
  // Comes before the checks so that the host calls made on shutdown are covered too.
  instance->Terminate();
  EXPECT_TRUE(host.Record().Violations().empty());
  for (const auto& message : host.Record().Messages()) {
    EXPECT_GE(message.severity, 0);
    EXPECT_LE(message.severity, 3);
    EXPECT_EQ(message.zero, 0);
  }
}

}  // namespace
}  // namespace e2e
