#include "sim/host/ProbeSystemObject.h"

#include <algorithm>

#include "sim/host/Bstr.h"
#include "sim/host/Decimal.h"

namespace sim {

namespace {

// release gives the string away: the add-in that receives it has to free it. No text becomes a
// null BSTR.
BSTR NewBstrOrNull(const std::optional<VxString>& text) { return text ? MakeBstr(*text).release() : nullptr; }

// The script comes first, then the listener, then the default. With scriptedAnswers {1},
// defaultAnswer 2 and no listener, the first question gets 1 and later ones 2.
int32_t NextAnswer(HostState& host, const VxString& text, int32_t preset) {
  if (!host.scriptedAnswers.empty()) {
    const int32_t answer = host.scriptedAnswers.front();
    host.scriptedAnswers.pop_front();
    return answer;
  }
  if (HostListener* listener = host.record.Listener())
    if (const std::optional<int32_t> answer = listener->AnswerQuestion(text, preset)) return *answer;
  return host.defaultAnswer;
}

int32_t CancelWord(HostState& host) {
  if (host.answers.cancelWord) return *host.answers.cancelWord;
  HostListener* listener = host.record.Listener();
  return host.cancelProgress || (listener != nullptr && listener->ProgressCancelled()) ? 1 : 0;
}

// Same order as NextAnswer. A scripted selection is used once, while the default is copied and can
// serve again.
EventSelection NextSelection(HostState& host, const EventSelectionCall& request) {
  if (!host.scriptedSelections.empty()) {
    EventSelection selection = std::move(host.scriptedSelections.front());
    host.scriptedSelections.pop_front();
    return selection;
  }
  if (HostListener* listener = host.record.Listener())
    if (std::optional<EventSelection> selection = listener->SelectEvent(request))
      return std::move(*selection);
  return host.defaultSelection;
}

}  // namespace

// One call from the add-in: checks that the host is there, that the result and out pointers
// are given and whether the method is refused; then records the call and sets the flag.
class HostCall {
 public:
  HostCall(ProbeSystemObject& system, HostMethod method, int32_t* result)
      : system_(system), method_(method), result_(result) {
    // Checked before anything else, so a null result is the problem reported even when other
    // pointers are null too.
    Needs(result, "result");
  }

  // Only notes the problem and does not stop the caller. A method must still test the pointer
  // itself before using it ahead of Proceed.
  HostCall& Needs(const void* pointer, const char* what) {
    if (!pointer) Violates(true, std::string("null ") + what, E_POINTER);
    return *this;
  }
  HostCall& Violates(bool broken, std::string what, HRESULT hr = kInvalidArgument) {
    // The first problem wins; later ones change neither the text nor the code returned.
    if (broken && problem_.empty()) {
      problem_ = std::move(what);
      problemHr_ = hr;
    }
    return *this;
  }

  // The host acts on the call: it is connected, the arguments are sound and the call not refused.
  bool Proceed() const { return system_.host_ && problem_.empty() && Refused() == Refusal::None; }
  // Requires a connected host: call it only after Proceed returned true or host_ was checked.
  HostState& Host() const { return *system_.host_; }

  HRESULT Finish(bool ok, HostEvent event) { return Finish(ok, S_OK, std::move(event), true); }
  HRESULT Finish(bool ok, HRESULT hr, HostEvent event, bool record) {
    if (!system_.host_) return E_FAIL;
    if (!problem_.empty()) {
      const std::string what = std::string(HostMethodName(method_)) + ": " + problem_;
      Host().record.Add({system_.storeKey_, method_, false, ContractViolation{Utf8ToText(what)}});
      if (result_) *result_ = 0;
      return problemHr_;
    }
    const Refusal refusal = Refused();
    if (record) Host().record.Add({system_.storeKey_, method_, refusal != Refusal::None, std::move(event)});
    const std::optional<int32_t> odd = Host().answers.resultFlag;
    *result_ = refusal != Refusal::None ? 0 : odd ? *odd : ok ? 1 : 0;
    if (refusal == Refusal::Error) return E_FAIL;
    return refusal == Refusal::Flag ? S_OK : hr;
  }

 private:
  static constexpr HRESULT kInvalidArgument = static_cast<HRESULT>(0x80070057u);  // E_INVALIDARG

  // Without a host nothing counts as refused; Proceed and Finish test host_ separately.
  Refusal Refused() const { return system_.host_ ? system_.host_->RefusalOf(method_) : Refusal::None; }

  ProbeSystemObject& system_;
  HostMethod method_;
  int32_t* result_;
  // Empty means that no problem was found; Proceed and Finish both rely on that.
  std::string problem_;
  HRESULT problemHr_ = S_OK;
};

ProbeSystemObject::ProbeSystemObject(std::shared_ptr<HostState> host, VxString storeKey)
    : host_(std::move(host)),
      storeKey_(std::move(storeKey)),
      offerSystem_(host_->answers.offerSystem),
      offerSystem2_(host_->offerSystem2),
      offerSystem3_(host_->offerSystem3) {}

// Gives 0 for a title that was never registered, and the newest handle for one registered more
// than once.
int32_t ProbeSystemObject::WindowHandle(const VxString& title) const {
  const auto found = windows_.find(title);
  return found == windows_.end() ? 0 : found->second;
}

HRESULT STDMETHODCALLTYPE ProbeSystemObject::QueryInterface(const GUID& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (host_)
    if (HostListener* listener = host_->record.Listener()) listener->OnQueryInterface(iid);
  if ((iid == IID_IUnknown || iid == IID_IvxProbeSystem) && offerSystem_)
    *out = static_cast<IvxProbeSystem*>(this);
  else if (iid == IID_IvxProbeSystem2 && offerSystem2_)
    *out = static_cast<IvxProbeSystem2*>(this);
  else if (iid == IID_IvxProbeSystem3 && offerSystem3_)
    *out = static_cast<IvxProbeSystem3*>(this);
  else
    return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

ULONG STDMETHODCALLTYPE ProbeSystemObject::AddRef() {
  return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG STDMETHODCALLTYPE ProbeSystemObject::Release() {
  const int32_t left = InterlockedDecrement(&references_);
  if (left < 1) {
    delete this;
    return 0;
  }
  return static_cast<ULONG>(left);
}

HRESULT ProbeSystemObject::UnusedPosition(int position) {
  if (!host_) return E_FAIL;
  host_->record.Add({storeKey_, std::nullopt, false,
                     ContractViolation{Utf8ToText("IvxProbeSystem position " + std::to_string(position) +
                                                  " called; the add-in never calls it")}});
  return E_FAIL;
}

HRESULT STDMETHODCALLTYPE ProbeSystemObject::GetInstanceName(int32_t* result, BSTR defaultName, BSTR* name) {
  HostCall call(*this, HostMethod::GetInstanceName, result);
  call.Needs(name, "name");
  InstanceNameRequest event{TakeBstr(defaultName), std::nullopt};
  if (name) *name = nullptr;
  if (call.Proceed()) {
    event.answer = call.Host().instanceName;
    *name = NewBstrOrNull(event.answer);
  }
  return call.Finish(true, std::move(event));
}

HRESULT STDMETHODCALLTYPE ProbeSystemObject::RegisterWindow(int32_t* result, BSTR title, int32_t* handle) {
  HostCall call(*this, HostMethod::RegisterWindow, result);
  call.Needs(handle, "handle");
  WindowRegistration event{TakeBstr(title), 0};
  if (call.Proceed()) {
    event.handle = call.Host().nextWindowHandle++;
    windows_[event.title] = event.handle;
    *handle = event.handle;
  }
  return call.Finish(true, std::move(event));
}

HRESULT STDMETHODCALLTYPE ProbeSystemObject::ShowMessage(int32_t* result, int32_t severity, int32_t zero,
                                                         BSTR text) {
  HostCall call(*this, HostMethod::ShowMessage, result);
  return call.Finish(true, Message{severity, zero, TakeBstr(text)});
}

HRESULT STDMETHODCALLTYPE ProbeSystemObject::AskQuestion(int32_t* result, int32_t* answer, BSTR text,
                                                         int32_t zero) {
  HostCall call(*this, HostMethod::AskQuestion, result);
  call.Needs(answer, "answer");
  Question event{TakeBstr(text), answer ? *answer : 0, 0, zero};
  if (call.Proceed()) {
    event.answer = NextAnswer(call.Host(), event.text, event.preset);
    *answer = event.answer;
  }
  return call.Finish(true, std::move(event));
}

HRESULT STDMETHODCALLTYPE ProbeSystemObject::BeginProgress(int32_t* result, int32_t cancelable, BSTR text,
                                                           int32_t minimum, int32_t maximum) {
  HostCall call(*this, HostMethod::BeginProgress, result);
  return call.Finish(
      true, ProgressStep{HostMethod::BeginProgress, cancelable, TakeBstr(text), minimum, maximum, 0});
}

HRESULT STDMETHODCALLTYPE ProbeSystemObject::UpdateProgress(int32_t* result, int32_t* cancel, BSTR text,
                                                            int32_t position) {
  HostCall call(*this, HostMethod::UpdateProgress, result);
  call.Needs(cancel, "cancel");
  ProgressStep event{HostMethod::UpdateProgress, 0, TakeBstr(text), 0, 0, position};
  if (call.Proceed()) *cancel = CancelWord(call.Host());
  return call.Finish(true, std::move(event));
}

HRESULT STDMETHODCALLTYPE ProbeSystemObject::EndProgress(int32_t* result, int32_t* cancel) {
  HostCall call(*this, HostMethod::EndProgress, result);
  call.Needs(cancel, "cancel");
  if (call.Proceed()) *cancel = CancelWord(call.Host());
  return call.Finish(true, ProgressStep{HostMethod::EndProgress, 0, {}, 0, 0, 0});
}

HRESULT STDMETHODCALLTYPE ProbeSystemObject::SetConfigString(int32_t* result, BSTR name, BSTR text) {
  HostCall call(*this, HostMethod::SetConfigString, result);
  ConfigAccess event{HostMethod::SetConfigString, TakeBstr(name), TakeBstr(text), 0, false};
  if (call.Proceed()) call.Host().store.SetString(storeKey_, event.name, event.text);
  return call.Finish(true, std::move(event));
}

HRESULT STDMETHODCALLTYPE ProbeSystemObject::SetConfigLong(int32_t* result, BSTR name, int32_t value) {
  HostCall call(*this, HostMethod::SetConfigLong, result);
  ConfigAccess event{HostMethod::SetConfigLong, TakeBstr(name), {}, value, false};
  if (call.Proceed()) call.Host().store.SetLong(storeKey_, event.name, value);
  return call.Finish(true, std::move(event));
}

HRESULT STDMETHODCALLTYPE ProbeSystemObject::GetConfigString(int32_t* result, BSTR name, BSTR* text) {
  HostCall call(*this, HostMethod::GetConfigString, result);
  call.Needs(text, "text");
  ConfigAccess event{HostMethod::GetConfigString, TakeBstr(name), {}, 0, false};
  if (text) *text = nullptr;
  if (call.Proceed()) {
    if (const VxString* stored = call.Host().store.FindString(storeKey_, event.name)) {
      event.text = *stored;
      event.found = true;
      *text = MakeBstr(*stored).release();
    }
  }
  const bool found = event.found;
  return call.Finish(found, std::move(event));
}

// Shared by GetConfigLong and GetConfigHandle; method decides which refusal applies and which name
// is recorded.
HRESULT ProbeSystemObject::ReadConfigNumber(HostMethod method, int32_t* result, BSTR name, int32_t* value) {
  HostCall call(*this, method, result);
  call.Needs(value, "value");
  // Starts with the add-in's own number. If nothing is stored, *value is not written and the entry
  // shows that preset with found false.
  ConfigAccess event{method, TakeBstr(name), {}, value ? *value : 0, false};
  if (call.Proceed()) {
    if (const int32_t* stored = call.Host().store.FindLong(storeKey_, event.name)) {
      event.value = *value = *stored;
      event.found = true;
    }
  }
  const bool found = event.found;
  return call.Finish(found, std::move(event));
}

HRESULT STDMETHODCALLTYPE ProbeSystemObject::GetConfigLong(int32_t* result, BSTR name, int32_t* value) {
  return ReadConfigNumber(HostMethod::GetConfigLong, result, name, value);
}

// Handles are stored as numbers; the host hands back what was saved.
HRESULT STDMETHODCALLTYPE ProbeSystemObject::GetConfigHandle(int32_t* result, BSTR name, int32_t* value) {
  return ReadConfigNumber(HostMethod::GetConfigHandle, result, name, value);
}

HRESULT STDMETHODCALLTYPE ProbeSystemObject::RunSystemCommand(int32_t* result, BSTR name, BSTR argument) {
  HostCall call(*this, HostMethod::RunSystemCommand, result);
  SystemCommand event{TakeBstr(name), TakeBstr(argument)};
  const bool known = event.name == u"DisplayHelp";
  return call.Finish(known, std::move(event));
}

HRESULT STDMETHODCALLTYPE ProbeSystemObject::GetSystemValue(int32_t* result, BSTR name, BSTR* text) {
  HostCall call(*this, HostMethod::GetSystemValue, result);
  call.Needs(text, "text");
  SystemValueQuery event{TakeBstr(name), std::nullopt};
  if (text) *text = nullptr;
  if (call.Proceed()) {
    const auto found = call.Host().systemValues.find(event.name);
    if (found != call.Host().systemValues.end()) event.answer = found->second;
    *text = NewBstrOrNull(event.answer);
  }
  const bool answered = event.answer.has_value();
  return call.Finish(answered, std::move(event));
}

HRESULT STDMETHODCALLTYPE ProbeSystemObject::ApplyModuleSetup(int32_t* result, int32_t module, BSTR xml) {
  HostCall call(*this, HostMethod::ApplyModuleSetup, result);
  ModuleSetup event{module, TakeBstr(xml)};
  AnalyzerModule* target = call.Proceed() ? call.Host().FindModule(module) : nullptr;
  if (target) target->labelSymbols = event.xml;
  return call.Finish(target != nullptr, std::move(event));
}

HRESULT STDMETHODCALLTYPE ProbeSystemObject::ModuleCommand(int32_t* result, int32_t module, BSTR name,
                                                           BSTR argument) {
  HostCall call(*this, HostMethod::ModuleCommand, result);
  ModuleCommandCall event{module, TakeBstr(name), TakeBstr(argument)};
  AnalyzerModule* target = call.Proceed() ? call.Host().FindModule(module) : nullptr;
  int32_t delay = 0;
  const bool ok = target && event.name == u"SetProbeDelay" && ParseDecimal(event.argument, delay);
  if (ok) target->probeDelay = delay;
  return call.Finish(ok, std::move(event));
}

HRESULT STDMETHODCALLTYPE ProbeSystemObject::ModuleQuery(int32_t* result, int32_t module, BSTR name,
                                                         BSTR* text) {
  HostCall call(*this, HostMethod::ModuleQuery, result);
  call.Needs(text, "text");
  ModuleQueryCall event{module, TakeBstr(name), std::nullopt};
  if (text) *text = nullptr;
  const AnalyzerModule* target = call.Proceed() ? call.Host().FindModule(module) : nullptr;
  if (target && event.name == u"GetName") {
    event.answer = target->name;
    *text = NewBstrOrNull(event.answer);
  }
  const bool answered = event.answer.has_value();
  return call.Finish(answered, std::move(event));
}

HRESULT STDMETHODCALLTYPE ProbeSystemObject::GetModulePods(int32_t* result, int32_t module, int32_t* count,
                                                           PodRecord** array) {
  HostCall call(*this, HostMethod::GetModulePods, result);
  call.Needs(count, "count").Needs(array, "array");
  if (count) *count = 0;
  if (array) *array = nullptr;
  PodListRequest event{module, 0};
  const AnalyzerModule* target = call.Proceed() ? call.Host().FindModule(module) : nullptr;
  if (target && call.Host().answers.nullPodArray) {
    event.count = *count = static_cast<int32_t>(target->pods.size());
  } else if (target) {
    const size_t pods = target->pods.size();
    // Never a zero-sized block: an empty list is still an array the add-in frees.
    auto* records = static_cast<PodRecord*>(CoTaskMemAlloc(sizeof(PodRecord) * std::max<size_t>(pods, 1)));
    for (size_t i = 0; i < pods; ++i) {
      const HostPod& pod = target->pods[i];
      PodRecord& record = records[i];
      std::copy(std::begin(pod.words), std::end(pod.words), record.words);
      record.flag = pod.flag;
      record.text = MakeBstr(pod.text).release();
    }
    event.count = static_cast<int32_t>(pods);
    *count = event.count;
    *array = records;
  }
  return call.Finish(target != nullptr, std::move(event));
}

HRESULT STDMETHODCALLTYPE ProbeSystemObject::QueryPodState(int32_t* result, int32_t module, int32_t pod,
                                                           int32_t* word) {
  HostCall call(*this, HostMethod::QueryPodState, result);
  call.Needs(word, "word");
  PodStateQuery event{module, pod, 0};
  AnalyzerModule* target = call.Proceed() ? call.Host().FindModule(module) : nullptr;
  const HostPod* found = target ? target->FindPod(pod) : nullptr;
  if (found) event.word = found->state;
  if (word) *word = event.word;
  return call.Finish(found != nullptr, std::move(event));
}

HRESULT STDMETHODCALLTYPE ProbeSystemObject::AttachPod(int32_t* result, int32_t module, int32_t pod) {
  HostCall call(*this, HostMethod::AttachPod, result);
  AnalyzerModule* target = call.Proceed() ? call.Host().FindModule(module) : nullptr;
  HostPod* found = target ? target->FindPod(pod) : nullptr;
  if (found) found->attached = true;
  return call.Finish(found != nullptr, PodChange{HostMethod::AttachPod, module, pod});
}

HRESULT STDMETHODCALLTYPE ProbeSystemObject::DetachPod(int32_t* result, int32_t module, int32_t pod) {
  HostCall call(*this, HostMethod::DetachPod, result);
  AnalyzerModule* target = call.Proceed() ? call.Host().FindModule(module) : nullptr;
  HostPod* found = target ? target->FindPod(pod) : nullptr;
  if (found) found->attached = false;
  return call.Finish(found != nullptr, PodChange{HostMethod::DetachPod, module, pod});
}

HRESULT STDMETHODCALLTYPE ProbeSystemObject::SetPodLabels(int32_t* result, int32_t module, int32_t pod,
                                                          BSTR label1, BSTR label2, BSTR label3,
                                                          BSTR label4) {
  HostCall call(*this, HostMethod::SetPodLabels, result);
  PodLabels event{module, pod, {TakeBstr(label1), TakeBstr(label2), TakeBstr(label3), TakeBstr(label4)}};
  AnalyzerModule* target = call.Proceed() ? call.Host().FindModule(module) : nullptr;
  HostPod* found = target ? target->FindPod(pod) : nullptr;
  if (found) found->labels = event.labels;
  return call.Finish(found != nullptr, std::move(event));
}

// Must hold before the device pointer is used: it can be null, and a module the host does not know
// gets no transfer.
bool ProbeSystemObject::I2cTransferAllowed(int32_t module) const {
  return host_ && host_->device && host_->FindModule(module);
}

// Counts before Finish, so refused and broken calls are included: a refused I2cWrite adds one to
// writes and one to failures, but no bytes.
HRESULT ProbeSystemObject::FinishTransfer(HostCall& call, I2cTransfer event) {
  if (!host_) return E_FAIL;
  host_->record.CountI2c(event);
  const bool ok = event.ok;
  // When false, a sound transfer leaves only its trace in the counters.
  const bool keep = host_->record.RecordsI2cTransfers();
  return call.Finish(ok, S_OK, std::move(event), keep);
}

HRESULT STDMETHODCALLTYPE ProbeSystemObject::SelectChip(int32_t* result, int32_t module, int32_t chip) {
  HostCall call(*this, HostMethod::SelectChip, result);
  I2cTransfer event{HostMethod::SelectChip, module, chip, 0, 0, 0, {}, false};
  event.ok = call.Proceed() && I2cTransferAllowed(module) && host_->device->SelectChip(module, chip);
  return FinishTransfer(call, std::move(event));
}

HRESULT STDMETHODCALLTYPE ProbeSystemObject::ConfigureI2c(int32_t* result, int32_t module, int32_t parameter,
                                                          int32_t value) {
  HostCall call(*this, HostMethod::ConfigureI2c, result);
  I2cTransfer event{HostMethod::ConfigureI2c, module, parameter, value, 0, 0, {}, false};
  event.ok =
      call.Proceed() && I2cTransferAllowed(module) && host_->device->ConfigureI2c(module, parameter, value);
  return FinishTransfer(call, std::move(event));
}

HRESULT ProbeSystemObject::Transfer(HostMethod method, int32_t* result, int32_t module, int32_t address,
                                    int32_t* count, uint8_t* bytes) {
  HostCall call(*this, method, result);
  call.Needs(count, "count");
  // Falls back to 0 for a null count, so the next checks can run and the null count stays the
  // problem reported.
  const int32_t offered = count ? *count : 0;
  // A count of 0 may come with null bytes, since nothing is read or written through them.
  call.Violates(offered < 0, "negative byte count")
      .Violates(offered > 0 && !bytes, "null bytes for a transfer");
  I2cTransfer event{method, module, address, 0, offered, 0, {}, false};
  if (call.Proceed()) {
    // Starts at the offered count and is handed to the device together with the buffer.
    int32_t done = offered;
    if (I2cTransferAllowed(module)) {
      event.ok = method == HostMethod::I2cWrite ? host_->device->Write(module, address, bytes, done)
                                                : host_->device->Read(module, address, bytes, done);
    }
    // Keeps the count within what the add-in offered: with 16 offered, a done of 20 becomes 16 and
    // 5 stays 5. A failed transfer reports 0.
    event.transferred = event.ok ? std::clamp(done, 0, offered) : 0;
    *count = event.transferred;
    // Runs after the device call, so a read records the bytes delivered. The clamp above keeps
    // this copy inside the add-in's buffer.
    if (host_->record.RecordsI2cTransfers()) event.bytes.assign(bytes, bytes + event.transferred);
  }
  return FinishTransfer(call, std::move(event));
}

HRESULT STDMETHODCALLTYPE ProbeSystemObject::I2cWrite(int32_t* result, int32_t module, int32_t address,
                                                      int32_t* count, uint8_t* bytes) {
  return Transfer(HostMethod::I2cWrite, result, module, address, count, bytes);
}

HRESULT STDMETHODCALLTYPE ProbeSystemObject::I2cRead(int32_t* result, int32_t module, int32_t address,
                                                     int32_t* count, uint8_t* buffer) {
  return Transfer(HostMethod::I2cRead, result, module, address, count, buffer);
}

HRESULT STDMETHODCALLTYPE ProbeSystemObject::SelectEvent(int32_t* result, BSTR protocol, BSTR empty,
                                                         BSTR current, BSTR editorState, int32_t kind,
                                                         int32_t* answer, BSTR* eventText,
                                                         BSTR* patternText) {
  // The add-in frees the request texts itself: the host only reads them.
  HostCall call(*this, HostMethod::SelectEvent, result);
  call.Needs(answer, "answer").Needs(eventText, "eventText").Needs(patternText, "patternText");
  EventSelectionCall event{
      BstrText(protocol), BstrText(empty), BstrText(current), BstrText(editorState), kind, {}};
  if (eventText) *eventText = nullptr;
  if (patternText) *patternText = nullptr;
  if (!call.Proceed()) return call.Finish(false, std::move(event));
  event.answer = NextSelection(call.Host(), event);
  *answer = event.answer.answer;
  *eventText = NewBstrOrNull(event.answer.eventText);
  *patternText = NewBstrOrNull(event.answer.patternText);
  const bool ok = event.answer.result != 0;
  const HRESULT hr = event.answer.hr;
  return call.Finish(ok, hr, std::move(event), true);
}

}  // namespace sim
