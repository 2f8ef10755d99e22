#include "tests/support/AddInFixture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace e2e {

void AddInFixture::SetUp() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name =
      "vx-e2e-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name();
  for (char& c : name)
    if (c == '/') c = '_';
  folder = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(folder);
  registryPath = (folder / "registry.reg").string();
  WriteRegistry("");
  ::setenv("VX_REGISTRY", registryPath.c_str(), 1);

  std::string error;
  library = sim::AddInLibrary::Load(VX_ADDIN_PATH, error);
  ASSERT_TRUE(library) << error;
  ASSERT_EQ(library->CanUnloadNow(), S_OK) << "an earlier test left add-in objects alive";

  const int32_t modules[] = {kModuleW, kModuleX, kModuleY, kModuleZ};
  const char16_t* names[] = {u"Module W", u"Module X", u"Module Y", u"Module Z"};
  for (int i = 0; i < 4; ++i)
    ASSERT_TRUE(host.AddModule(modules[i], names[i], sim::MakePods(kPodsPerModule, 100 * (i + 1))));
}

void AddInFixture::TearDown() {
  if (library) {
    EXPECT_EQ(library->CanUnloadNow(), S_OK) << "add-in objects are still alive";
  }
  library.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void AddInFixture::WriteRegistry(const std::string& body) {
  std::ofstream(registryPath, std::ios::binary | std::ios::trunc)
      << "Windows Registry Editor Version 5.00\r\n\r\n"
      << body;
}

std::string AddInFixture::RegistryBytes() const {
  std::ifstream file(registryPath, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::unique_ptr<sim::AddInInstance> AddInFixture::NewInstance(const VxString& storeKey) {
  std::string error;
  std::unique_ptr<sim::AddInInstance> instance = host.CreateInstance(*library, storeKey, error);
  EXPECT_TRUE(instance) << error;
  return instance;
}

std::unique_ptr<sim::AddInInstance> AddInFixture::InitializedInstance(const VxString& storeKey) {
  std::unique_ptr<sim::AddInInstance> instance = NewInstance(storeKey);
  if (!instance) return instance;
  const sim::AddInInstance::Outcome outcome = instance->Initialize(kModuleW);
  EXPECT_EQ(outcome.hr, S_OK);
  EXPECT_EQ(outcome.result, 1);
  return instance;
}

HRESULT STDMETHODCALLTYPE ForeignObject::QueryInterface(const GUID& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (iid != IID_IUnknown) return E_NOINTERFACE;
  *out = this;
  AddRef();
  return S_OK;
}

std::string HexOf(HRESULT hr) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
  return text;
}

}  // namespace e2e
