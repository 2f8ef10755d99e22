#pragma once
// The end-to-end bench: the add-in library loaded from its build path into the emulated
// host, with four analyzer modules, a registry file of the test's own and no real waiting.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "contract/IvxProbeAddIn.h"
#include "sim/host/EmulatedHost.h"

namespace e2e {

inline constexpr int32_t kModuleW = 0x1101;
inline constexpr int32_t kModuleX = 0x1102;
inline constexpr int32_t kModuleY = 0x1103;
inline constexpr int32_t kModuleZ = 0x1104;
inline constexpr int32_t kPodsPerModule = 4;

inline constexpr const char16_t* kClassKey = u"CLSID\\{5BB612DB-48AE-4125-B317-05914BCB7728}";

class AddInFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Replaces the registry file with these lines after the editor's header line.
  void WriteRegistry(const std::string& body);
  std::string RegistryBytes() const;

  // A new add-in object (the host's CreateInstance path), failing the test if there is none.
  std::unique_ptr<sim::AddInInstance> NewInstance(const VxString& storeKey = u"V7108");
  // A new instance after Initialize with module W.
  std::unique_ptr<sim::AddInInstance> InitializedInstance(const VxString& storeKey = u"V7108");

  std::filesystem::path folder;
  std::string registryPath;
  sim::EmulatedHost host;
  std::unique_ptr<sim::AddInLibrary> library;
};

// A COM object of the test's own, answering nothing but IUnknown.
class ForeignObject : public IUnknown {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(const GUID& iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }
  int32_t references = 1;
};

std::string HexOf(HRESULT hr);

}  // namespace e2e
