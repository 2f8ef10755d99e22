// The add-in loaded through the system's COM runtime, as the host loads it on Windows: the
// class is registered as the in-process server at the path (what the host's installer does),
// its objects are made by CoCreateInstance and CoGetClassObject, and COM loads the DLL. The
// entry points are looked up in the DLL that COM loaded, never loaded by the host itself.
#include "sim/host/AddInLibrary.h"

#include <filesystem>
#include <optional>

#include "contract/IvxProbeAddIn.h"
#include "platform/Registry.h"
#include "platform/win32/ComRuntime.h"
#include "sim/host/HexResult.h"

namespace sim {

// COM keeps the DLL loaded while the thread's apartment lasts. The class's registration is
// given back as it was when the library goes (other programs of the machine read it too).
struct AddInLibrary::Runtime {
  platform::win32::ComApartment apartment;
  bool registered = false;
  std::optional<platform::win32::InprocServerClass> previous;  // none: the class was not registered
  ~Runtime();
};

namespace {

// The class's registration as the registry holds it now; none without a server path.
std::optional<platform::win32::InprocServerClass> CurrentRegistration() {
  const VxString key = u"CLSID\\" + platform::win32::ClassIdText(&CLSID_vxProbeAddInV7108);
  VxString server;
  if (!platform::ReadRegistryString(platform::RegistryRoot::ClassesRoot, key + u"\\InprocServer32", u"",
                                    server))
    return std::nullopt;
  platform::win32::InprocServerClass registration;
  registration.classId = &CLSID_vxProbeAddInV7108;
  registration.serverPath = TextToUtf8(server);
  platform::ReadRegistryString(platform::RegistryRoot::ClassesRoot, key, u"", registration.name);
  platform::ReadRegistryString(platform::RegistryRoot::ClassesRoot, key + u"\\HelpFileName", u"",
                               registration.helpFile);
  return registration;
}

}  // namespace

AddInLibrary::Runtime::~Runtime() {
  if (!registered) return;
  std::string ignored;  // nothing is left to tell at the end
  if (previous)
    platform::win32::RegisterInprocServer(*previous, ignored);
  else
    platform::win32::UnregisterInprocServer(&CLSID_vxProbeAddInV7108, ignored);
}

namespace {

// The registration's product name, which the add-in shows in its pod labels.
constexpr char16_t kProductName[] = u"" VX_ADDIN_PRODUCT_NAME;

std::string Utf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

template <class Fn>
bool FindEntry(const std::string& path, const char* name, Fn& entry, std::string& error) {
  entry = reinterpret_cast<Fn>(platform::win32::LoadedModuleEntry(path, name));
  if (!entry) error = std::string("the add-in library has no entry point ") + name;
  return entry != nullptr;
}

}  // namespace

AddInLibrary::AddInLibrary() = default;

std::unique_ptr<AddInLibrary> AddInLibrary::Load(const std::string& path, std::string& error) {
  std::unique_ptr<AddInLibrary> library(new AddInLibrary);
  library->path_ = path;
  std::error_code ec;
  const std::filesystem::path server =
      std::filesystem::absolute(std::filesystem::u8path(path), ec).lexically_normal().make_preferred();
  if (ec || !std::filesystem::is_regular_file(server, ec)) {
    error = "cannot load " + path + ": no such file";
    return nullptr;
  }
  library->runtime_ = std::make_unique<Runtime>();
  if (!library->runtime_->apartment.Entered()) {
    error = "cannot enter a COM apartment: CoInitializeEx failed with " +
            HexResult(library->runtime_->apartment.Result());
    return nullptr;
  }
  const std::string serverPath = Utf8Of(server);
  platform::win32::InprocServerClass registration;
  registration.classId = &CLSID_vxProbeAddInV7108;
  registration.serverPath = serverPath;
  registration.name = kProductName;
  registration.helpFile = Utf8ToText(Utf8Of(server.parent_path() / "vxProbeAddInV7108.chm"));
  library->runtime_->previous = CurrentRegistration();
  if (!platform::win32::RegisterInprocServer(registration, error)) {
    error = "cannot register " + path + ": " + error;
    return nullptr;
  }
  library->runtime_->registered = true;
  // The first request for the class makes COM load the DLL.
  HRESULT hr = S_OK;
  IClassFactory* factory = library->ClassFactory(&hr);
  if (!factory) {
    error = "cannot load " + path + " through COM: CoGetClassObject failed with " + HexResult(hr);
    return nullptr;
  }
  factory->Release();
  if (!FindEntry(serverPath, "DllGetClassObject", library->getClassObject_, error) ||
      !FindEntry(serverPath, "DllCanUnloadNow", library->canUnloadNow_, error) ||
      !FindEntry(serverPath, "DllRegisterServer", library->registerServer_, error) ||
      !FindEntry(serverPath, "DllUnregisterServer", library->unregisterServer_, error)) {
    error = path + ": " + error;
    return nullptr;
  }
  return library;
}

AddInLibrary::~AddInLibrary() {
  // Leaving the apartment unloads the DLL; objects of the add-in that still live need its
  // code, so the apartment then lasts until the process ends.
  if (runtime_ && canUnloadNow_ && canUnloadNow_() != S_OK) static_cast<void>(runtime_.release());
}

IClassFactory* AddInLibrary::ClassFactory(HRESULT* hr) const {
  void* factory = nullptr;
  const HRESULT got =
      platform::win32::GetRegisteredClassObject(&CLSID_vxProbeAddInV7108, &IID_IClassFactory, &factory);
  if (hr) *hr = got;
  return SUCCEEDED(got) ? static_cast<IClassFactory*>(factory) : nullptr;
}

void* AddInLibrary::CreateObject(const GUID& iid, std::string& error) const {
  void* object = nullptr;
  const HRESULT hr = platform::win32::CreateRegisteredInstance(&CLSID_vxProbeAddInV7108, &iid, &object);
  if (FAILED(hr) || !object) {
    error = "CoCreateInstance failed with " + HexResult(hr);
    return nullptr;  // whatever a failed call left there is not ours
  }
  return object;
}

}  // namespace sim
