#pragma once
// The emulated host's record of every call an add-in makes, in call order. Each entry names
// the add-in instance (its configuration store key), the method, whether the host refused it,
// and what was passed and answered. I2C transfers are always counted; they become entries
// only when asked for, since an FPGA download makes thousands of them.
#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "platform/Com.h"
#include "platform/Text.h"
#include "sim/host/HostMethod.h"

namespace sim {

struct InstanceNameRequest {
  VxString defaultName;
  std::optional<VxString> answer;  // nullopt: the host answered null (the default applies)
};

struct WindowRegistration {
  VxString title;
  int32_t handle = 0;  // the handle handed out
};

struct Message {
  int32_t severity = 0;
  int32_t zero = 0;
  VxString text;
};

struct Question {
  VxString text;
  int32_t preset = 0;  // the answer word as the add-in handed it in
  int32_t answer = 0;  // what the host wrote back: 1 yes, 2 no
  int32_t zero = 0;
};

struct ProgressStep {
  HostMethod method = HostMethod::BeginProgress;  // Begin-, Update- or EndProgress
  int32_t cancelable = 0;
  VxString text;
  int32_t minimum = 0;
  int32_t maximum = 0;
  int32_t position = 0;
};

struct ConfigAccess {
  HostMethod method = HostMethod::SetConfigLong;  // one of the five configuration methods
  VxString name;
  VxString text;       // stored or read text
  int32_t value = 0;   // stored or read number
  bool found = false;  // reads: the name held a value of the asked kind
};

struct SystemCommand {
  VxString name;
  VxString argument;
};

struct SystemValueQuery {
  VxString name;
  std::optional<VxString> answer;  // nullopt: no such value
};

struct ModuleSetup {
  int32_t module = 0;
  VxString xml;
};

struct ModuleCommandCall {
  int32_t module = 0;
  VxString name;
  VxString argument;
};

struct ModuleQueryCall {
  int32_t module = 0;
  VxString name;
  std::optional<VxString> answer;
};

struct PodListRequest {
  int32_t module = 0;
  int32_t count = 0;  // pods handed out
};

struct PodStateQuery {
  int32_t module = 0;
  int32_t pod = 0;
  int32_t word = 0;
};

struct PodChange {
  HostMethod method = HostMethod::AttachPod;  // AttachPod or DetachPod
  int32_t module = 0;
  int32_t pod = 0;
};

struct PodLabels {
  int32_t module = 0;
  int32_t pod = 0;
  std::array<VxString, 4> labels;
};

// What the host answers to SelectEvent (scripted by the test or the user).
struct EventSelection {
  HRESULT hr = S_OK;
  int32_t result = 1;
  int32_t answer = 0;  // 1 = the user picked the wrong kind of event
  std::optional<VxString> eventText;
  std::optional<VxString> patternText;
};

struct EventSelectionCall {
  VxString protocol;
  VxString empty;
  VxString current;
  VxString editorState;
  int32_t kind = 0;
  EventSelection answer;
};

struct I2cTransfer {
  HostMethod method = HostMethod::I2cWrite;  // SelectChip, ConfigureI2c, I2cWrite or I2cRead
  int32_t module = 0;
  int32_t first = 0;           // chip, parameter or device address
  int32_t second = 0;          // ConfigureI2c: the value
  int32_t offered = 0;         // byte count handed in
  int32_t transferred = 0;     // byte count handed back
  std::vector<uint8_t> bytes;  // written, or read back
  bool ok = false;
};

// Something the add-in did that the host contract does not allow: a null out pointer, a
// placeholder slot called, an I2C count out of range.
struct ContractViolation {
  VxString what;
};

using HostEvent = std::variant<InstanceNameRequest, WindowRegistration, Message, Question, ProgressStep,
                               ConfigAccess, SystemCommand, SystemValueQuery, ModuleSetup, ModuleCommandCall,
                               ModuleQueryCall, PodListRequest, PodStateQuery, PodChange, PodLabels,
                               EventSelectionCall, I2cTransfer, ContractViolation>;

struct RecordEntry {
  VxString instance;
  std::optional<HostMethod> method;  // nullopt for a call outside the host methods (a violation)
  bool refused = false;
  HostEvent event;
};

struct I2cCounters {
  int64_t selects = 0;
  int64_t configures = 0;
  int64_t writes = 0;
  int64_t reads = 0;
  int64_t failures = 0;
  int64_t bytesWritten = 0;
  int64_t bytesRead = 0;
};

class HostListener;

class HostRecord {
 public:
  void Add(RecordEntry entry);
  void CountI2c(const I2cTransfer& transfer);
  void Clear();

  const std::vector<RecordEntry>& Entries() const { return entries_; }
  const I2cCounters& I2c() const { return i2c_; }

  // Every recorded event of one kind, in call order.
  template <class T>
  std::vector<T> Of() const {
    std::vector<T> found;
    for (const RecordEntry& entry : entries_)
      if (const T* event = std::get_if<T>(&entry.event)) found.push_back(*event);
    return found;
  }
  std::vector<Message> Messages() const { return Of<Message>(); }
  std::vector<ContractViolation> Violations() const { return Of<ContractViolation>(); }
  // Recorded entries of one method (I2C transfers only while they are recorded).
  size_t Count(HostMethod method) const;

  void SetRecordI2cTransfers(bool on) { recordI2c_ = on; }
  bool RecordsI2cTransfers() const { return recordI2c_; }
  // Told of every entry as it is recorded (borrowed; null for none).
  void SetListener(HostListener* listener) { listener_ = listener; }
  HostListener* Listener() const { return listener_; }

 private:
  std::vector<RecordEntry> entries_;
  I2cCounters i2c_;
  bool recordI2c_ = false;
  HostListener* listener_ = nullptr;
};

// Hooks for a program that shows the calls as they happen and lets a person answer.
class HostListener {
 public:
  virtual ~HostListener() = default;
  virtual void OnCall(const RecordEntry& entry) { (void)entry; }
  // Told of every interface a system object is asked for, before it answers.
  virtual void OnQueryInterface(const GUID& iid) { (void)iid; }
  // Asked when no scripted answer is left; nullopt leaves the host's default answer.
  virtual std::optional<int32_t> AnswerQuestion(const VxString& text, int32_t preset) {
    (void)text;
    (void)preset;
    return std::nullopt;
  }
  // Asked when no scripted selection is left; nullopt leaves the host's default (cancel).
  virtual std::optional<EventSelection> SelectEvent(const EventSelectionCall& request) {
    (void)request;
    return std::nullopt;
  }
  // Asked at UpdateProgress and EndProgress: whether the person cancelled the progress shown
  // (the host's own cancel setting answers as well).
  virtual bool ProgressCancelled() { return false; }
};

}  // namespace sim
