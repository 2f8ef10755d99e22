// The keys of the registry text written into the Wine (or Windows) registry: HKEY_CLASSES_ROOT
// and HKEY_LOCAL_MACHINE are mapped onto a scratch key of this object's own under
// HKEY_CURRENT_USER, so that a test never reads or writes the prefix's real keys, and the
// scratch key is deleted at the end.
#include "tests/support/TestRegistry.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/Registry.h"
#include "platform/win32/WideText.h"

using platform::Registry;
using platform::RegistryRoot;
using platform::win32::ToWide;

struct TestRegistry::State {
  std::wstring scratch;
  HKEY classes = nullptr;
  HKEY machine = nullptr;
};

namespace {

LONG CreateKey(HKEY root, const std::wstring& path, HKEY& key) {
  return ::RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
}

void WriteKey(HKEY mapped, VxStringView keyPath, const Registry::Values& values) {
  HKEY key = nullptr;
  const LONG created = keyPath.empty() ? ::RegOpenKeyExW(mapped, nullptr, 0, KEY_ALL_ACCESS, &key)
                                       : CreateKey(mapped, ToWide(keyPath), key);
  ASSERT_EQ(created, ERROR_SUCCESS) << "registry key not made";
  for (const auto& [name, text] : values) {
    const std::wstring wide = ToWide(text);
    EXPECT_EQ(
        ::RegSetValueExW(key, ToWide(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                         static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t))),
        ERROR_SUCCESS);
  }
  ::RegCloseKey(key);
}

}  // namespace

TestRegistry::TestRegistry(const std::string& body) : state_(std::make_unique<State>()) {
  static int serial = 0;
  state_->scratch = L"Software\\vx-test-registry-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                    std::to_wstring(++serial);
  EXPECT_EQ(CreateKey(HKEY_CURRENT_USER, state_->scratch + L"\\classes", state_->classes), ERROR_SUCCESS);
  EXPECT_EQ(CreateKey(HKEY_CURRENT_USER, state_->scratch + L"\\machine", state_->machine), ERROR_SUCCESS);
  Registry::FromBytes("Windows Registry Editor Version 5.00\r\n\r\n" + body)
      .ForEachKey([this](RegistryRoot root, VxStringView keyPath, const Registry::Values& values) {
        WriteKey(root == RegistryRoot::ClassesRoot ? state_->classes : state_->machine, keyPath, values);
      });
  EXPECT_EQ(::RegOverridePredefKey(HKEY_CLASSES_ROOT, state_->classes), ERROR_SUCCESS);
  EXPECT_EQ(::RegOverridePredefKey(HKEY_LOCAL_MACHINE, state_->machine), ERROR_SUCCESS);
}

TestRegistry::~TestRegistry() {
  ::RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
  ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
  ::RegCloseKey(state_->classes);
  ::RegCloseKey(state_->machine);
  ::RegDeleteTreeW(HKEY_CURRENT_USER, state_->scratch.c_str());
}
