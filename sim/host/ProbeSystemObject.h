#pragma once
// The host's COM object that one add-in instance is handed: IvxProbeSystem (unless an odd
// answer leaves it out), IvxProbeSystem2 and IvxProbeSystem3 when the host offers them. It takes
// ownership of every BSTR the add-in passes in (except SelectEvent's, which the add-in frees),
// hands out fresh BSTRs and CoTaskMemAlloc arrays, and records every call in the host's record.
// Its identity (IUnknown) is the IvxProbeSystem part.
#include <map>
#include <memory>

#include "contract/IvxProbeSystem.h"
#include "sim/host/HostState.h"
#include "sim/host/SystemPlaceholders.h"

namespace sim {

class HostCall;

class ProbeSystemObject final : public SystemPlaceholders, public IvxProbeSystem2, public IvxProbeSystem3 {
 public:
  // Starts with one reference, the creator's.
  ProbeSystemObject(std::shared_ptr<HostState> host, VxString storeKey);

  IUnknown* Identity() { return static_cast<IvxProbeSystem*>(this); }
  const VxString& StoreKey() const { return storeKey_; }
  int32_t References() const { return references_; }
  // Handle the host gave a window of this instance; 0 when none has that title.
  int32_t WindowHandle(const VxString& title) const;
  // The host is going away: later calls fail with E_FAIL and touch nothing.
  void Disconnect() { host_.reset(); }

  HRESULT STDMETHODCALLTYPE QueryInterface(const GUID& iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // The host's methods, declared from the table of HostMethod.h: this macro is the one place
  // an override's declaration is written.
#define VX_HOST_METHOD_OVERRIDE(name, owner, position, parameters) \
  HRESULT STDMETHODCALLTYPE name(int32_t* result, VX_HOST_PARAMETERS parameters) override;
  VX_HOST_METHODS(VX_HOST_METHOD_OVERRIDE)
#undef VX_HOST_METHOD_OVERRIDE

 private:
  friend class HostCall;
  ~ProbeSystemObject() = default;

  // Recorded as a contract violation.
  HRESULT UnusedPosition(int position) override;
  HRESULT ReadConfigNumber(HostMethod method, int32_t* result, BSTR name, int32_t* value);
  bool I2cTransferAllowed(int32_t module) const;
  HRESULT FinishTransfer(HostCall& call, I2cTransfer event);
  HRESULT Transfer(HostMethod method, int32_t* result, int32_t module, int32_t address, int32_t* count,
                   uint8_t* bytes);

  std::shared_ptr<HostState> host_;
  VxString storeKey_;
  bool offerSystem_;
  bool offerSystem2_;
  bool offerSystem3_;
  std::map<VxString, int32_t> windows_;
  int32_t references_ = 1;
};

}  // namespace sim
