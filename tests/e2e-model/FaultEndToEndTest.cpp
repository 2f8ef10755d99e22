// A probe that stops answering at any transfer, through the plug-in: no crash, one offline
// message once the probe had answered, the setup as it was, and the probe found again.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ProbeRig.h"

namespace e2e_model {
namespace {

// The detected cable is the one setup change a connection makes on its own.
std::string WithoutCable(std::string document) {
  // Either detected mode is turned back into the empty element, so setups taken with and without a
  // probe can be compared as text. A document with neither stays as it is.
  for (const char* cable : {"<CableType Mode='6'/>", "<CableType Mode='9'/>"}) {
    const size_t at = document.find(cable);
    if (at != std::string::npos) document.replace(at, std::string(cable).size(), "<CableType/>");
  }
  return document;
}

// Counts the transfers of an undisturbed bring-up, which sets how many failure points the test
// below has to try.
uint64_t InitializeTransfers() {
  Rig rig;
  EXPECT_TRUE(rig.instance->Initialize(kModuleW).Ok());
  return rig.probe.log().Count();
}

TEST(FaultEndToEnd, InitializeWithAProbeThatStopsAnsweringAtAnyTransfer) {
  std::string fresh;
  {
    // The reference setup comes from a rig whose probe was gone before Initialize; the call must
    // succeed even then.
    Rig rig;
    rig.probe.Unplug();
    EXPECT_TRUE(rig.instance->Initialize(kModuleW).Ok());
    fresh = WithoutCable(TextToUtf8(rig.Answer(u"GetAllSetup")));
  }
  const uint64_t transfers = InitializeTransfers();
  for (uint64_t n = 1; n <= transfers; ++n) {
    SCOPED_TRACE("transfer " + std::to_string(n));
    Rig rig;
    rig.probe.FailFromNthTransfer(n);
    EXPECT_TRUE(rig.instance->Initialize(kModuleW).Ok());
    // Failures at transfers 1 and 2 come before the probe has answered, so they stay silent; from
    // 3 on there is one message. The next line checks that no message of another severity came
    // with it.
    EXPECT_EQ(rig.MessagesOfSeverity(2).size(), n > 2 ? 1u : 0u);
    EXPECT_EQ(rig.host.Record().Messages().size(), n > 2 ? 1u : 0u);
    EXPECT_EQ(rig.Answer(u"GetSerial"), u"0");
    EXPECT_EQ(WithoutCable(TextToUtf8(rig.Answer(u"GetAllSetup"))), fresh);
    EXPECT_EQ(rig.Labels(kModuleW), std::vector<VxString>(4, u"Offline"));
    // The fault lasts from transfer n onward, so the probe has to be plugged in again before the
    // command can find it.
    rig.probe.Replug();
    EXPECT_TRUE(rig.instance->ExecuteCommand(u"FindProbe", u"").Ok());
    EXPECT_EQ(rig.Answer(u"GetSerial"), u"123456");
    EXPECT_EQ(rig.Labels(kModuleW), (std::vector<VxString>{u"Pod 1", u"Pod 2", u"Pod 3", u"Pod 4"}));
  }
}

TEST(FaultEndToEnd, SetPropertiesWithAProbeThatStopsAnsweringAtAnyTransfer) {
  uint64_t transfers = 0;
  VxString properties;
  {
    Rig rig;
    EXPECT_TRUE(rig.instance->Initialize(kModuleW).Ok());
    properties = rig.Answer(u"GetProperties");
    // Initialize has already used the log, so the count before the call is subtracted to leave the
    // transfers of SetProperties alone.
    const uint64_t before = rig.probe.log().Count();
    EXPECT_TRUE(rig.instance->SetProperties(properties).Ok());
    transfers = rig.probe.log().Count() - before;
  }
  // With no transfers the loop would not run and the test would pass without checking anything.
  ASSERT_GT(transfers, 0u);
  for (uint64_t n = 1; n <= transfers; ++n) {
    SCOPED_TRACE("transfer " + std::to_string(n));
    Rig rig;
    ASSERT_TRUE(rig.instance->Initialize(kModuleW).Ok());
    // Armed only after a good bring-up, so the probe has answered and each failure must give a
    // message, even at transfer 1.
    rig.probe.FailFromNthTransfer(n);
    EXPECT_TRUE(rig.instance->SetProperties(properties).Ok());
    EXPECT_EQ(rig.MessagesOfSeverity(2).size(), 1u);
    // The properties must read back as they were although the probe is now offline, which the
    // serial number "0" confirms.
    EXPECT_EQ(rig.Answer(u"GetProperties"), properties);
    EXPECT_EQ(rig.Answer(u"GetSerial"), u"0");
  }
}

}  // namespace
}  // namespace e2e_model
