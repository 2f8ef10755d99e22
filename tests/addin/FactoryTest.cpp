// The four entry points and the class factory, called directly in the library.
#include <gtest/gtest.h>

#include "addin/Exports.h"
#include "addin/ObjectCount.h"
#include "contract/IvxProbeAddIn.h"
#include "platform/Com.h"

namespace {

constexpr GUID kOtherId = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};

IClassFactory* NewFactory() {
  void* out = nullptr;
  EXPECT_EQ(DllGetClassObject(CLSID_vxProbeAddInV7108, IID_IClassFactory, &out), S_OK);
  return static_cast<IClassFactory*>(out);
}

class FactoryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(ObjectCount(), 0) << "a test before this one leaked an object"; }
  void TearDown() override { EXPECT_EQ(DllCanUnloadNow(), S_OK); }
};

}  // namespace

TEST_F(FactoryTest, OtherClassIsNotAvailableAndCreatesNothing) {
  void* out = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(DllGetClassObject(kOtherId, IID_IClassFactory, &out), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(out, reinterpret_cast<void*>(0x1));
  EXPECT_EQ(ObjectCount(), 0);
}

TEST_F(FactoryTest, FactoryAnswersOnlyItsTwoInterfaces) {
  void* out = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(DllGetClassObject(CLSID_vxProbeAddInV7108, IID_IvxProbeAddIn, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(ObjectCount(), 0);

  ASSERT_EQ(DllGetClassObject(CLSID_vxProbeAddInV7108, IID_IUnknown, &out), S_OK);
  auto* factory = static_cast<IClassFactory*>(out);
  EXPECT_EQ(ObjectCount(), 1);
  EXPECT_EQ(factory->AddRef(), 2u);
  EXPECT_EQ(factory->Release(), 1u);
  EXPECT_EQ(factory->Release(), 0u);
}

TEST_F(FactoryTest, LockServerKeepsTheLibraryLoaded) {
  IClassFactory* factory = NewFactory();
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
  EXPECT_EQ(factory->LockServer(1), S_OK);
  factory->Release();
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);

  factory = NewFactory();
  EXPECT_EQ(factory->LockServer(0), S_OK);
  factory->Release();
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

TEST_F(FactoryTest, CreateInstanceGivesTheConnectionsInterfaces) {
  IClassFactory* factory = NewFactory();
  for (const GUID& iid : {IID_IUnknown, IID_IvxProbeAddIn, IID_IvxProbeAddIn2}) {
    void* out = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, iid, &out), S_OK);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(ObjectCount(), 2);
    EXPECT_EQ(static_cast<IUnknown*>(out)->Release(), 0u);
    EXPECT_EQ(ObjectCount(), 1);
  }
  factory->Release();
}

TEST_F(FactoryTest, CreateInstanceFailures) {
  IClassFactory* factory = NewFactory();
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IvxProbeAddIn, nullptr), E_POINTER);

  void* out = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(factory->CreateInstance(reinterpret_cast<IUnknown*>(factory), IID_IvxProbeAddIn, &out),
            CLASS_E_NOAGGREGATION);
  EXPECT_EQ(out, nullptr);

  out = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(ObjectCount(), 1);
  factory->Release();
}

TEST_F(FactoryTest, RegistrationIsRefused) {
  EXPECT_EQ(DllRegisterServer(), E_FAIL);
  EXPECT_EQ(DllUnregisterServer(), E_FAIL);
}
