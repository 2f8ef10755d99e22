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

namespace sim {

class HostCall;

class ProbeSystemObject final : public IvxProbeSystem, public IvxProbeSystem2, public IvxProbeSystem3 {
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

  // The positions the add-in never calls: a call is recorded as a contract violation.
  HRESULT STDMETHODCALLTYPE Unused4() override { return Placeholder(4); }
  HRESULT STDMETHODCALLTYPE Unused9() override { return Placeholder(9); }
  HRESULT STDMETHODCALLTYPE Unused13() override { return Placeholder(13); }
  HRESULT STDMETHODCALLTYPE Unused15() override { return Placeholder(15); }
  HRESULT STDMETHODCALLTYPE Unused17() override { return Placeholder(17); }
  HRESULT STDMETHODCALLTYPE Unused18() override { return Placeholder(18); }
  HRESULT STDMETHODCALLTYPE Unused19() override { return Placeholder(19); }
  HRESULT STDMETHODCALLTYPE Unused23() override { return Placeholder(23); }
  HRESULT STDMETHODCALLTYPE Unused24() override { return Placeholder(24); }
  HRESULT STDMETHODCALLTYPE Unused25() override { return Placeholder(25); }
  HRESULT STDMETHODCALLTYPE Unused26() override { return Placeholder(26); }
  HRESULT STDMETHODCALLTYPE Unused29() override { return Placeholder(29); }
  HRESULT STDMETHODCALLTYPE Unused30() override { return Placeholder(30); }
  HRESULT STDMETHODCALLTYPE Unused31() override { return Placeholder(31); }
  HRESULT STDMETHODCALLTYPE Unused32() override { return Placeholder(32); }
  HRESULT STDMETHODCALLTYPE Unused33() override { return Placeholder(33); }
  HRESULT STDMETHODCALLTYPE Unused34() override { return Placeholder(34); }
  HRESULT STDMETHODCALLTYPE Unused35() override { return Placeholder(35); }
  HRESULT STDMETHODCALLTYPE Unused39() override { return Placeholder(39); }
  HRESULT STDMETHODCALLTYPE Unused40() override { return Placeholder(40); }
  HRESULT STDMETHODCALLTYPE Unused41() override { return Placeholder(41); }
  HRESULT STDMETHODCALLTYPE Unused44() override { return Placeholder(44); }
  HRESULT STDMETHODCALLTYPE Unused45() override { return Placeholder(45); }
  HRESULT STDMETHODCALLTYPE Unused46() override { return Placeholder(46); }
  HRESULT STDMETHODCALLTYPE Unused50() override { return Placeholder(50); }
  HRESULT STDMETHODCALLTYPE Unused51() override { return Placeholder(51); }
  HRESULT STDMETHODCALLTYPE Unused52() override { return Placeholder(52); }
  HRESULT STDMETHODCALLTYPE Unused53() override { return Placeholder(53); }
  HRESULT STDMETHODCALLTYPE Unused54() override { return Placeholder(54); }
  HRESULT STDMETHODCALLTYPE Unused55() override { return Placeholder(55); }
  HRESULT STDMETHODCALLTYPE Unused56() override { return Placeholder(56); }
  HRESULT STDMETHODCALLTYPE Unused57() override { return Placeholder(57); }
  HRESULT STDMETHODCALLTYPE Unused60() override { return Placeholder(60); }
  HRESULT STDMETHODCALLTYPE Unused62() override { return Placeholder(62); }
  HRESULT STDMETHODCALLTYPE Unused63() override { return Placeholder(63); }

 private:
  friend class HostCall;
  ~ProbeSystemObject() = default;

  HRESULT Placeholder(int position);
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
