// The system registry on Windows: the key opened for reading, one string value read, the key
// closed again.
#include <windows.h>

#include "platform/Registry.h"
#include "platform/win32/WideText.h"

namespace platform {
namespace {

// KEY_READ: standard read rights, query value, enumerate subkeys, notify.
constexpr REGSAM kReadAccess = 0x20019;

HKEY SystemRoot(RegistryRoot root) {
  return root == RegistryRoot::ClassesRoot ? HKEY_CLASSES_ROOT : HKEY_LOCAL_MACHINE;
}

class OpenKey {
 public:
  OpenKey(RegistryRoot root, VxStringView path) {
    if (::RegOpenKeyExW(SystemRoot(root), win32::ToWide(path).c_str(), 0, kReadAccess, &key_) !=
        ERROR_SUCCESS)
      key_ = nullptr;
  }
  ~OpenKey() {
    if (key_) ::RegCloseKey(key_);
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

bool IsText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; }

}  // namespace

bool ReadRegistryString(RegistryRoot root, VxStringView keyPath, VxStringView valueName, VxString& value) {
  const OpenKey key(root, keyPath);
  if (!key.get()) return false;
  const std::wstring name = win32::ToWide(valueName);
  const wchar_t* queried = name.empty() ? nullptr : name.c_str();
  // The value may change between the size query and the read: asked again until it fits.
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD type = 0;
    DWORD bytes = 0;
    if (::RegQueryValueExW(key.get(), queried, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
        !IsText(type))
      return false;
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD got = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    const LONG status =
        ::RegQueryValueExW(key.get(), queried, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &got);
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS || !IsText(type)) return false;
    // A stored string need not end in a 0, and may hold several.
    text.resize(got / sizeof(wchar_t));
    const size_t end = text.find(L'\0');
    if (end != std::wstring::npos) text.resize(end);
    value = win32::FromWide(text);
    return true;
  }
  return false;
}

}  // namespace platform
