#pragma once
// One add-in instance as the host drives it: the add-in's connection object (created through
// the library's class factory) and the host's system object handed to it. Every method calls
// the add-in's method of the same name with the host's BSTR rules: texts passed in are
// handed over to the add-in, returned ones are copied and freed here.
//
// Borrows the library, which must outlive the instance. Destruction makes the host's final
// release of the connection object, then cuts the system object off from the host.
#include <cstdint>
#include <memory>
#include <string>

#include "contract/IvxProbeAddIn.h"
#include "sim/host/AddInLibrary.h"
#include "sim/host/ProbeSystemObject.h"

namespace sim {

class AddInInstance {
 public:
  // What a method with a result flag answered. result starts at -1, so a flag the add-in
  // never wrote shows.
  struct Outcome {
    HRESULT hr = E_FAIL;
    int32_t result = -1;
    bool Ok() const { return SUCCEEDED(hr) && result == 1; }
  };
  struct QueryOutcome : Outcome {
    bool answerSet = false;  // the add-in wrote the answer pointer
    VxString answer;
  };

  ~AddInInstance();
  AddInInstance(const AddInInstance&) = delete;
  AddInInstance& operator=(const AddInInstance&) = delete;

  // Initialize and RestoreConfiguration hand over this instance's system object.
  Outcome Initialize(int32_t module);
  Outcome RestoreConfiguration();
  HRESULT ShowDialog(int32_t flag);
  HRESULT Terminate();
  HRESULT OpenWindow(int32_t handle);
  HRESULT SetInstanceName(const VxString& name);
  Outcome Reserved1(int32_t value);
  Outcome Reserved2(int32_t value);
  Outcome AddConnection(int32_t module);
  HRESULT RemoveConnection(int32_t module);
  HRESULT Reserved3(int32_t value);
  Outcome SetProperties(const VxString& xml);
  Outcome ExecuteCommand(const VxString& name, const VxString& argument);
  QueryOutcome Query(const VxString& name);
  Outcome SaveConfiguration();
  // Through the IvxProbeAddIn2 part; E_NOINTERFACE when the object has none.
  HRESULT Reserved4(int32_t value);
  HRESULT Reserved5();

  // The host's final release of the connection object now; answers what Release returned
  // (0 when the object was destroyed). Every later call answers E_FAIL.
  ULONG Release();
  bool Released() const { return addIn_ == nullptr; }

  IvxProbeAddIn* AddIn() const { return addIn_; }  // borrowed; null once released
  ProbeSystemObject& System() const { return *system_; }
  // References the add-in holds on the host's system object.
  int32_t SystemReferencesHeld() const { return system_->References() - 1; }
  const VxString& StoreKey() const { return system_->StoreKey(); }
  // Handle the host gave this instance's window of that title ("Setup", "MUX", ...); 0 if none.
  int32_t WindowHandle(const VxString& title) const { return system_->WindowHandle(title); }

 private:
  friend class EmulatedHost;
  AddInInstance(IvxProbeAddIn* addIn, ProbeSystemObject* system) : addIn_(addIn), system_(system) {}
  // Takes over the reference to system. Null with the reason when the factory or the object
  // cannot be had.
  static std::unique_ptr<AddInInstance> Create(const AddInLibrary& library, ProbeSystemObject* system,
                                               std::string& error);

  IvxProbeAddIn* addIn_;       // the host's one reference
  ProbeSystemObject* system_;  // the host's own reference
};

}  // namespace sim
