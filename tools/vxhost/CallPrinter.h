#pragma once
// Shows the host calls the add-in makes as they happen, draws the host's progress calls,
// and asks the person at the terminal the add-in's questions and its event selections.
#include <optional>
#include <string>

#include "sim/host/HostRecord.h"
#include "tools/vxhost/Console.h"

namespace vxhost {

class CallPrinter : public sim::HostListener {
 public:
  // interactive: questions nobody scripted are asked on the terminal.
  CallPrinter(Console& console, bool interactive);

  void OnCall(const sim::RecordEntry& entry) override;
  std::optional<int32_t> AnswerQuestion(const VxString& text, int32_t preset) override;
  // The host's packet event editor at the prompt: a packet's name, pattern and mask.
  std::optional<sim::EventSelection> SelectEvent(const sim::EventSelectionCall& request) override;

  void SetTraceI2c(bool on) { traceI2c_ = on; }

  static std::string ModuleName(int32_t module);

 private:
  void Show(const sim::Message& message);
  void Show(const sim::Question& question);
  void Show(const sim::ProgressStep& step);
  void Show(const sim::WindowRegistration& registration);
  void Show(const sim::InstanceNameRequest& request);
  void Show(const sim::ConfigAccess& access);
  void Show(const sim::SystemCommand& command);
  void Show(const sim::SystemValueQuery& query);
  void Show(const sim::ModuleSetup& setup);
  void Show(const sim::ModuleCommandCall& command);
  void Show(const sim::ModuleQueryCall& query);
  void Show(const sim::PodListRequest& request);
  void Show(const sim::PodStateQuery& query);
  void Show(const sim::PodChange& change);
  void Show(const sim::PodLabels& labels);
  void Show(const sim::EventSelectionCall& selection);
  void Show(const sim::I2cTransfer& transfer);
  void Show(const sim::ContractViolation& violation);
  void DrawProgress(const std::string& text, int32_t position);
  bool AtPrompt() const;

  Console& console_;
  bool interactive_;
  bool traceI2c_ = false;
  bool refused_ = false;  // of the entry being shown
  std::string call_;      // its method's name, from the host's method table
  int32_t progressMinimum_ = 0;
  int32_t progressMaximum_ = 100;
  bool progressOpen_ = false;
  std::string progressText_;  // of the last step, for the finished bar
};

}  // namespace vxhost
