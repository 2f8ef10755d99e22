#pragma once
// A host object for driving the connection objects directly: the three host interfaces on
// one object, a configuration store, scripted answers and a journal of the calls. Like the
// real host it takes over every text passed in, except the event selection's request.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "contract/IvxProbeSystem.h"
#include "platform/Text.h"

// Which host interfaces the object answers.
struct FakeOffers {
  bool system = true;
  bool system2 = true;
  bool system3 = true;
};

class FakeProbeSystem final : public IvxProbeSystem, public IvxProbeSystem2, public IvxProbeSystem3 {
 public:
  using Offers = FakeOffers;
  explicit FakeProbeSystem(Offers offers = {}) : offers_(offers) {}

  // The references the add-in holds beyond the test's own.
  int32_t HeldReferences() const { return references_ - 1; }

  HRESULT QueryInterface(const GUID& iid, void** out) override;
  ULONG AddRef() override { return static_cast<ULONG>(++references_); }
  ULONG Release() override { return static_cast<ULONG>(--references_); }

  HRESULT GetInstanceName(int32_t* result, BSTR defaultName, BSTR* name) override;
  HRESULT RegisterWindow(int32_t* result, BSTR title, int32_t* handle) override;
  HRESULT ShowMessage(int32_t* result, int32_t severity, int32_t zero, BSTR text) override;
  HRESULT AskQuestion(int32_t* result, int32_t* answer, BSTR text, int32_t zero) override;
  HRESULT BeginProgress(int32_t* result, int32_t cancelable, BSTR text, int32_t minimum,
                        int32_t maximum) override;
  HRESULT UpdateProgress(int32_t* result, int32_t* cancel, BSTR text, int32_t position) override;
  HRESULT EndProgress(int32_t* result, int32_t* cancel) override;
  HRESULT SetConfigString(int32_t* result, BSTR name, BSTR text) override;
  HRESULT SetConfigLong(int32_t* result, BSTR name, int32_t value) override;
  HRESULT GetConfigString(int32_t* result, BSTR name, BSTR* text) override;
  HRESULT GetConfigLong(int32_t* result, BSTR name, int32_t* value) override;
  HRESULT GetConfigHandle(int32_t* result, BSTR name, int32_t* value) override;
  HRESULT RunSystemCommand(int32_t* result, BSTR name, BSTR argument) override;
  HRESULT GetSystemValue(int32_t* result, BSTR name, BSTR* text) override;
  HRESULT ApplyModuleSetup(int32_t* result, int32_t module, BSTR xml) override;
  HRESULT ModuleCommand(int32_t* result, int32_t module, BSTR name, BSTR argument) override;
  HRESULT ModuleQuery(int32_t* result, int32_t module, BSTR name, BSTR* text) override;
  HRESULT GetModulePods(int32_t* result, int32_t module, int32_t* count, PodRecord** array) override;
  HRESULT QueryPodState(int32_t* result, int32_t module, int32_t pod, int32_t* word) override;
  HRESULT AttachPod(int32_t* result, int32_t module, int32_t pod) override;
  HRESULT DetachPod(int32_t* result, int32_t module, int32_t pod) override;
  HRESULT SetPodLabels(int32_t* result, int32_t module, int32_t pod, BSTR label1, BSTR label2, BSTR label3,
                       BSTR label4) override;
  HRESULT SelectChip(int32_t* result, int32_t module, int32_t chip) override;
  HRESULT ConfigureI2c(int32_t* result, int32_t module, int32_t parameter, int32_t value) override;
  HRESULT I2cWrite(int32_t* result, int32_t module, int32_t address, int32_t* count, uint8_t* bytes) override;
  HRESULT I2cRead(int32_t* result, int32_t module, int32_t address, int32_t* count, uint8_t* buffer) override;
  HRESULT SelectEvent(int32_t* result, BSTR protocol, BSTR empty, BSTR current, BSTR editorState,
                      int32_t kind, int32_t* answer, BSTR* eventText, BSTR* patternText) override;

#define VX_FAKE_UNUSED(n) \
  HRESULT Unused##n() override { return E_FAIL; }
  VX_FAKE_UNUSED(4);
  VX_FAKE_UNUSED(9);
  VX_FAKE_UNUSED(13);
  VX_FAKE_UNUSED(15);
  VX_FAKE_UNUSED(17);
  VX_FAKE_UNUSED(18);
  VX_FAKE_UNUSED(19);
  VX_FAKE_UNUSED(23);
  VX_FAKE_UNUSED(24);
  VX_FAKE_UNUSED(25);
  VX_FAKE_UNUSED(26);
  VX_FAKE_UNUSED(29);
  VX_FAKE_UNUSED(30);
  VX_FAKE_UNUSED(31);
  VX_FAKE_UNUSED(32);
  VX_FAKE_UNUSED(33);
  VX_FAKE_UNUSED(34);
  VX_FAKE_UNUSED(35);
  VX_FAKE_UNUSED(39);
  VX_FAKE_UNUSED(40);
  VX_FAKE_UNUSED(41);
  VX_FAKE_UNUSED(44);
  VX_FAKE_UNUSED(45);
  VX_FAKE_UNUSED(46);
  VX_FAKE_UNUSED(50);
  VX_FAKE_UNUSED(51);
  VX_FAKE_UNUSED(52);
  VX_FAKE_UNUSED(53);
  VX_FAKE_UNUSED(54);
  VX_FAKE_UNUSED(55);
  VX_FAKE_UNUSED(56);
  VX_FAKE_UNUSED(57);
  VX_FAKE_UNUSED(60);
  VX_FAKE_UNUSED(62);
  VX_FAKE_UNUSED(63);
#undef VX_FAKE_UNUSED

  // Scripted answers.
  std::optional<VxString> instanceName;  // none: the host answers a null text
  std::map<VxString, VxString> systemValues;
  int32_t questionAnswer = 2;
  bool refuseStores = false;
  int32_t flagAnswer = 1;  // the result flag of the answered calls
  int32_t progressCancel = 0;
  struct Pod {
    int32_t words[4];
    int32_t flag;
    VxString text;
  };
  std::vector<Pod> pods;
  bool podsReturnNull = false;
  int32_t selectKindWord = 0;

  // What the host was asked, as "Method argument..." lines.
  std::vector<VxString> journal;
  // The interfaces the host object was queried for, in order.
  std::vector<GUID> queried;
  std::vector<std::pair<int32_t, VxString>> messages;
  std::map<VxString, VxString> strings;
  std::map<VxString, int32_t> longs;
  // When set, asked on every call whether the add-in's module state is current; the
  // support library does not link the add-in, so the test that checks it supplies this.
  std::function<bool()> moduleStateCurrent;
  // Every call found the add-in's module state current.
  bool moduleStateAlwaysCurrent = true;

 private:
  int32_t Answer(int32_t* result);
  HRESULT ReadLong(const char16_t* method, int32_t* result, BSTR name, int32_t* value);
  void Note(VxString line);

  Offers offers_;
  int32_t references_ = 1;
  int32_t nextHandle_ = 100;
};
