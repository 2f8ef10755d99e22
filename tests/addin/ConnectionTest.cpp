// The connection object: reference counts and identities, the host interfaces it holds,
// and the methods that reach an add-in which does not exist.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "addin/CvxProbeAddInApp.h"
#include "addin/ObjectCount.h"
#include "tests/addin/ConnectionFixture.h"

namespace {

constexpr char16_t kUseNewMemAlloc[] = u"ProbeSystemConnectionUseNewMemAlloc";
BSTR const kUntouched = reinterpret_cast<BSTR>(0x1234);

// Every method that reaches the add-in, called with a result flag preset to 7.
struct ResultMethod {
  const char* name;
  std::function<HRESULT(IvxProbeAddIn*, int32_t*)> call;
};

const ResultMethod kResultMethods[] = {
    {"Reserved1", [](IvxProbeAddIn* a, int32_t* r) { return a->Reserved1(r, 1); }},
    {"Reserved2", [](IvxProbeAddIn* a, int32_t* r) { return a->Reserved2(r, 1); }},
    {"AddConnection", [](IvxProbeAddIn* a, int32_t* r) { return a->AddConnection(r, 5); }},
    {"SetProperties",
     [](IvxProbeAddIn* a, int32_t* r) { return a->SetProperties(r, NewBstr(u"<Properties/>")); }},
    {"ExecuteCommand",
     [](IvxProbeAddIn* a, int32_t* r) { return a->ExecuteCommand(r, NewBstr(u"FindProbe"), NewBstr(u"")); }},
    {"SaveConfiguration", [](IvxProbeAddIn* a, int32_t* r) { return a->SaveConfiguration(r); }},
    {"Query",
     [](IvxProbeAddIn* a, int32_t* r) {
       BSTR answer = kUntouched;
       const HRESULT hr = a->Query(r, NewBstr(u"GetAllSetup"), &answer);
       EXPECT_EQ(answer, kUntouched);
       return hr;
     }},
};

void ExpectNoAddInAnswers(IvxProbeAddIn* addIn, const HostObject& host) {
  const size_t calls = host.Calls().size();
  for (const ResultMethod& method : kResultMethods) {
    int32_t result = 7;
    EXPECT_EQ(method.call(addIn, &result), S_OK) << method.name;
    EXPECT_EQ(result, 0) << method.name;
  }
  EXPECT_EQ(addIn->ShowDialog(0), S_OK);
  EXPECT_EQ(addIn->OpenWindow(1), S_OK);
  EXPECT_EQ(addIn->SetInstanceName(NewBstr(u"name")), S_OK);
  EXPECT_EQ(addIn->RemoveConnection(5), S_OK);
  EXPECT_EQ(addIn->Reserved3(1), S_OK);
  EXPECT_EQ(host.Calls().size(), calls) << "the host was called without an add-in";
}

// Notes the interfaces asked for and whether every host call finds the add-in's module state
// current.
class HostWatch : public sim::HostListener {
 public:
  explicit HostWatch(HostObject& host) { host.host.SetListener(this); }

  void OnQueryInterface(const GUID& iid) override { queried.push_back(iid); }
  void OnCall(const sim::RecordEntry&) override {
    if (CurrentModuleState() == nullptr) moduleStateAlwaysCurrent = false;
  }

  std::vector<GUID> queried;
  bool moduleStateAlwaysCurrent = true;
};

}  // namespace

TEST(ConnectionTest, UseNewMemAllocIsAnsweredBeforeAnyAddIn) {
  ConnectionRef connection;
  EXPECT_EQ(QueryText(connection.operator->(), kUseNewMemAlloc), std::make_pair(1, VxString(u"true")));

  int32_t result = 7;
  BSTR answer = kUntouched;
  EXPECT_EQ(connection->Query(&result, NewBstr(u"probesystemconnectionusenewmemalloc"), &answer), S_OK);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(answer, kUntouched);
}

TEST(ConnectionTest, MethodsWithoutAddInAnswerZeroBeforeAndAfterTheAddIn) {
  HostObject host;
  ConnectionRef connection;
  ExpectNoAddInAnswers(connection.operator->(), host);

  int32_t result = 0;
  ASSERT_EQ(connection->Initialize(&result, host.System(), 1), S_OK);
  ASSERT_EQ(connection->Terminate(), S_OK);
  ExpectNoAddInAnswers(connection.operator->(), host);
  EXPECT_EQ(connection->Terminate(), S_OK);
  EXPECT_EQ(QueryText(connection.operator->(), kUseNewMemAlloc).first, 1);
}

TEST(ConnectionTest, BothInterfacePartsShareOneIdentityAndCount) {
  ConnectionRef connection;
  void* second = nullptr;
  ASSERT_EQ(connection->QueryInterface(IID_IvxProbeAddIn2, &second), S_OK);
  auto* part2 = static_cast<IvxProbeAddIn2*>(second);
  EXPECT_NE(second, static_cast<void*>(connection.operator->()));

  void* unknown = nullptr;
  ASSERT_EQ(part2->QueryInterface(IID_IUnknown, &unknown), S_OK);
  EXPECT_EQ(unknown, static_cast<void*>(connection.operator->()));
  void* first = nullptr;
  ASSERT_EQ(part2->QueryInterface(IID_IvxProbeAddIn, &first), S_OK);
  EXPECT_EQ(first, unknown);

  // Four references now: the holder's, the second part's and two from the queries.
  EXPECT_EQ(part2->AddRef(), 5u);
  EXPECT_EQ(connection->Release(), 4u);
  for (int i = 0; i < 3; ++i) part2->Release();

  void* other = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(part2->QueryInterface(IID_IClassFactory, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(part2->Reserved4(3), S_OK);
  EXPECT_EQ(part2->Reserved5(), S_OK);
}

TEST(ConnectionTest, FinalReleaseDeletesTheObject) {
  const int32_t before = ObjectCount();
  auto* connection = new CvxProbeSystemConnection3();
  EXPECT_EQ(ObjectCount(), before + 1);
  EXPECT_EQ(connection->AddRef(), 1u);
  EXPECT_EQ(connection->AddRef(), 2u);
  EXPECT_EQ(connection->Release(), 1u);
  EXPECT_EQ(connection->Release(), 0u);
  EXPECT_EQ(ObjectCount(), before);
}

TEST(ConnectionTest, MissingMainInterfaceFailsAndCreatesNothing) {
  HostObject host({.system = false});
  ConnectionRef connection;
  int32_t result = 7;
  EXPECT_EQ(connection->Initialize(&result, host.System2(), 1), E_FAIL);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(connection->RestoreConfiguration(&result, host.System2()), E_FAIL);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(connection->Initialize(&result, nullptr, 1), E_FAIL);
  EXPECT_EQ(host.HeldReferences(), 0);
  EXPECT_FALSE(connection.Object().HoldsSystem());
  EXPECT_TRUE(host.Calls().empty());
}

TEST(ConnectionTest, RestoreNeedsTheThirdInterfaceInitializeDoesNot) {
  HostObject host({.system3 = false});
  int32_t result = 7;
  {
    ConnectionRef connection;
    EXPECT_EQ(connection->RestoreConfiguration(&result, host.System()), E_FAIL);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(host.HeldReferences(), 0);
  }
  ConnectionRef connection;
  EXPECT_EQ(connection->Initialize(&result, host.System(), 1), S_OK);
  EXPECT_TRUE(connection.Object().HoldsSystem());
  EXPECT_TRUE(connection.Object().HoldsSystem2());
  EXPECT_FALSE(connection.Object().HoldsSystem3());
  EXPECT_EQ(host.HeldReferences(), 2);
}

TEST(ConnectionTest, HostInterfacesAreReleasedByTerminateOrByTheFinalRelease) {
  HostObject host;
  int32_t result = 0;
  {
    ConnectionRef connection;
    ASSERT_EQ(connection->Initialize(&result, host.System(), 1), S_OK);
    EXPECT_EQ(host.HeldReferences(), 3);
    EXPECT_EQ(connection->Terminate(), S_OK);
    EXPECT_EQ(host.HeldReferences(), 0);
  }
  ConnectionRef connection;
  ASSERT_EQ(connection->RestoreConfiguration(&result, host.System()), S_OK);
  EXPECT_EQ(host.HeldReferences(), 3);
  connection.Reset();
  EXPECT_EQ(host.HeldReferences(), 0);
}

TEST(ConnectionTest, ASecondStartIsRefused) {
  HostObject host;
  ConnectionRef connection;
  int32_t result = 0;
  ASSERT_EQ(connection->Initialize(&result, host.System(), 1), S_OK);
  const size_t calls = host.Calls().size();
  result = 7;
  EXPECT_EQ(connection->Initialize(&result, host.System(), 1), E_FAIL);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(connection->RestoreConfiguration(&result, host.System()), E_FAIL);
  EXPECT_EQ(host.HeldReferences(), 3);
  EXPECT_EQ(host.Calls().size(), calls);
}

TEST(ConnectionTest, HostCallsRunUnderTheLibrarysModuleState) {
  HostObject host;
  HostWatch watch(host);
  ConnectionRef connection;
  int32_t result = 0;
  ASSERT_EQ(connection->Initialize(&result, host.System(), 1), S_OK);
  ASSERT_EQ(connection->SaveConfiguration(&result), S_OK);
  ASSERT_EQ(connection->Terminate(), S_OK);
  EXPECT_FALSE(host.Calls().empty());
  EXPECT_TRUE(watch.moduleStateAlwaysCurrent);
  EXPECT_EQ(CurrentModuleState(), nullptr);
}

namespace {

// What a start asks of the host object, level by level, and what it keeps.
struct StartCase {
  const char* what;
  HostOffers offers;
  bool restore;
  HRESULT hr;
  std::vector<GUID> queried;  // in this order
};

const GUID kMain = IID_IvxProbeSystem;
const GUID kSecond = IID_IvxProbeSystem2;
const GUID kThird = IID_IvxProbeSystem3;

const StartCase kStartCases[] = {
    {"Initialize, every interface", {}, false, S_OK, {kThird, kSecond, kMain}},
    {"Initialize without the second", {.system2 = false}, false, S_OK, {kThird, kSecond, kMain}},
    {"Initialize without the third", {.system3 = false}, false, S_OK, {kThird, kSecond, kMain}},
    {"Initialize without the main one", {.system = false}, false, E_FAIL, {kThird, kSecond, kMain}},
    {"Restore, every interface", {}, true, S_OK, {kThird, kMain, kSecond}},
    {"Restore without the second", {.system2 = false}, true, S_OK, {kThird, kMain, kSecond}},
    {"Restore without the third", {.system3 = false}, true, E_FAIL, {kThird}},
    {"Restore without the main one", {.system = false}, true, E_FAIL, {kThird, kMain}},
};

class ConnectionStartTest : public ::testing::TestWithParam<StartCase> {};

}  // namespace

TEST_P(ConnectionStartTest, QueriesEachLevelsInterfacesInItsOrder) {
  const StartCase& c = GetParam();
  SCOPED_TRACE(c.what);
  HostObject host(c.offers);
  HostWatch watch(host);
  ConnectionRef connection;
  IUnknown* system = host.System2();
  int32_t result = 7;
  const HRESULT hr = c.restore ? connection->RestoreConfiguration(&result, system)
                               : connection->Initialize(&result, system, 1);
  EXPECT_EQ(hr, c.hr);
  EXPECT_EQ(watch.queried, c.queried);

  const bool started = SUCCEEDED(hr);
  if (!started) {
    EXPECT_EQ(result, 0);
  }
  EXPECT_EQ(connection.Object().HoldsSystem(), started);
  EXPECT_EQ(connection.Object().HoldsSystem2(), started && c.offers.system2);
  EXPECT_EQ(connection.Object().HoldsSystem3(), started && c.offers.system3);
  EXPECT_EQ(host.HeldReferences(), started ? 1 + c.offers.system2 + c.offers.system3 : 0);
  EXPECT_EQ(QueryText(connection.operator->(), u"GetAllSetup").first, started ? 1 : 0);

  EXPECT_EQ(connection->Terminate(), S_OK);
  EXPECT_EQ(host.HeldReferences(), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, ConnectionStartTest, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });
