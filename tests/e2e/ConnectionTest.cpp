// The connection object: its identity, its reference count, the host interfaces it takes
// and gives back, and what it answers with or without an add-in object.
#include "contract/IvxProbeSystem.h"
#include "sim/host/Bstr.h"
#include "sim/probe/SimProbe.h"
#include "tests/support/AddInFixture.h"

namespace e2e {
namespace {

class ConnectionTest : public AddInFixture {};

TEST_F(ConnectionTest, TheMemoryAllocationQueryIsAnsweredBeforeAnyAddIn) {
  auto instance = NewInstance();
  ASSERT_TRUE(instance);
  const auto answer = instance->Query(u"ProbeSystemConnectionUseNewMemAlloc");
  EXPECT_EQ(answer.hr, S_OK);
  EXPECT_EQ(answer.result, 1);
  EXPECT_TRUE(answer.answerSet);
  EXPECT_EQ(answer.answer, u"true");
  // The empty record shows that the connection answers this query by itself, without a call to the
  // host.
  EXPECT_TRUE(host.Record().Entries().empty());
}

TEST_F(ConnectionTest, TheMemoryAllocationQueryNameIsCaseSensitive) {
  // An add-in object is needed here, because without one an unknown query would be answered with
  // zero and no message, as the next test shows.
  auto instance = InitializedInstance();
  ASSERT_TRUE(instance);
  host.Record().Clear();
  const auto answer = instance->Query(u"probesystemconnectionusenewmemalloc");
  EXPECT_EQ(answer.hr, S_OK);
  EXPECT_EQ(answer.result, 0);
  EXPECT_FALSE(answer.answerSet);
  const auto messages = host.Record().Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].severity, 1);
  EXPECT_EQ(messages[0].text, u"Unsupported query: \"probesystemconnectionusenewmemalloc\"");
  EXPECT_EQ(instance->Query(u"ProbeSystemConnectionUseNewMemAlloc").answer, u"true");
}

TEST_F(ConnectionTest, WithoutAnAddInObjectEveryMethodAnswersZeroAndCallsNoHost) {
  auto instance = NewInstance();
  ASSERT_TRUE(instance);
  // Both passes run the same checks on one instance. The end of the first pass initializes and
  // terminates it, which sets up the second, and clears the record so that the check for an empty
  // one holds again.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "before Initialize" : "after Terminate");
    const auto query = instance->Query(u"GetAllSetup");
    EXPECT_EQ(query.hr, S_OK);
    EXPECT_EQ(query.result, 0);
    EXPECT_FALSE(query.answerSet);
    // The calls in a braced list run from left to right, and all of them are finished before the
    // first outcome is checked.
    for (const sim::AddInInstance::Outcome& outcome :
         {instance->SetProperties(u"<Properties/>"), instance->ExecuteCommand(u"FindProbe", u""),
          instance->AddConnection(kModuleX), instance->SaveConfiguration(), instance->Reserved1(1),
          instance->Reserved2(2)}) {
      EXPECT_EQ(outcome.hr, S_OK);
      EXPECT_EQ(outcome.result, 0);
    }
    EXPECT_EQ(instance->ShowDialog(0), S_OK);
    EXPECT_EQ(instance->OpenWindow(1001), S_OK);
    EXPECT_EQ(instance->SetInstanceName(u"renamed"), S_OK);
    EXPECT_EQ(instance->RemoveConnection(kModuleX), S_OK);
    EXPECT_EQ(instance->Reserved3(3), S_OK);
    EXPECT_EQ(instance->Reserved4(4), S_OK);
    EXPECT_EQ(instance->Reserved5(), S_OK);
    // Terminate with nothing to destroy must succeed as well, since the host may call it at either
    // point.
    EXPECT_EQ(instance->Terminate(), S_OK);
    EXPECT_TRUE(host.Record().Entries().empty());
    EXPECT_EQ(instance->SystemReferencesHeld(), 0);

    ASSERT_TRUE(instance->Initialize(kModuleW).Ok());
    EXPECT_EQ(instance->Terminate(), S_OK);
    host.Record().Clear();
  }
}

TEST_F(ConnectionTest, AnObjectWithoutTheHostInterfaceCreatesNoAddIn) {
  auto instance = NewInstance();
  ASSERT_TRUE(instance);
  ForeignObject foreign;
  // The value -1 is one the methods do not return here, so the 0 found afterwards proves that the
  // result is written even when the call fails.
  int32_t result = -1;
  // The call goes straight to the interface, so that an object of the test's choosing can be
  // passed in the host's place.
  EXPECT_EQ(instance->AddIn()->Initialize(&result, &foreign, kModuleW), E_FAIL);
  EXPECT_EQ(result, 0);
  result = -1;
  EXPECT_EQ(instance->AddIn()->RestoreConfiguration(&result, &foreign), E_FAIL);
  EXPECT_EQ(result, 0);
  // Asking the foreign object for interfaces must leave its count as it was, so both failed calls
  // together leave the single original reference.
  EXPECT_EQ(foreign.references, 1);
  EXPECT_EQ(instance->Query(u"GetAllSetup").result, 0);

  // The connection is still usable with a proper host afterwards.
  EXPECT_TRUE(instance->Initialize(kModuleW).Ok());
  EXPECT_EQ(instance->Query(u"GetAllSetup").result, 1);
}

TEST_F(ConnectionTest, RestoringNeedsTheThirdHostInterfaceButInitializingDoesNot) {
  host.OfferSystem3(false);
  auto restored = NewInstance();
  ASSERT_TRUE(restored);
  const auto restore = restored->RestoreConfiguration();
  EXPECT_EQ(restore.hr, E_FAIL);
  EXPECT_EQ(restore.result, 0);
  // The restore is refused before it reads anything from the store, and the next check shows that
  // references taken on the way to that point are given back.
  EXPECT_TRUE(host.Record().Entries().empty());
  EXPECT_EQ(restored->SystemReferencesHeld(), 0);
  EXPECT_EQ(restored->Query(u"GetAllSetup").result, 0);

  auto initialized = NewInstance(u"second");
  ASSERT_TRUE(initialized);
  EXPECT_TRUE(initialized->Initialize(kModuleW).Ok());
  EXPECT_EQ(initialized->Query(u"GetAllSetup").result, 1);
}

TEST_F(ConnectionTest, EachOptionalHostInterfaceMayBeMissing) {
  // These are the three combinations in which at least one optional interface is missing. A new
  // instance is made for each, so no pointer from an earlier combination is reused.
  for (auto [second, third] : {std::pair{false, true}, std::pair{true, false}, std::pair{false, false}}) {
    host.OfferSystem2(second);
    host.OfferSystem3(third);
    auto instance = NewInstance();
    ASSERT_TRUE(instance);
    EXPECT_TRUE(instance->Initialize(kModuleW).Ok());
    // The number of references held is left open, since it may depend on which interfaces were
    // offered. What has to be exact is the 0 after Terminate.
    EXPECT_GE(instance->SystemReferencesHeld(), 1);
    EXPECT_EQ(instance->Terminate(), S_OK);
    EXPECT_EQ(instance->SystemReferencesHeld(), 0);
  }
}

TEST_F(ConnectionTest, TheSecondInterfacePartSharesIdentityAndCount) {
  auto instance = NewInstance();
  ASSERT_TRUE(instance);
  IvxProbeAddIn* first = instance->AddIn();
  void* part = nullptr;
  ASSERT_EQ(first->QueryInterface(IID_IvxProbeAddIn2, &part), S_OK);
  auto* second = static_cast<IvxProbeAddIn2*>(part);
  // The two interfaces live at different addresses in one object, so a pointer to one must never
  // be cast to the other. QueryInterface is the way across.
  EXPECT_NE(static_cast<void*>(second), static_cast<void*>(first));

  void* unknown = nullptr;
  ASSERT_EQ(second->QueryInterface(IID_IUnknown, &unknown), S_OK);
  // COM requires that asking any interface of an object for IUnknown gives the same pointer. In
  // this object it is the address of the first interface.
  EXPECT_EQ(unknown, static_cast<void*>(first));
  void* back = nullptr;
  ASSERT_EQ(second->QueryInterface(IID_IvxProbeAddIn, &back), S_OK);
  EXPECT_EQ(back, static_cast<void*>(first));
  void* again = nullptr;
  ASSERT_EQ(second->QueryInterface(IID_IvxProbeAddIn2, &again), S_OK);
  EXPECT_EQ(again, part);
  void* none = this;
  EXPECT_EQ(second->QueryInterface(IID_IClassFactory, &none), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);

  // Ours, part, unknown, back and again: five references on one count.
  EXPECT_EQ(second->AddRef(), 6u);
  EXPECT_EQ(first->Release(), 5u);
  EXPECT_EQ(second->Release(), 4u);
  static_cast<IUnknown*>(unknown)->Release();
  static_cast<IUnknown*>(back)->Release();
  EXPECT_EQ(static_cast<IUnknown*>(again)->Release(), 1u);
  // The pointer second is still valid although its own reference is gone, because the instance
  // holds the last one on the shared count.
  EXPECT_EQ(second->Reserved4(7), S_OK);
  EXPECT_EQ(second->Reserved5(), S_OK);
}

TEST_F(ConnectionTest, TerminateThenReleaseDestroysTheAddInOnce) {
  auto instance = InitializedInstance();
  ASSERT_TRUE(instance);
  EXPECT_GE(instance->SystemReferencesHeld(), 1);
  EXPECT_EQ(instance->Terminate(), S_OK);
  EXPECT_EQ(instance->SystemReferencesHeld(), 0);
  EXPECT_EQ(instance->Terminate(), S_OK);  // nothing left to destroy
  // Terminate destroys the add-in object but not the connection, which keeps the library loaded
  // until its own final Release.
  EXPECT_EQ(library->CanUnloadNow(), S_FALSE);
  EXPECT_EQ(instance->Release(), 0u);
  EXPECT_EQ(library->CanUnloadNow(), S_OK);
  EXPECT_TRUE(host.Record().Violations().empty());
}

TEST_F(ConnectionTest, TheFinalReleaseWithoutTerminateDestroysTheAddInAndLetsTheHostGo) {
  auto instance = InitializedInstance();
  ASSERT_TRUE(instance);
  IvxProbeAddIn* addIn = instance->AddIn();
  // Going from 2 back to 1 shows that the instance owns a single reference, so the Release below
  // really is the final one and must do the work of the missing Terminate.
  EXPECT_EQ(addIn->AddRef(), 2u);
  EXPECT_EQ(addIn->Release(), 1u);
  EXPECT_EQ(instance->Release(), 0u);
  EXPECT_EQ(library->CanUnloadNow(), S_OK);
  EXPECT_EQ(instance->SystemReferencesHeld(), 0) << "the connection kept references on the host's object";
}

// With a probe online on groups W and X, destroying the add-in object resets both modules'
// correlation offsets: once, whichever way the object goes.
class DestructionTest : public AddInFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    AddInFixture::SetUp();
    sim::ProbeConfig& config = probe.config();
    config.moduleGroups = {{kModuleW, 0}, {kModuleX, 1}};
    // The add-in's waits run on its own clock: the probe's delays pass at once.
    config.clock = [] { return uint64_t{0}; };
    config.fpgaLoadMs = 0;
    config.eepromWriteMs = 0;
    config.flashRecordMs = 0;
    // The probe is plugged in last, when its groups and delays are set, so the host cannot meet it
    // half configured.
    host.PlugDevice(&probe);
  }
  void TearDown() override {
    // The probe is a member of this class and is destroyed before the host in the base class, so
    // the host must let go of its pointer first.
    host.PlugDevice(nullptr);
    AddInFixture::TearDown();
  }

  std::vector<sim::ModuleCommandCall> ResetsSince(size_t first) const {
    std::vector<sim::ModuleCommandCall> resets;
    const auto& entries = host.Record().Entries();
    // Module commands are collected whatever their name, so an unexpected one during destruction
    // would also break the count of two.
    for (size_t i = first; i < entries.size(); ++i)
      if (const auto* command = std::get_if<sim::ModuleCommandCall>(&entries[i].event))
        resets.push_back(*command);
    return resets;
  }

  sim::SimProbe probe;
};

TEST_P(DestructionTest, ResetsEachGroupsProbeDelayOnce) {
  const bool terminate = GetParam();
  auto instance = InitializedInstance();
  ASSERT_TRUE(instance);
  ASSERT_TRUE(instance->AddConnection(kModuleX).Ok());
  ASSERT_EQ(instance->Query(u"GetSerial").answer, u"123456") << "the probe is not online";

  // The current length of the record marks the start of destruction, which keeps commands sent
  // while the probe came online out of the count.
  const size_t before = host.Record().Entries().size();
  if (terminate) {
    EXPECT_EQ(instance->Terminate(), S_OK);
  }
  // After Terminate this Release must not reset the modules a second time. Without Terminate it
  // has to cause both resets itself, so two are expected either way.
  EXPECT_EQ(instance->Release(), 0u);
  const auto resets = ResetsSince(before);
  ASSERT_EQ(resets.size(), 2u);
  // The resets come in group order, group 0 with module W and then group 1 with module X.
  EXPECT_EQ(resets[0].module, kModuleW);
  EXPECT_EQ(resets[1].module, kModuleX);
  for (const auto& reset : resets) {
    EXPECT_EQ(reset.name, u"SetProbeDelay");
    EXPECT_EQ(reset.argument, u"0");
  }
  EXPECT_EQ(host.Module(kModuleW)->probeDelay, 0);
  EXPECT_EQ(host.Module(kModuleX)->probeDelay, 0);
  EXPECT_EQ(instance->SystemReferencesHeld(), 0);
  EXPECT_TRUE(host.Record().Violations().empty());
}

INSTANTIATE_TEST_SUITE_P(Paths, DestructionTest, ::testing::Bool(), [](const auto& info) {
  return info.param ? "TerminateThenRelease" : "ReleaseOnly";
});

TEST_F(ConnectionTest, ReservedMethodsAnswerFalseOrNothing) {
  auto instance = InitializedInstance();
  ASSERT_TRUE(instance);
  host.Record().Clear();
  // An add-in object exists here, unlike in the test without one, and the reserved methods still
  // give the same answers and leave the host alone.
  EXPECT_EQ(instance->Reserved1(1).result, 0);
  EXPECT_EQ(instance->Reserved2(1).result, 0);
  EXPECT_EQ(instance->Reserved3(1), S_OK);
  EXPECT_EQ(instance->Reserved4(1), S_OK);
  EXPECT_EQ(instance->Reserved5(), S_OK);
  EXPECT_TRUE(host.Record().Entries().empty());
}

}  // namespace
}  // namespace e2e
