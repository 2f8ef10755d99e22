#pragma once
// The COM object the host creates and drives: it holds the host's interfaces, owns the one
// add-in object of this instance and turns every host call into one of its operations.
// Besides one answered query it only converts texts, results and reference counts.
#include <cstdint>
#include <memory>
#include <vector>

#include "contract/IvxProbeAddIn.h"
#include "contract/IvxProbeSystem.h"
#include "services/CvxProbeAddInBase.h"
#include "services/HostConnection.h"

// The add-in object deletes itself in Destroy.
struct DestroyAddIn {
  void operator()(CvxProbeAddInBase* addIn) const { addIn->Destroy(); }
};
using OwnedAddIn = std::unique_ptr<CvxProbeAddInBase, DestroyAddIn>;

// Methods that reach the add-in while there is none (before Initialize or
// RestoreConfiguration, after Terminate) answer result 0 and change nothing.
class CvxProbeSystemConnection : public IvxProbeAddIn, public HostConnection {
 public:
  CvxProbeSystemConnection();
  virtual ~CvxProbeSystemConnection();
  CvxProbeSystemConnection(const CvxProbeSystemConnection&) = delete;
  CvxProbeSystemConnection& operator=(const CvxProbeSystemConnection&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(const GUID& iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE Initialize(int32_t* result, IUnknown* system, int32_t module) override;
  HRESULT STDMETHODCALLTYPE ShowDialog(int32_t flag) override;
  HRESULT STDMETHODCALLTYPE Terminate() override;
  HRESULT STDMETHODCALLTYPE OpenWindow(int32_t handle) override;
  HRESULT STDMETHODCALLTYPE SetInstanceName(BSTR name) override;
  HRESULT STDMETHODCALLTYPE Reserved1(int32_t* result, int32_t value) override;
  HRESULT STDMETHODCALLTYPE Reserved2(int32_t* result, int32_t value) override;
  HRESULT STDMETHODCALLTYPE AddConnection(int32_t* result, int32_t module) override;
  HRESULT STDMETHODCALLTYPE RemoveConnection(int32_t module) override;
  HRESULT STDMETHODCALLTYPE Reserved3(int32_t value) override;
  HRESULT STDMETHODCALLTYPE SetProperties(int32_t* result, BSTR xml) override;
  HRESULT STDMETHODCALLTYPE ExecuteCommand(int32_t* result, BSTR name, BSTR argument) override;
  HRESULT STDMETHODCALLTYPE Query(int32_t* result, BSTR name, BSTR* answer) override;
  HRESULT STDMETHODCALLTYPE SaveConfiguration(int32_t* result) override;
  HRESULT STDMETHODCALLTYPE RestoreConfiguration(int32_t* result, IUnknown* system) override;

  // Host services for the add-in object: false at once when the interface is not held.
  bool HoldsSystem() const override;
  bool HoldsSystem2() const override;
  bool HoldsSystem3() const override;
  bool GetInstanceName(const VxString& defaultName, VxString& name) override;
  bool RegisterWindow(const VxString& title, int32_t& handle) override;
  bool ShowMessage(int32_t severity, const VxString& text) override;
  bool AskQuestion(int32_t& answer, int32_t flag, const VxString& text) override;
  bool BeginProgress(int32_t cancelable, const VxString& text, int32_t minimum, int32_t maximum) override;
  bool UpdateProgress(const VxString& text, int32_t position, bool& cancelled) override;
  bool EndProgress(bool& cancelled) override;
  bool SetConfigString(const VxString& name, const VxString& text) override;
  bool SetConfigLong(const VxString& name, int32_t value) override;
  bool GetConfigString(const VxString& name, VxString& text) override;
  bool GetConfigLong(const VxString& name, int32_t& value) override;
  bool GetConfigHandle(const VxString& name, int32_t& value) override;
  bool RunSystemCommand(const VxString& name, const VxString& argument) override;
  bool GetSystemValue(const VxString& name, VxString& text) override;
  bool ApplyModuleSetup(int32_t module, const VxString& xml) override;
  bool ModuleCommand(int32_t module, const VxString& name, const VxString& argument) override;
  bool ModuleQuery(int32_t module, const VxString& name, VxString& text) override;
  bool GetModulePods(int32_t module, std::vector<ModulePod>& pods) override;
  bool QueryPodState(int32_t module, int32_t pod, bool& set) override;
  bool AttachPod(int32_t module, int32_t pod) override;
  bool DetachPod(int32_t module, int32_t pod) override;
  bool SetPodLabels(int32_t module, int32_t pod, const VxString& label1, const VxString& label2,
                    const VxString& label3, const VxString& label4) override;
  bool SelectChip(int32_t module, int32_t chip) override;
  bool ConfigureI2c(int32_t module, int32_t parameter, int32_t value) override;
  bool I2cWrite(int32_t module, int32_t address, int32_t& count, uint8_t* bytes) override;
  bool I2cRead(int32_t module, int32_t address, int32_t& count, uint8_t* buffer) override;
  bool SelectEvent(const EventEditorRequest& request, EventEditorAnswer& answer) override;

 protected:
  // Queries the host object for the interfaces of this level, in the level's order; false
  // when one that the call needs is missing.
  virtual bool AcquireHostInterfaces(IUnknown& system, bool restoring);
  // Releases every host interface held; safe to call again.
  virtual void ReleaseHostInterfaces();
  // The add-in as the records of the derived levels see it; null when forgotten.
  virtual void ShareAddIn(CvxProbeAddInBase* addIn);
  // Destroys the add-in if one is held and forgets it in every record.
  void DestroyAddIn();
  CvxProbeAddInBase* AddIn() const;

 private:
  template <class Operation>
  HRESULT Start(int32_t* result, IUnknown* system, bool restoring, Operation operation);
  struct HostReply {
    bool called = false;  // the host's main interface was held
    HRESULT hr = E_FAIL;
    int32_t flag = 0;
    bool Succeeded() const { return called && SUCCEEDED(hr) && flag != 0; }
  };
  // Calls the host's main interface, if held, with the address of a result flag.
  template <class Call>
  HostReply CallSystem(Call call);
  // A named text or in/out word from the host (configuration store, system values).
  using TextMethod = HRESULT (STDMETHODCALLTYPE IvxProbeSystem::*)(int32_t*, BSTR, BSTR*);
  using WordMethod = HRESULT (STDMETHODCALLTYPE IvxProbeSystem::*)(int32_t*, BSTR, int32_t*);
  bool AskText(TextMethod method, const VxString& name, VxString& text);
  bool AskWord(WordMethod method, const VxString& name, int32_t& value);

  struct State {
    int32_t referenceCount = 0;
    IvxProbeSystem* system = nullptr;
    OwnedAddIn addIn;
  };
  std::unique_ptr<State> state_;
};

// Also implements IvxProbeAddIn2 and holds the optional IvxProbeSystem2.
class CvxProbeSystemConnection2 : public CvxProbeSystemConnection, public IvxProbeAddIn2 {
 public:
  CvxProbeSystemConnection2();
  ~CvxProbeSystemConnection2() override;

  HRESULT STDMETHODCALLTYPE QueryInterface(const GUID& iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE Reserved4(int32_t value) override;
  HRESULT STDMETHODCALLTYPE Reserved5() override;

  bool HoldsSystem2() const override;

 protected:
  bool AcquireHostInterfaces(IUnknown& system, bool restoring) override;
  void ReleaseHostInterfaces() override;
  void ShareAddIn(CvxProbeAddInBase* addIn) override;

 private:
  struct Record2 {
    IvxProbeSystem2* system2 = nullptr;
    CvxProbeAddInBase* addIn = nullptr;  // the same object, borrowed
  };
  std::unique_ptr<Record2> record2_;
};

// Also holds IvxProbeSystem3, whose event selection the add-in offers. Required by
// RestoreConfiguration, optional for Initialize.
class CvxProbeSystemConnection3 final : public CvxProbeSystemConnection2 {
 public:
  CvxProbeSystemConnection3();
  ~CvxProbeSystemConnection3() override;

  bool HoldsSystem3() const override;
  bool SelectEvent(const EventEditorRequest& request, EventEditorAnswer& answer) override;

 protected:
  bool AcquireHostInterfaces(IUnknown& system, bool restoring) override;
  void ReleaseHostInterfaces() override;

 private:
  IvxProbeSystem3* system3_ = nullptr;
};
