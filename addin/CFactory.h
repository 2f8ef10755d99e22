#pragma once
// The class factory of the add-in's one creatable class. Factories are not cached: every
// DllGetClassObject makes a new one, counted in the library's object count while it lives.
#include <memory>

#include "platform/Com.h"

class CFactory final : public IClassFactory {
 public:
  CFactory();
  ~CFactory();
  CFactory(const CFactory&) = delete;
  CFactory& operator=(const CFactory&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(const GUID& iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, const GUID& iid, void** out) override;
  HRESULT STDMETHODCALLTYPE LockServer(int32_t lock) override;

 private:
  std::unique_ptr<int32_t> referenceCount_;
};
