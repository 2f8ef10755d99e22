// The connection's host services: the out-value rules and who frees which text. Under
// AddressSanitizer a text freed twice or never shows up as an error of its own.
#include <gtest/gtest.h>

#include "tests/addin/ConnectionFixture.h"

namespace {

class ConnectionServicesTest : public ::testing::Test {
 protected:
  void Start(FakeProbeSystem::Offers offers = {}) {
    host_ = std::make_unique<FakeProbeSystem>(offers);
    int32_t result = 0;
    ASSERT_EQ(connection_->Initialize(&result, static_cast<IvxProbeSystem*>(host_.get()), 1), S_OK);
    host_->journal.clear();
    host_->messages.clear();
  }
  HostConnection& Services() { return connection_.Object(); }

  std::unique_ptr<FakeProbeSystem> host_;
  ConnectionRef connection_;
};

}  // namespace

TEST_F(ConnectionServicesTest, InstanceNameFallsBackToTheDefaultOnlyForANullText) {
  Start();
  VxString name = u"old";
  EXPECT_TRUE(Services().GetInstanceName(u"V7108A/B", name));
  EXPECT_EQ(name, u"V7108A/B");

  host_->instanceName = u"";
  EXPECT_TRUE(Services().GetInstanceName(u"V7108A/B", name));
  EXPECT_EQ(name, u"");

  host_->instanceName = u"Bench";
  host_->flagAnswer = 0;
  EXPECT_FALSE(Services().GetInstanceName(u"V7108A/B", name));
  EXPECT_EQ(name, u"Bench");
}

TEST_F(ConnectionServicesTest, AnswerTextsCountOnlyWithFlagOne) {
  Start();
  host_->strings[u"Name"] = u"stored";
  host_->systemValues[u"InstrumentType"] = u"MSO";
  VxString text = u"old";
  host_->flagAnswer = 2;
  EXPECT_TRUE(Services().GetConfigString(u"Name", text));
  EXPECT_TRUE(Services().GetSystemValue(u"InstrumentType", text));
  EXPECT_TRUE(Services().ModuleQuery(3, u"GetName", text));
  EXPECT_EQ(text, u"old");

  host_->flagAnswer = 1;
  EXPECT_TRUE(Services().GetSystemValue(u"InstrumentType", text));
  EXPECT_EQ(text, u"MSO");
  EXPECT_TRUE(Services().GetConfigString(u"Name", text));
  EXPECT_EQ(text, u"stored");
  EXPECT_TRUE(Services().ModuleQuery(3, u"GetName", text));
  EXPECT_EQ(text, u"module answer");
  EXPECT_FALSE(Services().GetConfigString(u"Missing", text));
  EXPECT_EQ(text, u"module answer");
}

TEST_F(ConnectionServicesTest, WordsAreWrittenBackEvenWhenTheCallFails) {
  Start();
  host_->flagAnswer = 0;
  int32_t handle = 0;
  EXPECT_FALSE(Services().RegisterWindow(u"Setup", handle));
  EXPECT_NE(handle, 0);

  int32_t answer = 2;
  host_->questionAnswer = 1;
  EXPECT_FALSE(Services().AskQuestion(answer, 0, u"Sure?"));
  EXPECT_EQ(answer, 1);

  uint8_t buffer[4] = {};
  int32_t count = 4;
  EXPECT_FALSE(Services().I2cRead(1, 16, count, buffer));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(buffer[0], 0x5A);
  EXPECT_EQ(host_->journal.back(), u"I2cRead 1 16 4");
  count = 3;
  EXPECT_FALSE(Services().I2cWrite(1, 16, count, buffer));
  EXPECT_EQ(count, 1);

  host_->longs[u"ConfigVersion"] = 4;
  for (auto read : {&HostConnection::GetConfigLong, &HostConnection::GetConfigHandle}) {
    int32_t value = 0;
    EXPECT_FALSE((Services().*read)(u"ConfigVersion", value));
    EXPECT_EQ(value, 4);
  }
}

TEST_F(ConnectionServicesTest, CancelAndPodStateAreWordOne) {
  Start();
  bool cancelled = false;
  host_->progressCancel = 1;
  EXPECT_TRUE(Services().UpdateProgress(u"Erasing", 3, cancelled));
  EXPECT_TRUE(cancelled);
  host_->progressCancel = 2;
  EXPECT_TRUE(Services().EndProgress(cancelled));
  EXPECT_FALSE(cancelled);
  bool set = false;
  EXPECT_TRUE(Services().QueryPodState(1, 2, set));
  EXPECT_TRUE(set);
}

TEST_F(ConnectionServicesTest, PodListIsCopiedAndTheHostArrayFreed) {
  Start();
  host_->pods = {{{1, 10, 0, 0}, 1, u"A1"}, {{1, 11, 0, 0}, 0, u"A2"}};
  std::vector<ModulePod> pods(3);
  ASSERT_TRUE(Services().GetModulePods(7, pods));
  ASSERT_EQ(pods.size(), 2u);
  EXPECT_EQ(pods[0].words[1], 10);
  EXPECT_TRUE(pods[0].flag);
  EXPECT_EQ(pods[0].text, u"A1");
  EXPECT_FALSE(pods[1].flag);
  EXPECT_EQ(pods[1].text, u"A2");

  host_->flagAnswer = 0;
  EXPECT_FALSE(Services().GetModulePods(7, pods));
  EXPECT_TRUE(pods.empty());

  host_->flagAnswer = 1;
  host_->podsReturnNull = true;
  EXPECT_FALSE(Services().GetModulePods(7, pods));
}

// A pod record's flag counts only when it is exactly 1.
TEST_F(ConnectionServicesTest, PodFlagIsSetOnlyByOne) {
  Start();
  const int32_t flags[] = {1, 0, 2, -1, 0x101, 3};
  host_->pods.clear();
  for (int32_t flag : flags) host_->pods.push_back({{1, 10 + flag, 0, 0}, flag, u"P"});
  std::vector<ModulePod> pods;
  ASSERT_TRUE(Services().GetModulePods(7, pods));
  ASSERT_EQ(pods.size(), std::size(flags));
  for (size_t i = 0; i < std::size(flags); ++i) EXPECT_EQ(pods[i].flag, flags[i] == 1) << "flag " << flags[i];
}

TEST_F(ConnectionServicesTest, MessagesGoOutWithSeverityAndZero) {
  Start();
  EXPECT_TRUE(Services().ShowMessage(2, u"Probe offline"));
  EXPECT_TRUE(Services().SetPodLabels(1, 2, u"a", u"b", u"c", u"d"));
  EXPECT_TRUE(Services().ConfigureI2c(1, 24, 1));
  ASSERT_EQ(host_->messages.size(), 1u);
  EXPECT_EQ(host_->messages[0], std::make_pair(2, VxString(u"Probe offline")));
  EXPECT_EQ(host_->journal[1], u"SetPodLabels 1 2 a b c d");
  EXPECT_EQ(host_->journal[2], u"ConfigureI2c 1 24 1");
}

TEST_F(ConnectionServicesTest, SelectEventIgnoresTheFlagAndFreesItsOwnRequest) {
  Start();
  EventEditorRequest request{u"InfiniBand Packet", u"", u"<Event/>", u"<State/>", 24};
  EventEditorAnswer answer;
  host_->selectKindWord = 0;
  EXPECT_TRUE(Services().SelectEvent(request, answer));
  EXPECT_TRUE(answer.rightKind);
  EXPECT_EQ(answer.eventText, u"event");
  EXPECT_EQ(answer.patternText, u"pattern");
  EXPECT_EQ(host_->journal.back(), u"SelectEvent InfiniBand Packet 24");

  host_->selectKindWord = 1;
  EXPECT_TRUE(Services().SelectEvent(request, answer));
  EXPECT_FALSE(answer.rightKind);
}

TEST_F(ConnectionServicesTest, WithoutTheThirdInterfaceSelectEventAnswersFalse) {
  Start({.system3 = false});
  EventEditorAnswer answer;
  EXPECT_FALSE(Services().SelectEvent(EventEditorRequest{}, answer));
  EXPECT_TRUE(host_->journal.empty());
}

TEST_F(ConnectionServicesTest, AfterTerminateEveryServiceAnswersFalseAtOnce) {
  Start();
  ASSERT_EQ(connection_->Terminate(), S_OK);
  host_->journal.clear();
  VxString text = u"kept";
  int32_t word = 9;
  EXPECT_FALSE(Services().ShowMessage(1, u"x"));
  EXPECT_FALSE(Services().GetInstanceName(u"d", text));
  EXPECT_FALSE(Services().GetConfigLong(u"n", word));
  EXPECT_EQ(text, u"kept");
  EXPECT_EQ(word, 9);
  EXPECT_TRUE(host_->journal.empty());
}
