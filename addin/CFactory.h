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

  HRESULT QueryInterface(const GUID& iid, void** out) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT CreateInstance(IUnknown* outer, const GUID& iid, void** out) override;
  HRESULT LockServer(int32_t lock) override;

 private:
  std::unique_ptr<int32_t> referenceCount_;
};
