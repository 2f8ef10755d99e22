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

// The index-th space-separated word of a journal line.
VxString Word(const VxString& line, size_t index) {
  size_t start = 0;
  for (size_t i = 0; i < index && start != VxString::npos; ++i) {
    start = line.find(u' ', start);
    if (start != VxString::npos) ++start;
  }
  if (start == VxString::npos) return {};
  return line.substr(start, line.find(u' ', start) - start);
}

bool Contains(const std::vector<VxString>& journal, const VxString& line) {
  return std::find(journal.begin(), journal.end(), line) != journal.end();
}

// The journal's lines that start with prefix, cut after the name that follows it.
std::vector<VxString> NamesOf(const std::vector<VxString>& journal, const VxString& prefix) {
  std::vector<VxString> names;
  for (const VxString& line : journal) {
    if (line.rfind(prefix, 0) != 0) continue;
    const VxString rest = line.substr(prefix.size());
    names.push_back(rest.substr(0, rest.find(u' ')));
  }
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
    ASSERT_EQ(connection->Initialize(&result, static_cast<IvxProbeSystem*>(&host_), 1), S_OK);
    // What the probe model reports about the (absent) probe is not this test's business.
    host_.messages.clear();
  }
  void Restore(ConnectionRef& connection, int32_t expected) {
    int32_t result = -1;
    ASSERT_EQ(connection->RestoreConfiguration(&result, static_cast<IvxProbeSystem*>(&host_)), S_OK);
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

  TestRegistry registry_{""};
  FakeProbeSystem host_;
};

}  // namespace

TEST_F(AddInTest, InitializeAsksForTheNameThenRegistersThePages) {
  ConnectionRef connection;
  Initialize(connection);
  const std::vector<VxString> expected = {u"GetSystemValue InstrumentType", u"GetInstanceName V7108A/B",
                                          u"RegisterWindow Setup",          u"RegisterWindow MUX",
                                          u"RegisterWindow Events",         u"RegisterWindow Update FPGA"};
  ASSERT_GE(host_.journal.size(), expected.size());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), host_.journal.begin()));
}

TEST_F(AddInTest, ProductNameIsReadFromTheClassKey) {
  TestRegistry registry(
      "[HKEY_CLASSES_ROOT\\CLSID\\{5BB612DB-48AE-4125-B317-05914BCB7728}]\r\n@=\"Probe\"\r\n");
  CvxProbeSystemConnection3 services;
  // Built on a connection that holds no host: only the registry is consulted.
  auto* addIn = new CvxProbeAddInV7108(&services);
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
  EXPECT_TRUE(host_.messages.empty());
}

TEST_F(AddInTest, UnsupportedQueryShowsItsNameAndLeavesTheAnswer) {
  ConnectionRef connection;
  Initialize(connection);
  int32_t result = 7;
  BSTR answer = reinterpret_cast<BSTR>(0x1234);
  EXPECT_EQ(connection->Query(&result, NewBstr(u"getallsetup"), &answer), S_OK);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(answer, reinterpret_cast<BSTR>(0x1234));
  ASSERT_FALSE(host_.messages.empty());
  EXPECT_EQ(host_.messages.back(), std::make_pair(1, VxString(u"Unsupported query: \"getallsetup\"")));
}

TEST_F(AddInTest, IllFormedPropertiesAreRefusedWithAMessage) {
  ConnectionRef connection;
  Initialize(connection);
  const VxString before = Properties(connection);
  for (const char16_t* xml : {u"", u"<Properties>", u"<a/><b/>", u"no xml"}) {
    host_.messages.clear();
    EXPECT_EQ(SetProperties(connection.operator->(), xml), 0);
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0], std::make_pair(1, VxString(u"XML string is not well formed.")));
  }
  EXPECT_EQ(Properties(connection), before);
}

TEST_F(AddInTest, SaveStoresEveryNameInOrder) {
  host_.instanceName = u"Bench 1";
  ConnectionRef connection;
  Initialize(connection);
  host_.journal.clear();
  EXPECT_EQ(Save(connection), 1);
  std::vector<VxString> names;
  for (const VxString& line : host_.journal) names.push_back(Word(line, 1));
  EXPECT_EQ(names, SavedNames());
  EXPECT_EQ(NamesOf(host_.journal, u"SetConfigString "),
            (std::vector<VxString>{u"AddInInstanceName", u"V7108A-B"}));
  EXPECT_EQ(host_.strings[u"AddInInstanceName"], u"Bench 1");
  EXPECT_EQ(host_.longs[u"ConfigVersion"], 1);
  EXPECT_EQ(host_.longs[u"SetupTabHandle"], 100);
  EXPECT_EQ(host_.longs[u"UpdateTabHandle"], 103);
  EXPECT_EQ(host_.longs[u"DebugTabHandle"], 0);
  EXPECT_EQ(host_.strings[u"V7108A-B"], Properties(connection));
}

TEST_F(AddInTest, SaveSucceedsEvenWhenTheHostRefusesEveryStore) {
  ConnectionRef connection;
  Initialize(connection);
  host_.refuseStores = true;
  EXPECT_EQ(Save(connection), 1);
  EXPECT_TRUE(host_.strings.empty());
}

TEST_F(AddInTest, RestoreIntoANewInstanceGivesBackTheSavedState) {
  host_.instanceName = u"Bench 1";
  VxString saved;
  {
    ConnectionRef first;
    Initialize(first);
    ASSERT_EQ(SetProperties(first.operator->(), WithAcqMode(Properties(first), 2)), 1);
    saved = Properties(first);
    EXPECT_EQ(Save(first), 1);
  }
  host_.journal.clear();
  ConnectionRef second;
  Restore(second, 1);
  EXPECT_EQ(Properties(second), saved);
  EXPECT_NE(saved.find(u"<AcqMode Mode='2'/>"), VxString::npos);

  std::vector<VxString> reads;
  for (const VxString& line : host_.journal) {
    if (line.rfind(u"GetConfig", 0) == 0) reads.push_back(Word(line, 1));
  }
  EXPECT_EQ(reads, SavedNames());
  EXPECT_EQ(NamesOf(host_.journal, u"GetInstanceName"), std::vector<VxString>());
  EXPECT_EQ(NamesOf(host_.journal, u"RegisterWindow"), std::vector<VxString>());

  host_.journal.clear();
  EXPECT_EQ(Save(second), 1);
  EXPECT_EQ(host_.strings[u"AddInInstanceName"], u"Bench 1");
  EXPECT_EQ(host_.longs[u"MuxTabHandle"], 101);
}

TEST_F(AddInTest, RestoreWithoutConfigVersionKeepsNamesAndHandlesEmpty) {
  {
    ConnectionRef first;
    Initialize(first);
    host_.strings[u"V7108A-B"] = WithAcqMode(Properties(first), 2);
  }
  host_.longs = {{u"SetupTabHandle", 100}};
  host_.strings.erase(u"AddInInstanceName");
  ConnectionRef second;
  Restore(second, 0);
  EXPECT_NE(Properties(second).find(u"<AcqMode Mode='2'/>"), VxString::npos);
  EXPECT_TRUE(Contains(host_.journal, u"GetConfigLong ConfigVersion"));
  EXPECT_FALSE(Contains(host_.journal, u"GetConfigHandle SetupTabHandle"));
  EXPECT_TRUE(Contains(host_.journal, u"GetConfigHandle ModuleHandle3"));
  host_.longs.clear();
  EXPECT_EQ(Save(second), 1);
  EXPECT_EQ(host_.strings[u"AddInInstanceName"], u"");
  EXPECT_EQ(host_.longs[u"SetupTabHandle"], 0);
}

TEST_F(AddInTest, RestoreWithoutDocumentReportsIllFormedXml) {
  host_.longs[u"ConfigVersion"] = 1;
  ConnectionRef connection;
  Restore(connection, 0);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].second, u"XML string is not well formed.");
}

TEST_F(AddInTest, OpeningAPageDuringALinkTestAsksFirst) {
  ConnectionRef connection;
  Initialize(connection);
  const VxString analysis = Properties(connection);
  ASSERT_EQ(SetProperties(connection.operator->(), WithAcqMode(analysis, 4)), 1);
  const int32_t muxPage = 101;

  host_.journal.clear();
  host_.questionAnswer = 2;
  EXPECT_EQ(connection->OpenWindow(muxPage), S_OK);
  ASSERT_EQ(host_.journal.size(), 1u);
  EXPECT_EQ(host_.journal[0],
            u"AskQuestion 2 This probe is in BIST mode.\nDo you want to return to Analysis Mode?");
  EXPECT_NE(Properties(connection).find(u"<AcqMode Mode='4'/>"), VxString::npos);

  host_.questionAnswer = 1;
  EXPECT_EQ(connection->OpenWindow(muxPage), S_OK);
  EXPECT_EQ(Properties(connection), analysis);

  ASSERT_EQ(SetProperties(connection.operator->(), WithAcqMode(analysis, 3)), 1);
  host_.journal.clear();
  host_.questionAnswer = 2;
  EXPECT_EQ(connection->OpenWindow(muxPage), S_OK);
  EXPECT_EQ(host_.journal[0],
            u"AskQuestion 2 This probe is in SERT mode.\nDo you want to return to Analysis Mode?");
}

TEST_F(AddInTest, AFailedQuestionLeavesTheLinkTest) {
  ConnectionRef connection;
  Initialize(connection);
  const VxString analysis = Properties(connection);
  ASSERT_EQ(SetProperties(connection.operator->(), WithAcqMode(analysis, 4)), 1);
  host_.flagAnswer = 0;
  EXPECT_EQ(connection->OpenWindow(100), S_OK);
  host_.flagAnswer = 1;
  EXPECT_EQ(Properties(connection), analysis);
}
