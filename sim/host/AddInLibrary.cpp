#include "sim/host/AddInLibrary.h"

#include <dlfcn.h>

#include "contract/IvxProbeAddIn.h"
#include "sim/host/HexResult.h"

namespace sim {

// dlopen keeps everything of the library in the handle.
struct AddInLibrary::Runtime {};

namespace {

template <class Fn>
bool FindEntry(void* handle, const char* name, Fn& entry, std::string& error) {
  dlerror();
  entry = reinterpret_cast<Fn>(dlsym(handle, name));
  if (!entry) error = std::string("the add-in library has no entry point ") + name;
  return entry != nullptr;
}

}  // namespace

std::unique_ptr<AddInLibrary> AddInLibrary::Load(const std::string& path, std::string& error) {
  std::unique_ptr<AddInLibrary> library(new AddInLibrary);
  library->path_ = path;
  library->handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library->handle_) {
    const char* reason = dlerror();
    error = "cannot load " + path + ": " + (reason ? reason : "unknown reason");
    return nullptr;
  }
  if (!FindEntry(library->handle_, "DllGetClassObject", library->getClassObject_, error) ||
      !FindEntry(library->handle_, "DllCanUnloadNow", library->canUnloadNow_, error) ||
      !FindEntry(library->handle_, "DllRegisterServer", library->registerServer_, error) ||
      !FindEntry(library->handle_, "DllUnregisterServer", library->unregisterServer_, error)) {
    error = path + ": " + error;
    return nullptr;  // the destructor unloads it: nothing of it was used
  }
  return library;
}

AddInLibrary::AddInLibrary() = default;

AddInLibrary::~AddInLibrary() {
  if (handle_ && (!canUnloadNow_ || canUnloadNow_() == S_OK)) dlclose(handle_);
}

HRESULT AddInLibrary::GetClassObject(const GUID& clsid, const GUID& iid, void** out) const {
  return getClassObject_(clsid, iid, out);
}

HRESULT AddInLibrary::CanUnloadNow() const { return canUnloadNow_(); }
HRESULT AddInLibrary::RegisterServer() const { return registerServer_(); }
HRESULT AddInLibrary::UnregisterServer() const { return unregisterServer_(); }

IClassFactory* AddInLibrary::ClassFactory(HRESULT* hr) const {
  void* factory = nullptr;
  const HRESULT got = GetClassObject(CLSID_vxProbeAddInV7108, IID_IClassFactory, &factory);
  if (hr) *hr = got;
  return SUCCEEDED(got) ? static_cast<IClassFactory*>(factory) : nullptr;
}

void* AddInLibrary::CreateObject(const GUID& iid, std::string& error) const {
  HRESULT hr = S_OK;
  IClassFactory* factory = ClassFactory(&hr);
  if (!factory) {
    error = "DllGetClassObject failed with " + HexResult(hr);
    return nullptr;
  }
  void* object = nullptr;
  hr = factory->CreateInstance(nullptr, iid, &object);
  factory->Release();
  if (FAILED(hr) || !object) {
    error = "CreateInstance failed with " + HexResult(hr);
    return nullptr;  // whatever a failed call left there is not ours
  }
  return object;
}

}  // namespace sim
