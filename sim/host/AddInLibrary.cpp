#include "sim/host/AddInLibrary.h"

#include "contract/IvxProbeAddIn.h"
#include "sim/host/HexResult.h"

namespace sim {

// dlopen keeps everything of the library in the handle.
struct AddInLibrary::Runtime {};

namespace {

template <class Fn>
bool FindEntry(const platform::SharedLibrary& library, const char* name, Fn& entry, std::string& error) {
  entry = reinterpret_cast<Fn>(library.Symbol(name));
  if (!entry) error = std::string("the add-in library has no entry point ") + name;
  return entry != nullptr;
}

}  // namespace

std::unique_ptr<AddInLibrary> AddInLibrary::Load(const std::string& path, std::string& error) {
  std::unique_ptr<AddInLibrary> library(new AddInLibrary);
  library->path_ = path;
  std::string reason;
  library->library_ = platform::SharedLibrary::Load(path, reason);
  if (!library->library_) {
    error = "cannot load " + path + ": " + reason;
    return nullptr;
  }
  if (!FindEntry(*library->library_, "DllGetClassObject", library->getClassObject_, error) ||
      !FindEntry(*library->library_, "DllCanUnloadNow", library->canUnloadNow_, error) ||
      !FindEntry(*library->library_, "DllRegisterServer", library->registerServer_, error) ||
      !FindEntry(*library->library_, "DllUnregisterServer", library->unregisterServer_, error)) {
    error = path + ": " + error;
    return nullptr;  // the destructor unloads it: nothing of it was used
  }
  return library;
}

AddInLibrary::AddInLibrary() = default;

AddInLibrary::~AddInLibrary() {
  if (library_ && canUnloadNow_ && canUnloadNow_() != S_OK) library_->KeepLoaded();
}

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
