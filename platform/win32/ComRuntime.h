#pragma once
// The system's COM runtime as a host uses it: the apartment of the host's thread, the
// registration that an installer writes for an in-process server, objects created through
// that registration, and the entry points of a server DLL that COM has loaded. Windows only.
// This header names no type of platform/Com.h (which cannot sit beside <windows.h>): a class
// or interface id is the address of a 16-byte GUID, an HRESULT a 32-bit integer.
#include <cstdint>
#include <string>

#include "platform/Text.h"

namespace platform::win32 {

// A single-threaded apartment on this thread while the object lives, as the host's
// user-interface thread has one.
class ComApartment {
 public:
  ComApartment();
  ~ComApartment();
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

  // The HRESULT of entering it (S_FALSE: this thread was in one already).
  int32_t Result() const { return result_; }
  bool Entered() const { return result_ >= 0; }

 private:
  int32_t result_;
};

// What HKEY_CLASSES_ROOT\CLSID\{class id} holds for an in-process server.
struct InprocServerClass {
  const void* classId = nullptr;
  std::string serverPath;  // UTF-8, absolute
  VxString name;           // the key's default value
  VxString helpFile;       // HelpFileName's default value
};

// Writes the class key with its default value, InprocServer32 (the path and ThreadingModel
// Apartment) and HelpFileName. False with the system's reason when the registry refuses.
bool RegisterInprocServer(const InprocServerClass& server, std::string& error);
// Removes the class key with everything below it; a class that is not registered is no error.
bool UnregisterInprocServer(const void* classId, std::string& error);
// A text value below HKEY_LOCAL_MACHINE; the key is made when it is missing.
bool WriteMachineText(VxStringView keyPath, VxStringView valueName, VxStringView text, std::string& error);
// Removes a value below HKEY_LOCAL_MACHINE; a missing key or value is no error.
bool DeleteMachineValue(VxStringView keyPath, VxStringView valueName, std::string& error);

// CoCreateInstance and CoGetClassObject of an in-process server.
int32_t CreateRegisteredInstance(const void* classId, const void* interfaceId, void** out);
int32_t GetRegisteredClassObject(const void* classId, const void* interfaceId, void** out);

// An export of a DLL that is loaded in this process already (COM loaded it); null when the
// DLL is not loaded or has no such export. The DLL's reference count is left as it was.
void* LoadedModuleEntry(const std::string& path, const char* name);

// The class id as the registry writes it: {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}.
VxString ClassIdText(const void* classId);

}  // namespace platform::win32
