#include <windows.h>
// <windows.h> first: it defines what the project's headers would otherwise define.
#include <objbase.h>

#include "platform/win32/ComRuntime.h"

#include <cstring>

#include "platform/win32/WideText.h"

namespace platform::win32 {
namespace {

GUID AsGuid(const void* id) {
  GUID guid;
  std::memcpy(&guid, id, sizeof guid);
  return guid;
}

bool Refused(LONG status, const std::string& what, std::string& error) {
  if (status == ERROR_SUCCESS) return false;
  error = what + ": " + SystemErrorText(static_cast<unsigned long>(status));
  return true;
}

// A key below a root, made when missing, open for writing while the object lives.
class WritableKey {
 public:
  WritableKey(HKEY root, const std::wstring& path, LONG& status) {
    status = ::RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                               nullptr, &key_, nullptr);
    if (status != ERROR_SUCCESS) key_ = nullptr;
  }
  ~WritableKey() {
    if (key_) ::RegCloseKey(key_);
  }
  WritableKey(const WritableKey&) = delete;
  WritableKey& operator=(const WritableKey&) = delete;

  LONG SetText(const std::wstring& name, const std::wstring& text) const {
    const DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return ::RegSetValueExW(key_, name.empty() ? nullptr : name.c_str(), 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(text.c_str()), bytes);
  }

 private:
  HKEY key_ = nullptr;
};

struct KeyValue {
  std::wstring subKey;  // below the class key
  std::wstring name;    // empty: the default value
  std::wstring text;
};

bool WriteText(HKEY root, const std::wstring& path, const std::wstring& name, const std::wstring& text,
               const std::string& where, std::string& error) {
  LONG status = ERROR_SUCCESS;
  const WritableKey key(root, path, status);
  if (Refused(status, "cannot make the registry key " + where, error)) return false;
  return !Refused(key.SetText(name, text), "cannot write the registry value of " + where, error);
}

std::wstring ClassKey(const void* classId) { return L"CLSID\\" + ToWide(ClassIdText(classId)); }

}  // namespace

ComApartment::ComApartment() : result_(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}

ComApartment::~ComApartment() {
  if (Entered()) ::CoUninitialize();
}

VxString ClassIdText(const void* classId) {
  const GUID guid = AsGuid(classId);
  wchar_t text[40] = {};
  ::StringFromGUID2(guid, text, 40);
  return FromWide(text);
}

bool RegisterInprocServer(const InprocServerClass& server, std::string& error) {
  const std::wstring classKey = ClassKey(server.classId);
  const KeyValue values[] = {
      {L"", L"", ToWide(server.name)},
      {L"\\InprocServer32", L"", Utf8ToWide(server.serverPath)},
      {L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
      {L"\\HelpFileName", L"", ToWide(server.helpFile)},
  };
  for (const KeyValue& value : values) {
    const std::wstring path = classKey + value.subKey;
    if (!WriteText(HKEY_CLASSES_ROOT, path, value.name, value.text,
                   "HKEY_CLASSES_ROOT\\" + TextToUtf8(FromWide(path)), error))
      return false;
  }
  return true;
}

bool UnregisterInprocServer(const void* classId, std::string& error) {
  const LONG status = ::RegDeleteTreeW(HKEY_CLASSES_ROOT, ClassKey(classId).c_str());
  if (status == ERROR_FILE_NOT_FOUND) return true;
  return !Refused(status, "cannot remove the class key of " + TextToUtf8(ClassIdText(classId)), error);
}

bool WriteMachineText(VxStringView keyPath, VxStringView valueName, VxStringView text, std::string& error) {
  return WriteText(HKEY_LOCAL_MACHINE, ToWide(keyPath), ToWide(valueName), ToWide(text),
                   "HKEY_LOCAL_MACHINE\\" + TextToUtf8(keyPath), error);
}

bool DeleteMachineValue(VxStringView keyPath, VxStringView valueName, std::string& error) {
  const LONG status =
      ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, ToWide(keyPath).c_str(), ToWide(valueName).c_str());
  if (status == ERROR_FILE_NOT_FOUND) return true;
  return !Refused(status, "cannot remove a value of HKEY_LOCAL_MACHINE\\" + TextToUtf8(keyPath), error);
}

int32_t CreateRegisteredInstance(const void* classId, const void* interfaceId, void** out) {
  return ::CoCreateInstance(AsGuid(classId), nullptr, CLSCTX_INPROC_SERVER, AsGuid(interfaceId), out);
}

int32_t GetRegisteredClassObject(const void* classId, const void* interfaceId, void** out) {
  return ::CoGetClassObject(AsGuid(classId), CLSCTX_INPROC_SERVER, nullptr, AsGuid(interfaceId), out);
}

void* LoadedModuleEntry(const std::string& path, const char* name) {
  const HMODULE module = ::GetModuleHandleW(Utf8ToWide(path).c_str());
  if (!module) return nullptr;
  return reinterpret_cast<void*>(::GetProcAddress(module, name));
}

}  // namespace platform::win32
