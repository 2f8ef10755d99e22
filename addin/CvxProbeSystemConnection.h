#pragma once
// The COM object the host creates and drives: it holds the host's interfaces, owns the one
// add-in object of this instance and turns every host call into one of its operations.
// Besides one answered query it only converts texts, results and reference counts. The
// add-in object borrows the host interfaces it holds and calls them itself.
#include <cstdint>
#include <memory>

#include "contract/IvxProbeAddIn.h"
#include "contract/IvxProbeSystem.h"
#include "services/CvxProbeAddInBase.h"

// The add-in object deletes itself in Destroy.
struct DestroyAddIn {
  void operator()(CvxProbeAddInBase* addIn) const { addIn->Destroy(); }
};
using OwnedAddIn = std::unique_ptr<CvxProbeAddInBase, DestroyAddIn>;

// Methods that reach the add-in while there is none (before Initialize or
// RestoreConfiguration, after Terminate) answer result 0 and change nothing.
class CvxProbeSystemConnection : public IvxProbeAddIn {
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

  // Which host interfaces this connection holds.
  bool HoldsSystem() const;
  bool HoldsSystem2() const;
  bool HoldsSystem3() const;

 protected:
  // Queries the host object for the interfaces of this level, in the level's order; false
  // when one that the call needs is missing.
  virtual bool AcquireHostInterfaces(IUnknown& system, bool restoring);
  // Releases every host interface held; safe to call again.
  virtual void ReleaseHostInterfaces();
  // The host interfaces of this level and those below it, as the add-in object borrows them.
  virtual HostInterfaces HeldInterfaces() const;
  // The add-in as the records of the derived levels see it; null when forgotten.
  virtual void ShareAddIn(CvxProbeAddInBase* addIn);
  // Destroys the add-in if one is held and forgets it in every record.
  void DestroyAddIn();
  CvxProbeAddInBase* AddIn() const;

 private:
  template <class Operation>
  HRESULT Start(int32_t* result, IUnknown* system, bool restoring, Operation operation);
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

 protected:
  bool AcquireHostInterfaces(IUnknown& system, bool restoring) override;
  void ReleaseHostInterfaces() override;
  HostInterfaces HeldInterfaces() const override;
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

 protected:
  bool AcquireHostInterfaces(IUnknown& system, bool restoring) override;
  void ReleaseHostInterfaces() override;
  HostInterfaces HeldInterfaces() const override;

 private:
  IvxProbeSystem3* system3_ = nullptr;
};
