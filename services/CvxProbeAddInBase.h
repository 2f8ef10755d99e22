#pragma once
// The add-in base classes: the host services every part of the add-in calls, and the
// virtual operations the connection object forwards the host's calls to. The services call
// the host's system interface themselves: texts go out as BSTRs that the host frees, and
// the texts and pod arrays the host hands back are copied and freed here.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Text.h"
#include "setup/SetupCodes.h"

struct IvxProbeSystem;
struct IvxProbeSystem2;
struct IvxProbeSystem3;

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

// The host interfaces the connection object holds (null for one it lacks). The add-in
// borrows them: the connection releases them only after the add-in is gone.
struct HostInterfaces {
  IvxProbeSystem* system = nullptr;
  IvxProbeSystem2* system2 = nullptr;
  IvxProbeSystem3* system3 = nullptr;
};

class CvxProbeAddInBase;

struct HostServices {
  CvxProbeAddInBase* addIn = nullptr;
  IvxProbeSystem* system = nullptr;  // borrowed
  bool systemPresent = false;
  int32_t InstrumentKind = 0;  // 1 on an MSO host
};

class CvxProbeAddInBase {
 public:
  explicit CvxProbeAddInBase(const HostInterfaces& host);
  virtual ~CvxProbeAddInBase();
  CvxProbeAddInBase(const CvxProbeAddInBase&) = delete;
  CvxProbeAddInBase& operator=(const CvxProbeAddInBase&) = delete;

  virtual bool Initialize(int32_t module) = 0;
  virtual void ShowDialog(bool suppress) = 0;
  virtual void Destroy() = 0;
  virtual void OpenWindow(int32_t handle) = 0;
  virtual bool SetInstanceName(const VxString& name) = 0;
  virtual bool AddConnection(int32_t module) = 0;
  virtual void RemoveConnection(int32_t module) = 0;
  virtual void Reserved3(int32_t value);
  virtual bool SetProperties(const VxString& xml);
  virtual bool ExecuteCommand(const VxString& name, const VxString& argument);
  virtual bool Query(const VxString& name, VxString& answer);
  virtual bool SaveConfiguration() = 0;
  virtual bool RestoreConfiguration() = 0;
  virtual bool Reserved1(int32_t value);
  virtual bool Reserved2(int32_t value);
  virtual bool Reserved6(int32_t value);
  virtual void Reserved4(int32_t value);
  virtual void Reserved5();

  int32_t InstrumentKind() const { return services_->InstrumentKind; }

  // Host services: false when no host system is held, the HRESULT is negative or the flag is 0.
  bool GetInstanceName(const VxString& defaultName, VxString& name);
  bool RegisterWindow(const VxString& title, int32_t& handle);
  bool ShowMessage(MessageSeverity severity, const VxString& text);
  // answer is in/out: preset it (callers preset No); the host writes its answer back.
  bool AskQuestion(QuestionAnswer& answer, int32_t flag, const VxString& text);
  bool BeginProgress(int32_t cancelable, const VxString& text, int32_t minimum, int32_t maximum);
  bool UpdateProgress(const VxString& text, int32_t position, bool& cancelled);
  bool EndProgress(bool& cancelled);
  bool SetConfigString(const VxString& name, const VxString& text);
  bool SetConfigLong(const VxString& name, int32_t value);
  bool GetConfigString(const VxString& name, VxString& text);
  bool GetConfigLong(const VxString& name, int32_t& value);
  bool GetConfigHandle(const VxString& name, int32_t& value);
  bool RunSystemCommand(const VxString& name, const VxString& argument);
  bool GetSystemValue(const VxString& name, VxString& text);
  bool ApplyModuleSetup(int32_t module, const VxString& xml);
  bool ModuleCommand(int32_t module, const VxString& name, const VxString& argument);
  bool ModuleQuery(int32_t module, const VxString& name, VxString& text);
  bool GetModulePods(int32_t module, std::vector<ModulePod>& pods);
  bool QueryPodState(int32_t module, int32_t pod, bool& set);
  bool AttachPod(int32_t module, int32_t pod);
  bool DetachPod(int32_t module, int32_t pod);
  bool SetPodLabels(int32_t module, int32_t pod, const VxString& label1, const VxString& label2,
                    const VxString& label3, const VxString& label4);
  bool SelectChip(int32_t module, int32_t chip);
  bool ConfigureI2c(int32_t module, int32_t parameter, int32_t value);
  bool I2cWrite(int32_t module, int32_t address, int32_t& count, uint8_t* bytes);
  bool I2cRead(int32_t module, int32_t address, int32_t& count, uint8_t* buffer);

 private:
  std::unique_ptr<HostServices> services_;
};

class CvxProbeAddInBase2 : public CvxProbeAddInBase {
 public:
  explicit CvxProbeAddInBase2(const HostInterfaces& host);
  ~CvxProbeAddInBase2() override;
  void Reserved4(int32_t value) override;
  void Reserved5() override;

 private:
  struct Record2 {
    IvxProbeSystem2* system2 = nullptr;  // borrowed; the add-in calls none of its methods
    bool system2Present = false;
  };
  std::unique_ptr<Record2> record2_;
};

class CvxProbeAddInBase3 : public CvxProbeAddInBase2 {
 public:
  explicit CvxProbeAddInBase3(const HostInterfaces& host);
  ~CvxProbeAddInBase3() override;
  // False unless the host offers its third interface; else whether the HRESULT is not negative.
  // Unlike the other services it frees its request texts itself.
  bool SelectEvent(const EventEditorRequest& request, EventEditorAnswer& answer);

 private:
  struct Record3 {
    IvxProbeSystem3* system3 = nullptr;  // borrowed
    bool system3Present = false;
  };
  std::unique_ptr<Record3> record3_;
};
