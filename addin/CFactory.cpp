#include "addin/CFactory.h"

#include "addin/ComEntry.h"
#include "addin/CvxProbeSystemConnection.h"
#include "addin/ObjectCount.h"

CFactory::CFactory() : referenceCount_(std::make_unique<int32_t>(0)) { IncrementObjectCount(); }

CFactory::~CFactory() { DecrementObjectCount(); }

HRESULT STDMETHODCALLTYPE CFactory::QueryInterface(const GUID& iid, void** out) {
  return AtComEntry([&] {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IClassFactory) return E_NOINTERFACE;
    *out = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  });
}

ULONG STDMETHODCALLTYPE CFactory::AddRef() {
  ModuleStateGuard guard;
  return static_cast<ULONG>(InterlockedIncrement(referenceCount_.get()));
}

ULONG STDMETHODCALLTYPE CFactory::Release() {
  ModuleStateGuard guard;
  const int32_t count = InterlockedDecrement(referenceCount_.get());
  if (count < 1) {
    delete this;
    return 0;
  }
  return static_cast<ULONG>(count);
}

HRESULT STDMETHODCALLTYPE CFactory::CreateInstance(IUnknown* outer, const GUID& iid, void** out) {
  return AtComEntry([&] {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    auto* connection = new (std::nothrow) CvxProbeSystemConnection3();
    if (!connection) return E_OUTOFMEMORY;
    connection->AddRef();
    const HRESULT hr = connection->QueryInterface(iid, out);
    connection->Release();
    return hr;
  });
}

HRESULT STDMETHODCALLTYPE CFactory::LockServer(int32_t lock) {
  return AtComEntry([&] {
    if (lock)
      IncrementObjectCount();
    else
      DecrementObjectCount();
    return S_OK;
  });
}
