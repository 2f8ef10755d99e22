// The library's four entry points; nothing else is visible from outside.
#include "addin/Exports.h"

#include <new>

#include "addin/CFactory.h"
#include "addin/ComEntry.h"
#include "addin/ObjectCount.h"
#include "contract/IvxProbeAddIn.h"

// Default visibility makes them dynamic symbols of the ELF library; the Windows DLL exports
// what its module definition file names.
#define VX_EXPORT extern "C" __attribute__((visibility("default")))

VX_EXPORT HRESULT STDMETHODCALLTYPE DllGetClassObject(const GUID& clsid, const GUID& iid, void** out) {
  return AtComEntry([&] {
    if (clsid != CLSID_vxProbeAddInV7108) return CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new (std::nothrow) CFactory();
    if (!factory) return E_OUTOFMEMORY;
    factory->AddRef();
    const HRESULT hr = factory->QueryInterface(iid, out);
    factory->Release();
    return hr;
  });
}

VX_EXPORT HRESULT STDMETHODCALLTYPE DllCanUnloadNow() {
  return AtComEntry([] { return ObjectCount() <= 0 ? S_OK : S_FALSE; });
}

// Registration is made outside the library.
static HRESULT RefuseRegistration() { return E_FAIL; }

VX_EXPORT HRESULT STDMETHODCALLTYPE DllRegisterServer() { return RefuseRegistration(); }
VX_EXPORT HRESULT STDMETHODCALLTYPE DllUnregisterServer() { return RefuseRegistration(); }
