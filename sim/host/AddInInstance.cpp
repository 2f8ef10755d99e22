#include "sim/host/AddInInstance.h"

#include "sim/host/Bstr.h"

namespace sim {

namespace {

// Marks an answer pointer the add-in left alone; never handed to the add-in to free.
const char16_t kUntouched[] = u"(answer not written)";

}  // namespace

std::unique_ptr<AddInInstance> AddInInstance::Create(const AddInLibrary& library, ProbeSystemObject* system,
                                                     std::string& error) {
  void* object = library.CreateObject(IID_IvxProbeAddIn, error);
  if (!object) {
    system->Release();
    return nullptr;
  }
  return std::unique_ptr<AddInInstance>(new AddInInstance(static_cast<IvxProbeAddIn*>(object), system));
}

AddInInstance::~AddInInstance() {
  Release();
  // A system object the add-in still holds outlives us, but no longer reaches the host.
  system_->Disconnect();
  system_->Release();
}

ULONG AddInInstance::Release() {
  if (!addIn_) return 0;
  IvxProbeAddIn* addIn = addIn_;
  addIn_ = nullptr;
  return addIn->Release();
}

namespace {

// Calls a method with a result flag, when there is an add-in to call.
template <class Call>
AddInInstance::Outcome Flagged(IvxProbeAddIn* addIn, Call call) {
  AddInInstance::Outcome outcome;
  if (addIn) outcome.hr = call(&outcome.result);
  return outcome;
}

// Calls a method of the IvxProbeAddIn2 part.
template <class Call>
HRESULT ThroughSecondPart(IvxProbeAddIn* addIn, Call call) {
  if (!addIn) return E_FAIL;
  void* part = nullptr;
  const HRESULT hr = addIn->QueryInterface(IID_IvxProbeAddIn2, &part);
  if (FAILED(hr) || !part) return FAILED(hr) ? hr : E_NOINTERFACE;
  auto* addIn2 = static_cast<IvxProbeAddIn2*>(part);
  const HRESULT answer = call(addIn2);
  addIn2->Release();
  return answer;
}

}  // namespace

AddInInstance::Outcome AddInInstance::Initialize(int32_t module) {
  return Flagged(addIn_,
                 [&](int32_t* result) { return addIn_->Initialize(result, system_->Identity(), module); });
}

AddInInstance::Outcome AddInInstance::RestoreConfiguration() {
  return Flagged(addIn_,
                 [&](int32_t* result) { return addIn_->RestoreConfiguration(result, system_->Identity()); });
}

HRESULT AddInInstance::ShowDialog(int32_t flag) { return addIn_ ? addIn_->ShowDialog(flag) : E_FAIL; }
HRESULT AddInInstance::Terminate() { return addIn_ ? addIn_->Terminate() : E_FAIL; }
HRESULT AddInInstance::OpenWindow(int32_t handle) { return addIn_ ? addIn_->OpenWindow(handle) : E_FAIL; }

HRESULT AddInInstance::SetInstanceName(const VxString& name) {
  return addIn_ ? addIn_->SetInstanceName(MakeBstr(name).release()) : E_FAIL;
}

AddInInstance::Outcome AddInInstance::Reserved1(int32_t value) {
  return Flagged(addIn_, [&](int32_t* result) { return addIn_->Reserved1(result, value); });
}

AddInInstance::Outcome AddInInstance::Reserved2(int32_t value) {
  return Flagged(addIn_, [&](int32_t* result) { return addIn_->Reserved2(result, value); });
}

AddInInstance::Outcome AddInInstance::AddConnection(int32_t module) {
  return Flagged(addIn_, [&](int32_t* result) { return addIn_->AddConnection(result, module); });
}

HRESULT AddInInstance::RemoveConnection(int32_t module) {
  return addIn_ ? addIn_->RemoveConnection(module) : E_FAIL;
}
HRESULT AddInInstance::Reserved3(int32_t value) { return addIn_ ? addIn_->Reserved3(value) : E_FAIL; }

AddInInstance::Outcome AddInInstance::SetProperties(const VxString& xml) {
  return Flagged(addIn_,
                 [&](int32_t* result) { return addIn_->SetProperties(result, MakeBstr(xml).release()); });
}

AddInInstance::Outcome AddInInstance::ExecuteCommand(const VxString& name, const VxString& argument) {
  return Flagged(addIn_, [&](int32_t* result) {
    return addIn_->ExecuteCommand(result, MakeBstr(name).release(), MakeBstr(argument).release());
  });
}

AddInInstance::QueryOutcome AddInInstance::Query(const VxString& name) {
  QueryOutcome outcome;
  if (!addIn_) return outcome;
  const OwnedBstr untouched = MakeBstr(kUntouched);
  BSTR answer = untouched.get();
  outcome.hr = addIn_->Query(&outcome.result, MakeBstr(name).release(), &answer);
  if (answer != untouched.get()) {
    outcome.answerSet = true;
    outcome.answer = TakeBstr(answer);
  }
  return outcome;
}

AddInInstance::Outcome AddInInstance::SaveConfiguration() {
  return Flagged(addIn_, [&](int32_t* result) { return addIn_->SaveConfiguration(result); });
}

HRESULT AddInInstance::Reserved4(int32_t value) {
  return ThroughSecondPart(addIn_, [&](IvxProbeAddIn2* part) { return part->Reserved4(value); });
}

HRESULT AddInInstance::Reserved5() {
  return ThroughSecondPart(addIn_, [](IvxProbeAddIn2* part) { return part->Reserved5(); });
}

}  // namespace sim
