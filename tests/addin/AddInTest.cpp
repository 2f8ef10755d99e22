// The add-in object behind the connection: start, the Properties document, the saved
// configuration with its names in order, and leaving a link test before a page opens.
#include <gtest/gtest.h>

#include <algorithm>

#include "addin/CvxProbeAddInV7108.h"
#include "contract/IvxProbeAddIn.h"
#include "tests/addin/ConnectionFixture.h"
#include "tests/support/TestRegistry.h"

namespace {

const VxString kHandleNames[] = {u"SetupTabHandle",   u"MuxTabHandle",   u"EventsTabHandle",
                                 u"UpdateTabHandle",  u"DebugTabHandle", u"BistDialogHandle",
                                 u"SertDialogHandle", u"ToolHandle"};

using sim::HostMethod;

bool Contains(const HostObject& host, const Call& call) {
  const std::vector<Call> calls = CallsOf(host);
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// The subjects of the recorded calls of the given methods, in call order.
std::vector<VxString> NamesOf(const HostObject& host, std::initializer_list<HostMethod> methods) {
  std::vector<VxString> names;
  for (const auto& [method, subject] : CallsOf(host))
    if (std::find(methods.begin(), methods.end(), method) != methods.end()) names.push_back(subject);
  return names;
}

std::vector<VxString> SavedNames() {
  std::vector<VxString> names = {u"ConfigVersion", u"AddInInstanceName"};
  names.insert(names.end(), std::begin(kHandleNames), std::end(kHandleNames));
  for (const char16_t* module : {u"ModuleHandle0", u"ModuleHandle1", u"ModuleHandle2", u"ModuleHandle3"}) {
    names.push_back(module);
  }
  names.push_back(u"V7108A-B");
  return names;
}

class AddInTest : public ::testing::Test {
 protected:
  void Initialize(ConnectionRef& connection) {
    int32_t result = 0;
    ASSERT_EQ(connection->Initialize(&result, host_.System(), 1), S_OK);
    // What the probe model reports about the (absent) probe is not this test's business.
    ForgetMessages();
  }
  // The messages shown since the last ForgetMessages or ClearRecord.
  std::vector<sim::Message> Messages() const {
    const std::vector<sim::Message> all = host_.Messages();
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(messagesSeen_, all.size())), all.end()};
  }
  void ForgetMessages() { messagesSeen_ = host_.Messages().size(); }
  void ClearRecord() {
    host_.host.Record().Clear();
    messagesSeen_ = 0;
  }
  void Restore(ConnectionRef& connection, int32_t expected) {
    int32_t result = -1;
    ASSERT_EQ(connection->RestoreConfiguration(&result, host_.System()), S_OK);
    EXPECT_EQ(result, expected);
  }
  int32_t Save(ConnectionRef& connection) {
    int32_t result = -1;
    EXPECT_EQ(connection->SaveConfiguration(&result), S_OK);
    return result;
  }
  VxString Properties(ConnectionRef& connection) {
    const auto [result, text] = QueryText(connection.operator->(), u"GetProperties");
    EXPECT_EQ(result, 1);
    return text;
  }
  // The Properties document with the acquisition mode set to mode.
  VxString WithAcqMode(const VxString& properties, int mode) {
    VxString text = properties;
    const VxString analysis = u"<AcqMode Mode='0'/>";
    const size_t at = text.find(analysis);
    EXPECT_NE(at, VxString::npos) << TextToUtf8(text);
    if (at != VxString::npos)
      text.replace(at, analysis.size(), u"<AcqMode Mode='" + VxString(1, u'0' + mode) + u"'/>");
    return text;
  }

  sim::HostConfigStore& Store() { return host_.host.Configuration(); }

  TestRegistry registry_{""};
  HostObject host_;
  size_t messagesSeen_ = 0;
};

}  // namespace

TEST_F(AddInTest, InitializeAsksForTheNameThenRegistersThePages) {
  ConnectionRef connection;
  Initialize(connection);
  const std::vector<Call> expected = {
      {HostMethod::GetSystemValue, u"InstrumentType"}, {HostMethod::GetInstanceName, u"V7108A/B"},
      {HostMethod::RegisterWindow, u"Setup"},          {HostMethod::RegisterWindow, u"MUX"},
      {HostMethod::RegisterWindow, u"Events"},         {HostMethod::RegisterWindow, u"Update FPGA"}};
  const std::vector<Call> calls = CallsOf(host_);
  ASSERT_GE(calls.size(), expected.size());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), calls.begin()));
}

TEST_F(AddInTest, ProductNameIsReadFromTheClassKey) {
  TestRegistry registry(
      "[HKEY_CLASSES_ROOT\\CLSID\\{5BB612DB-48AE-4125-B317-05914BCB7728}]\r\n@=\"Probe\"\r\n");
  // Built without host interfaces: only the registry is consulted.
  auto* addIn = new CvxProbeAddInV7108(HostInterfaces{});
  EXPECT_EQ(addIn->Info().productName, u"Probe");
  EXPECT_EQ(addIn->Setup().GetScrambleMode(), 1u);
  addIn->Destroy();
}

TEST_F(AddInTest, BothPropertiesQueriesGiveTheSameDocument) {
  ConnectionRef connection;
  Initialize(connection);
  const auto [allResult, all] = QueryText(connection.operator->(), u"GetAllSetup");
  EXPECT_EQ(allResult, 1);
  EXPECT_EQ(all, Properties(connection));
  EXPECT_EQ(all.rfind(u"<Properties>", 0), 0u) << TextToUtf8(all);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(AddInTest, UnsupportedQueryShowsItsNameAndLeavesTheAnswer) {
  ConnectionRef connection;
  Initialize(connection);
  int32_t result = 7;
  BSTR answer = reinterpret_cast<BSTR>(0x1234);
  EXPECT_EQ(connection->Query(&result, NewBstr(u"getallsetup"), &answer), S_OK);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(answer, reinterpret_cast<BSTR>(0x1234));
  const std::vector<sim::Message> messages = Messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(std::make_pair(messages.back().severity, messages.back().text),
            std::make_pair(1, VxString(u"Unsupported query: \"getallsetup\"")));
}

TEST_F(AddInTest, IllFormedPropertiesAreRefusedWithAMessage) {
  ConnectionRef connection;
  Initialize(connection);
  const VxString before = Properties(connection);
  for (const char16_t* xml : {u"", u"<Properties>", u"<a/><b/>", u"no xml"}) {
    ForgetMessages();
    EXPECT_EQ(SetProperties(connection.operator->(), xml), 0);
    const std::vector<sim::Message> messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(std::make_pair(messages[0].severity, messages[0].text),
              std::make_pair(1, VxString(u"XML string is not well formed.")));
  }
  EXPECT_EQ(Properties(connection), before);
}

TEST_F(AddInTest, SaveStoresEveryNameInOrder) {
  host_.host.SetInstanceName(u"Bench 1");
  ConnectionRef connection;
  Initialize(connection);
  ClearRecord();
  EXPECT_EQ(Save(connection), 1);
  EXPECT_EQ(NamesOf(host_, {HostMethod::SetConfigLong, HostMethod::SetConfigString}), SavedNames());
  EXPECT_EQ(host_.Calls().size(), SavedNames().size());
  EXPECT_EQ(NamesOf(host_, {HostMethod::SetConfigString}),
            (std::vector<VxString>{u"AddInInstanceName", u"V7108A-B"}));
  ASSERT_NE(host_.StoredString(u"AddInInstanceName"), nullptr);
  EXPECT_EQ(*host_.StoredString(u"AddInInstanceName"), u"Bench 1");
  EXPECT_EQ(host_.StoredLong(u"ConfigVersion"), 1);
  EXPECT_NE(host_.WindowHandle(u"Setup"), 0);
  EXPECT_EQ(host_.StoredLong(u"SetupTabHandle"), host_.WindowHandle(u"Setup"));
  EXPECT_EQ(host_.StoredLong(u"UpdateTabHandle"), host_.WindowHandle(u"Update FPGA"));
  EXPECT_EQ(host_.StoredLong(u"DebugTabHandle"), 0);
  ASSERT_NE(host_.StoredString(u"V7108A-B"), nullptr);
  EXPECT_EQ(*host_.StoredString(u"V7108A-B"), Properties(connection));
}

TEST_F(AddInTest, SaveSucceedsEvenWhenTheHostRefusesEveryStore) {
  ConnectionRef connection;
  Initialize(connection);
  host_.host.Refuse(HostMethod::SetConfigString);
  host_.host.Refuse(HostMethod::SetConfigLong);
  EXPECT_EQ(Save(connection), 1);
  EXPECT_EQ(Store().Section(HostObject::kStoreKey), nullptr);
}

TEST_F(AddInTest, RestoreIntoANewInstanceGivesBackTheSavedState) {
  host_.host.SetInstanceName(u"Bench 1");
  VxString saved;
  {
    ConnectionRef first;
    Initialize(first);
    ASSERT_EQ(SetProperties(first.operator->(), WithAcqMode(Properties(first), 2)), 1);
    saved = Properties(first);
    EXPECT_EQ(Save(first), 1);
  }
  ClearRecord();
  ConnectionRef second;
  Restore(second, 1);
  EXPECT_EQ(Properties(second), saved);
  EXPECT_NE(saved.find(u"<AcqMode Mode='2'/>"), VxString::npos);

  EXPECT_EQ(
      NamesOf(host_, {HostMethod::GetConfigString, HostMethod::GetConfigLong, HostMethod::GetConfigHandle}),
      SavedNames());
  EXPECT_EQ(NamesOf(host_, {HostMethod::GetInstanceName}), std::vector<VxString>());
  EXPECT_EQ(NamesOf(host_, {HostMethod::RegisterWindow}), std::vector<VxString>());

  Store().ClearSection(HostObject::kStoreKey);
  EXPECT_EQ(Save(second), 1);
  ASSERT_NE(host_.StoredString(u"AddInInstanceName"), nullptr);
  EXPECT_EQ(*host_.StoredString(u"AddInInstanceName"), u"Bench 1");
  EXPECT_NE(host_.WindowHandle(u"MUX"), 0);
  EXPECT_EQ(host_.StoredLong(u"MuxTabHandle"), host_.WindowHandle(u"MUX"));
}

TEST_F(AddInTest, RestoreWithoutConfigVersionKeepsNamesAndHandlesEmpty) {
  VxString document;
  {
    ConnectionRef first;
    Initialize(first);
    document = WithAcqMode(Properties(first), 2);
  }
  // The document and one handle, without the version and the instance name.
  Store().ClearSection(HostObject::kStoreKey);
  Store().SetString(HostObject::kStoreKey, u"V7108A-B", document);
  Store().SetLong(HostObject::kStoreKey, u"SetupTabHandle", host_.WindowHandle(u"Setup"));
  ClearRecord();
  ConnectionRef second;
  Restore(second, 0);
  EXPECT_NE(Properties(second).find(u"<AcqMode Mode='2'/>"), VxString::npos);
  EXPECT_TRUE(Contains(host_, {HostMethod::GetConfigLong, u"ConfigVersion"}));
  EXPECT_FALSE(Contains(host_, {HostMethod::GetConfigHandle, u"SetupTabHandle"}));
  EXPECT_TRUE(Contains(host_, {HostMethod::GetConfigHandle, u"ModuleHandle3"}));
  Store().ClearSection(HostObject::kStoreKey);
  EXPECT_EQ(Save(second), 1);
  ASSERT_NE(host_.StoredString(u"AddInInstanceName"), nullptr);
  EXPECT_EQ(*host_.StoredString(u"AddInInstanceName"), u"");
  EXPECT_EQ(host_.StoredLong(u"SetupTabHandle"), 0);
}

TEST_F(AddInTest, RestoreWithoutDocumentReportsIllFormedXml) {
  Store().SetLong(HostObject::kStoreKey, u"ConfigVersion", 1);
  ConnectionRef connection;
  Restore(connection, 0);
  const std::vector<sim::Message> messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, u"XML string is not well formed.");
}

TEST_F(AddInTest, OpeningAPageDuringALinkTestAsksFirst) {
  ConnectionRef connection;
  Initialize(connection);
  const VxString analysis = Properties(connection);
  ASSERT_EQ(SetProperties(connection.operator->(), WithAcqMode(analysis, 4)), 1);
  const int32_t muxPage = host_.WindowHandle(u"MUX");
  // The question the host was asked, with the answer word the add-in preset.
  const auto question = [this] {
    const std::vector<sim::Question> questions = host_.host.Record().Of<sim::Question>();
    return questions.empty() ? std::make_pair(0, VxString())
                             : std::make_pair(questions[0].preset, questions[0].text);
  };

  ClearRecord();
  host_.host.SetDefaultAnswer(2);
  EXPECT_EQ(connection->OpenWindow(muxPage), S_OK);
  ASSERT_EQ(host_.Calls().size(), 1u);
  EXPECT_EQ(
      question(),
      std::make_pair(2, VxString(u"This probe is in BIST mode.\nDo you want to return to Analysis Mode?")));
  EXPECT_NE(Properties(connection).find(u"<AcqMode Mode='4'/>"), VxString::npos);

  host_.host.SetDefaultAnswer(1);
  EXPECT_EQ(connection->OpenWindow(muxPage), S_OK);
  EXPECT_EQ(Properties(connection), analysis);

  ASSERT_EQ(SetProperties(connection.operator->(), WithAcqMode(analysis, 3)), 1);
  ClearRecord();
  host_.host.SetDefaultAnswer(2);
  EXPECT_EQ(connection->OpenWindow(muxPage), S_OK);
  EXPECT_EQ(
      question(),
      std::make_pair(2, VxString(u"This probe is in SERT mode.\nDo you want to return to Analysis Mode?")));
}

TEST_F(AddInTest, AFailedQuestionLeavesTheLinkTest) {
  ConnectionRef connection;
  Initialize(connection);
  const VxString analysis = Properties(connection);
  ASSERT_EQ(SetProperties(connection.operator->(), WithAcqMode(analysis, 4)), 1);
  host_.host.Refuse(HostMethod::AskQuestion);
  EXPECT_EQ(connection->OpenWindow(host_.WindowHandle(u"Setup")), S_OK);
  host_.host.AcceptAll();
  EXPECT_EQ(Properties(connection), analysis);
}
