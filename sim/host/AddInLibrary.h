#pragma once
// An add-in library loaded the way the host loads it. On Linux: by path (dlopen), then its
// four COM entry points; the library is unloaded on destruction only when DllCanUnloadNow allows it,
// otherwise it stays mapped, since objects it created still live. On Windows (win32/): the
// class registered in the system registry as the in-process server at the path, the objects
// made through the system's COM runtime (CoCreateInstance, CoGetClassObject), which loads the
// DLL; the entry points are those of the DLL that COM loaded.
#include <memory>
#include <string>

#include "platform/Com.h"
#include "platform/SharedLibrary.h"

namespace sim {

class AddInLibrary {
 public:
  // Null with a one-line reason when the file cannot be loaded or lacks an entry point.
  static std::unique_ptr<AddInLibrary> Load(const std::string& path, std::string& error);
  ~AddInLibrary();
  AddInLibrary(const AddInLibrary&) = delete;
  AddInLibrary& operator=(const AddInLibrary&) = delete;

  const std::string& Path() const { return path_; }

  // The library's own entry points.
  HRESULT GetClassObject(const GUID& clsid, const GUID& iid, void** out) const {
    return getClassObject_(clsid, iid, out);
  }
  HRESULT CanUnloadNow() const { return canUnloadNow_(); }
  HRESULT RegisterServer() const { return registerServer_(); }
  HRESULT UnregisterServer() const { return unregisterServer_(); }

  // The add-in's class factory (CLSID_vxProbeAddInV7108), or null with the HRESULT.
  IClassFactory* ClassFactory(HRESULT* hr = nullptr) const;
  // A new object of the add-in's class, asked for iid, as the host creates it; null with the
  // reason when the factory or the object cannot be had.
  void* CreateObject(const GUID& iid, std::string& error) const;

 private:
  using GetClassObjectFn = HRESULT(STDMETHODCALLTYPE*)(const GUID&, const GUID&, void**);
  using PlainFn = HRESULT(STDMETHODCALLTYPE*)();

  struct Runtime;  // what the system keeps for the loaded library
  AddInLibrary();

  std::string path_;
  std::unique_ptr<platform::SharedLibrary> library_;
  GetClassObjectFn getClassObject_ = nullptr;
  PlainFn canUnloadNow_ = nullptr;
  PlainFn registerServer_ = nullptr;
  PlainFn unregisterServer_ = nullptr;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace sim
