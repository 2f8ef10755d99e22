#pragma once
// What the add-in base classes reach on their connection object: which host interfaces it
// holds, and one member per host method that converts texts to and from BSTRs, calls the
// host and answers bool. The connection objects implement it; the add-in only borrows it,
// which keeps the libraries below addin/ free of the COM classes.
#include <cstdint>
#include <vector>

#include "platform/Text.h"

// One pod of an analyzer module, as the add-in keeps it.
struct ModulePod {
  int32_t words[4] = {0, 0, 0, 0};  // words[1] is the pod id
  bool flag = false;
  VxString text;
};

struct EventEditorRequest {
  VxString protocol;
  VxString empty;
  VxString current;
  VxString editorState;
  int32_t kind = 24;
};

struct EventEditorAnswer {
  bool rightKind = false;  // the host's answer word was not 1
  VxString eventText;
  VxString patternText;
};

class HostConnection {
 public:
  virtual bool HoldsSystem() const = 0;
  virtual bool HoldsSystem2() const = 0;
  virtual bool HoldsSystem3() const = 0;

  virtual bool GetInstanceName(const VxString& defaultName, VxString& name) = 0;
  virtual bool RegisterWindow(const VxString& title, int32_t& handle) = 0;
  virtual bool ShowMessage(int32_t severity, const VxString& text) = 0;
  virtual bool AskQuestion(int32_t& answer, int32_t flag, const VxString& text) = 0;
  virtual bool BeginProgress(int32_t cancelable, const VxString& text, int32_t minimum, int32_t maximum) = 0;
  virtual bool UpdateProgress(const VxString& text, int32_t position, bool& cancelled) = 0;
  virtual bool EndProgress(bool& cancelled) = 0;
  virtual bool SetConfigString(const VxString& name, const VxString& text) = 0;
  virtual bool SetConfigLong(const VxString& name, int32_t value) = 0;
  virtual bool GetConfigString(const VxString& name, VxString& text) = 0;
  virtual bool GetConfigLong(const VxString& name, int32_t& value) = 0;
  virtual bool GetConfigHandle(const VxString& name, int32_t& value) = 0;
  virtual bool RunSystemCommand(const VxString& name, const VxString& argument) = 0;
  virtual bool GetSystemValue(const VxString& name, VxString& text) = 0;
  virtual bool ApplyModuleSetup(int32_t module, const VxString& xml) = 0;
  virtual bool ModuleCommand(int32_t module, const VxString& name, const VxString& argument) = 0;
  virtual bool ModuleQuery(int32_t module, const VxString& name, VxString& text) = 0;
  virtual bool GetModulePods(int32_t module, std::vector<ModulePod>& pods) = 0;
  virtual bool QueryPodState(int32_t module, int32_t pod, bool& set) = 0;
  virtual bool AttachPod(int32_t module, int32_t pod) = 0;
  virtual bool DetachPod(int32_t module, int32_t pod) = 0;
  virtual bool SetPodLabels(int32_t module, int32_t pod, const VxString& label1, const VxString& label2,
                            const VxString& label3, const VxString& label4) = 0;
  virtual bool SelectChip(int32_t module, int32_t chip) = 0;
  virtual bool ConfigureI2c(int32_t module, int32_t parameter, int32_t value) = 0;
  virtual bool I2cWrite(int32_t module, int32_t address, int32_t& count, uint8_t* bytes) = 0;
  virtual bool I2cRead(int32_t module, int32_t address, int32_t& count, uint8_t* buffer) = 0;
  virtual bool SelectEvent(const EventEditorRequest& request, EventEditorAnswer& answer) = 0;

 protected:
  ~HostConnection() = default;
};
