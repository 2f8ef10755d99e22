// The add-in base classes: what they learn from the host when built, and the rule that a
// host service answers false without calling anything when no host system is held.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "services/CvxProbeAddInBase.h"
#include "services/RegistryLookup.h"
#include "tests/support/MockHostConnection.h"
#include "tests/support/TestAddIn.h"
#include "tests/support/TestRegistry.h"

using ::testing::_;
using ::testing::DoAll;
using ::testing::NiceMock;
using ::testing::Return;
using ::testing::SetArgReferee;
using ::testing::StrictMock;

namespace {

class HostServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ModuleHostLocations() = HostLocations{};
    ON_CALL(connection_, HoldsSystem()).WillByDefault(Return(true));
  }
  void TearDown() override { ModuleHostLocations() = saved_; }

  void AnswerInstrument(const VxString& type) {
    EXPECT_CALL(connection_, GetSystemValue(VxString(u"InstrumentType"), _))
        .WillOnce(DoAll(SetArgReferee<1>(type), Return(true)));
  }

  NiceMock<MockHostConnection> connection_;

 private:
  HostLocations saved_ = ModuleHostLocations();
};

}  // namespace

TEST_F(HostServicesTest, MsoHostSetsTheModuleWideFlagAndRootKey) {
  AnswerInstrument(u"MSO");
  EXPECT_CALL(connection_, GetSystemValue(VxString(u"GetSystemRootKey"), _))
      .WillOnce(DoAll(SetArgReferee<1>(VxString(u"SOFTWARE\\Scope\\Locations")), Return(true)));
  TestAddIn addIn(&connection_);
  EXPECT_EQ(addIn.InstrumentKind(), 1);
  EXPECT_TRUE(ModuleHostLocations().msoHost);
  EXPECT_EQ(ModuleHostLocations().rootKey, u"SOFTWARE\\Scope\\Locations");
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

  AnswerInstrument(u"MSO");
  EXPECT_CALL(connection_, GetSystemValue(VxString(u"GetSystemRootKey"), _))
      .WillOnce(DoAll(SetArgReferee<1>(VxString(u"SOFTWARE\\Scope\\Locations")), Return(true)));
  { TestAddIn mso(&connection_); }
  EXPECT_EQ(LocationsValue(u"AddIns"), u"C:\\MSO\\AddIns");

  AnswerInstrument(u"LogicAnalyzer");
  { TestAddIn analyzer(&connection_); }
  EXPECT_EQ(LocationsValue(u"AddIns"), u"C:\\MSO\\AddIns");
}

TEST_F(HostServicesTest, LogicAnalyzerHostAsksForNoRootKey) {
  AnswerInstrument(u"LogicAnalyzer");
  EXPECT_CALL(connection_, GetSystemValue(VxString(u"GetSystemRootKey"), _)).Times(0);
  TestAddIn addIn(&connection_);
  EXPECT_EQ(addIn.InstrumentKind(), 0);
  EXPECT_FALSE(ModuleHostLocations().msoHost);
}

TEST_F(HostServicesTest, InstrumentTypeComparesExactly) {
  AnswerInstrument(u"mso");
  TestAddIn addIn(&connection_);
  EXPECT_EQ(addIn.InstrumentKind(), 0);
}

TEST_F(HostServicesTest, ServicesForwardToTheConnection) {
  TestAddIn addIn(&connection_);
  EXPECT_CALL(connection_, ShowMessage(1, VxString(u"text"))).WillOnce(Return(true));
  EXPECT_TRUE(addIn.ShowMessage(MessageSeverity::Error, u"text"));
  EXPECT_CALL(connection_, AskQuestion(testing::Eq(2), 0, VxString(u"Sure?")))
      .WillOnce(DoAll(SetArgReferee<0>(1), Return(true)));
  QuestionAnswer answer = QuestionAnswer::No;
  EXPECT_TRUE(addIn.AskQuestion(answer, 0, u"Sure?"));
  EXPECT_EQ(answer, QuestionAnswer::Yes);
  EXPECT_CALL(connection_, ModuleCommand(7, VxString(u"SetProbeDelay"), VxString(u"0")))
      .WillOnce(Return(false));
  EXPECT_FALSE(addIn.ModuleCommand(7, u"SetProbeDelay", u"0"));
}

TEST(HostServicesWithoutSystemTest, EveryServiceAnswersFalseAndCallsNothing) {
  StrictMock<MockHostConnection> connection;
  EXPECT_CALL(connection, HoldsSystem()).WillRepeatedly(Return(false));
  EXPECT_CALL(connection, HoldsSystem2()).WillRepeatedly(Return(false));
  EXPECT_CALL(connection, HoldsSystem3()).WillRepeatedly(Return(false));
  TestAddIn addIn(&connection);
  TestAddIn orphan(nullptr);
  for (CvxProbeAddInBase3* a : {&addIn, &orphan}) {
    VxString text = u"kept";
    int32_t word = 5;
    bool flag = true;
    uint8_t bytes[2] = {};
    std::vector<ModulePod> pods(2);
    EventEditorAnswer answer;
    EXPECT_FALSE(a->GetInstanceName(u"d", text));
    EXPECT_FALSE(a->RegisterWindow(u"Setup", word));
    QuestionAnswer question = QuestionAnswer::No;
    EXPECT_FALSE(a->ShowMessage(MessageSeverity::Error, u"m"));
    EXPECT_FALSE(a->AskQuestion(question, 0, u"q"));
    EXPECT_EQ(question, QuestionAnswer::No);
    EXPECT_FALSE(a->UpdateProgress(u"p", 1, flag));
    EXPECT_FALSE(a->GetConfigString(u"n", text));
    EXPECT_FALSE(a->GetConfigLong(u"n", word));
    EXPECT_FALSE(a->GetSystemValue(u"n", text));
    EXPECT_FALSE(a->GetModulePods(1, pods));
    EXPECT_TRUE(pods.empty());
    EXPECT_FALSE(a->I2cRead(1, 16, word, bytes));
    EXPECT_FALSE(a->SelectEvent(EventEditorRequest{}, answer));
    EXPECT_EQ(text, u"kept");
    EXPECT_EQ(word, 5);
    EXPECT_TRUE(flag);
    EXPECT_EQ(a->InstrumentKind(), 0);
  }
}

TEST(AddInBaseDefaultsTest, ReservedAndDefaultOperations) {
  NiceMock<MockHostConnection> connection;
  TestAddIn addIn(&connection);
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

TEST(AddInBase3Test, SelectEventNeedsTheThirdHostInterface) {
  NiceMock<MockHostConnection> connection;
  ON_CALL(connection, HoldsSystem()).WillByDefault(Return(true));
  ON_CALL(connection, HoldsSystem3()).WillByDefault(Return(false));
  TestAddIn addIn(&connection);
  EventEditorAnswer answer;
  EXPECT_CALL(connection, SelectEvent(_, _)).Times(0);
  EXPECT_FALSE(addIn.SelectEvent(EventEditorRequest{}, answer));

  ON_CALL(connection, HoldsSystem3()).WillByDefault(Return(true));
  EXPECT_CALL(connection, SelectEvent(_, _)).WillOnce(Return(true));
  EXPECT_TRUE(addIn.SelectEvent(EventEditorRequest{}, answer));
}
