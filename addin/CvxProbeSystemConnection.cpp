#include "addin/CvxProbeSystemConnection.h"

#include "addin/ComEntry.h"
#include "addin/CvxProbeAddInV7108.h"
#include "addin/ObjectCount.h"
#include "services/BstrText.h"

namespace {

constexpr char16_t kUseNewMemAllocQuery[] = u"ProbeSystemConnectionUseNewMemAlloc";

void SetResult(int32_t* result, bool value) {
  if (result) *result = value ? 1 : 0;
}

// Replaces what slot holds with the host object's answer for iid (null when it has none).
template <class Interface>
bool QueryHost(IUnknown& system, const GUID& iid, Interface*& slot) {
  if (slot) slot->Release();
  slot = nullptr;
  void* answer = nullptr;
  if (FAILED(system.QueryInterface(iid, &answer)) || !answer) return false;
  slot = static_cast<Interface*>(answer);
  return true;
}

template <class Interface>
void ReleaseHost(Interface*& slot) {
  if (slot) slot->Release();
  slot = nullptr;
}

}  // namespace

CvxProbeSystemConnection::CvxProbeSystemConnection() : state_(std::make_unique<State>()) {
  IncrementObjectCount();
}

CvxProbeSystemConnection::~CvxProbeSystemConnection() {
  DestroyAddIn();
  ReleaseHostInterfaces();
  DecrementObjectCount();
}

HRESULT STDMETHODCALLTYPE CvxProbeSystemConnection::QueryInterface(const GUID& iid, void** out) {
  return AtComEntry([&] {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IvxProbeAddIn) return E_NOINTERFACE;
    *out = static_cast<IvxProbeAddIn*>(this);
    AddRef();
    return S_OK;
  });
}

ULONG STDMETHODCALLTYPE CvxProbeSystemConnection::AddRef() {
  ModuleStateGuard guard;
  return static_cast<ULONG>(InterlockedIncrement(&state_->referenceCount));
}

ULONG STDMETHODCALLTYPE CvxProbeSystemConnection::Release() {
  ModuleStateGuard guard;
  const int32_t count = InterlockedDecrement(&state_->referenceCount);
  if (count < 1) {
    delete this;
    return 0;
  }
  return static_cast<ULONG>(count);
}

template <class Operation>
HRESULT CvxProbeSystemConnection::Start(int32_t* result, IUnknown* system, bool restoring,
                                        Operation operation) {
  SetResult(result, false);
  // One add-in object per connection: a second start would orphan the first.
  if (state_->addIn) return E_FAIL;
  if (!system || !AcquireHostInterfaces(*system, restoring)) {
    ReleaseHostInterfaces();
    return E_FAIL;
  }
  state_->addIn.reset(new CvxProbeAddInV7108(HeldInterfaces()));
  ShareAddIn(state_->addIn.get());
  SetResult(result, operation(*state_->addIn));
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CvxProbeSystemConnection::Initialize(int32_t* result, IUnknown* system,
                                                               int32_t module) {
  return AtComEntry([&] {
    return Start(result, system, false,
                 [module](CvxProbeAddInBase& addIn) { return addIn.Initialize(module); });
  });
}

HRESULT STDMETHODCALLTYPE CvxProbeSystemConnection::RestoreConfiguration(int32_t* result, IUnknown* system) {
  return AtComEntry([&] {
    return Start(result, system, true, [](CvxProbeAddInBase& addIn) { return addIn.RestoreConfiguration(); });
  });
}

HRESULT STDMETHODCALLTYPE CvxProbeSystemConnection::Terminate() {
  return AtComEntry([&] {
    DestroyAddIn();
    ReleaseHostInterfaces();
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE CvxProbeSystemConnection::ShowDialog(int32_t flag) {
  return AtComEntry([&] {
    if (AddIn()) AddIn()->ShowDialog(flag == 1);
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE CvxProbeSystemConnection::OpenWindow(int32_t handle) {
  return AtComEntry([&] {
    if (AddIn()) AddIn()->OpenWindow(handle);
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE CvxProbeSystemConnection::SetInstanceName(BSTR name) {
  return AtComEntry([&] {
    const VxString text = TakeBstr(name);
    if (AddIn()) AddIn()->SetInstanceName(text);
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE CvxProbeSystemConnection::Reserved1(int32_t* result, int32_t value) {
  return AtComEntry([&] {
    SetResult(result, AddIn() && AddIn()->Reserved1(value));
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE CvxProbeSystemConnection::Reserved2(int32_t* result, int32_t value) {
  return AtComEntry([&] {
    SetResult(result, AddIn() && AddIn()->Reserved2(value));
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE CvxProbeSystemConnection::AddConnection(int32_t* result, int32_t module) {
  return AtComEntry([&] {
    SetResult(result, AddIn() && AddIn()->AddConnection(module));
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE CvxProbeSystemConnection::RemoveConnection(int32_t module) {
  return AtComEntry([&] {
    if (AddIn()) AddIn()->RemoveConnection(module);
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE CvxProbeSystemConnection::Reserved3(int32_t value) {
  return AtComEntry([&] {
    if (AddIn()) AddIn()->Reserved3(value);
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE CvxProbeSystemConnection::SetProperties(int32_t* result, BSTR xml) {
  return AtComEntry([&] {
    const VxString text = TakeBstr(xml);
    SetResult(result, AddIn() && AddIn()->SetProperties(text));
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE CvxProbeSystemConnection::ExecuteCommand(int32_t* result, BSTR name,
                                                                   BSTR argument) {
  return AtComEntry([&] {
    const VxString command = TakeBstr(name);
    const VxString text = TakeBstr(argument);
    SetResult(result, AddIn() && AddIn()->ExecuteCommand(command, text));
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE CvxProbeSystemConnection::Query(int32_t* result, BSTR name, BSTR* answer) {
  return AtComEntry([&] {
    const VxString query = TakeBstr(name);
    if (query == kUseNewMemAllocQuery) {
      SetResult(result, true);
      if (answer) *answer = NewBstr(u"true");
      return S_OK;
    }
    VxString answerText;
    const bool answered = AddIn() && AddIn()->Query(query, answerText);
    if (answered && answer) *answer = NewBstr(answerText);
    SetResult(result, answered);
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE CvxProbeSystemConnection::SaveConfiguration(int32_t* result) {
  return AtComEntry([&] {
    SetResult(result, AddIn() && AddIn()->SaveConfiguration());
    return S_OK;
  });
}

bool CvxProbeSystemConnection::AcquireHostInterfaces(IUnknown& system, bool) {
  return QueryHost(system, IID_IvxProbeSystem, state_->system);
}

void CvxProbeSystemConnection::ReleaseHostInterfaces() { ReleaseHost(state_->system); }

void CvxProbeSystemConnection::ShareAddIn(CvxProbeAddInBase*) {}

void CvxProbeSystemConnection::DestroyAddIn() {
  // Forgotten before it is destroyed, so that nothing reaches it while it goes.
  OwnedAddIn addIn = std::move(state_->addIn);
  ShareAddIn(nullptr);
}

CvxProbeAddInBase* CvxProbeSystemConnection::AddIn() const { return state_->addIn.get(); }

HostInterfaces CvxProbeSystemConnection::HeldInterfaces() const { return {state_->system, nullptr, nullptr}; }

bool CvxProbeSystemConnection::HoldsSystem() const { return HeldInterfaces().system != nullptr; }
bool CvxProbeSystemConnection::HoldsSystem2() const { return HeldInterfaces().system2 != nullptr; }
bool CvxProbeSystemConnection::HoldsSystem3() const { return HeldInterfaces().system3 != nullptr; }

CvxProbeSystemConnection2::CvxProbeSystemConnection2() : record2_(std::make_unique<Record2>()) {}

CvxProbeSystemConnection2::~CvxProbeSystemConnection2() {
  DestroyAddIn();
  ReleaseHostInterfaces();
}

HRESULT STDMETHODCALLTYPE CvxProbeSystemConnection2::QueryInterface(const GUID& iid, void** out) {
  if (iid != IID_IvxProbeAddIn2) return CvxProbeSystemConnection::QueryInterface(iid, out);
  return AtComEntry([&] {
    if (!out) return E_POINTER;
    *out = static_cast<IvxProbeAddIn2*>(this);
    AddRef();
    return S_OK;
  });
}

ULONG STDMETHODCALLTYPE CvxProbeSystemConnection2::AddRef() { return CvxProbeSystemConnection::AddRef(); }
ULONG STDMETHODCALLTYPE CvxProbeSystemConnection2::Release() { return CvxProbeSystemConnection::Release(); }

HRESULT STDMETHODCALLTYPE CvxProbeSystemConnection2::Reserved4(int32_t value) {
  return AtComEntry([&] {
    if (record2_->addIn) record2_->addIn->Reserved4(value);
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE CvxProbeSystemConnection2::Reserved5() {
  return AtComEntry([&] {
    if (record2_->addIn) record2_->addIn->Reserved5();
    return S_OK;
  });
}

HostInterfaces CvxProbeSystemConnection2::HeldInterfaces() const {
  HostInterfaces held = CvxProbeSystemConnection::HeldInterfaces();
  held.system2 = record2_->system2;
  return held;
}

bool CvxProbeSystemConnection2::AcquireHostInterfaces(IUnknown& system, bool restoring) {
  if (restoring) {
    if (!CvxProbeSystemConnection::AcquireHostInterfaces(system, restoring)) return false;
    QueryHost(system, IID_IvxProbeSystem2, record2_->system2);
    return true;
  }
  QueryHost(system, IID_IvxProbeSystem2, record2_->system2);
  return CvxProbeSystemConnection::AcquireHostInterfaces(system, restoring);
}

void CvxProbeSystemConnection2::ReleaseHostInterfaces() {
  CvxProbeSystemConnection::ReleaseHostInterfaces();
  ReleaseHost(record2_->system2);
}

void CvxProbeSystemConnection2::ShareAddIn(CvxProbeAddInBase* addIn) { record2_->addIn = addIn; }

CvxProbeSystemConnection3::CvxProbeSystemConnection3() = default;

CvxProbeSystemConnection3::~CvxProbeSystemConnection3() {
  DestroyAddIn();
  ReleaseHostInterfaces();
}

HostInterfaces CvxProbeSystemConnection3::HeldInterfaces() const {
  HostInterfaces held = CvxProbeSystemConnection2::HeldInterfaces();
  held.system3 = system3_;
  return held;
}

bool CvxProbeSystemConnection3::AcquireHostInterfaces(IUnknown& system, bool restoring) {
  if (!QueryHost(system, IID_IvxProbeSystem3, system3_) && restoring) return false;
  return CvxProbeSystemConnection2::AcquireHostInterfaces(system, restoring);
}

void CvxProbeSystemConnection3::ReleaseHostInterfaces() {
  CvxProbeSystemConnection2::ReleaseHostInterfaces();
  ReleaseHost(system3_);
}
