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

  HRESULT STDMETHODCALLTYPE GetInstanceName(int32_t* result, BSTR defaultName, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE RegisterWindow(int32_t* result, BSTR title, int32_t* handle) override;
  HRESULT STDMETHODCALLTYPE ShowMessage(int32_t* result, int32_t severity, int32_t zero, BSTR text) override;
  HRESULT STDMETHODCALLTYPE AskQuestion(int32_t* result, int32_t* answer, BSTR text, int32_t zero) override;
  HRESULT STDMETHODCALLTYPE BeginProgress(int32_t* result, int32_t cancelable, BSTR text, int32_t minimum,
                                          int32_t maximum) override;
  HRESULT STDMETHODCALLTYPE UpdateProgress(int32_t* result, int32_t* cancel, BSTR text,
                                           int32_t position) override;
  HRESULT STDMETHODCALLTYPE EndProgress(int32_t* result, int32_t* cancel) override;
  HRESULT STDMETHODCALLTYPE SetConfigString(int32_t* result, BSTR name, BSTR text) override;
  HRESULT STDMETHODCALLTYPE SetConfigLong(int32_t* result, BSTR name, int32_t value) override;
  HRESULT STDMETHODCALLTYPE GetConfigString(int32_t* result, BSTR name, BSTR* text) override;
  HRESULT STDMETHODCALLTYPE GetConfigLong(int32_t* result, BSTR name, int32_t* value) override;
  HRESULT STDMETHODCALLTYPE GetConfigHandle(int32_t* result, BSTR name, int32_t* value) override;
  HRESULT STDMETHODCALLTYPE RunSystemCommand(int32_t* result, BSTR name, BSTR argument) override;
  HRESULT STDMETHODCALLTYPE GetSystemValue(int32_t* result, BSTR name, BSTR* text) override;
  HRESULT STDMETHODCALLTYPE ApplyModuleSetup(int32_t* result, int32_t module, BSTR xml) override;
  HRESULT STDMETHODCALLTYPE ModuleCommand(int32_t* result, int32_t module, BSTR name, BSTR argument) override;
  HRESULT STDMETHODCALLTYPE ModuleQuery(int32_t* result, int32_t module, BSTR name, BSTR* text) override;
  HRESULT STDMETHODCALLTYPE GetModulePods(int32_t* result, int32_t module, int32_t* count,
                                          PodRecord** array) override;
  HRESULT STDMETHODCALLTYPE QueryPodState(int32_t* result, int32_t module, int32_t pod,
                                          int32_t* word) override;
  HRESULT STDMETHODCALLTYPE AttachPod(int32_t* result, int32_t module, int32_t pod) override;
  HRESULT STDMETHODCALLTYPE DetachPod(int32_t* result, int32_t module, int32_t pod) override;
  HRESULT STDMETHODCALLTYPE SetPodLabels(int32_t* result, int32_t module, int32_t pod, BSTR label1,
                                         BSTR label2, BSTR label3, BSTR label4) override;
  HRESULT STDMETHODCALLTYPE SelectChip(int32_t* result, int32_t module, int32_t chip) override;
  HRESULT STDMETHODCALLTYPE ConfigureI2c(int32_t* result, int32_t module, int32_t parameter,
                                         int32_t value) override;
  HRESULT STDMETHODCALLTYPE I2cWrite(int32_t* result, int32_t module, int32_t address, int32_t* count,
                                     uint8_t* bytes) override;
  HRESULT STDMETHODCALLTYPE I2cRead(int32_t* result, int32_t module, int32_t address, int32_t* count,
                                    uint8_t* buffer) override;

  HRESULT STDMETHODCALLTYPE SelectEvent(int32_t* result, BSTR protocol, BSTR empty, BSTR current,
                                        BSTR editorState, int32_t kind, int32_t* answer, BSTR* eventText,
                                        BSTR* patternText) override;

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
