#pragma once
// The Debug page: peek and poke of a register through a group's analyzer module, command
// files of such accesses, the register trace with its log file, the I2C read-back switch,
// BIST acquisition on and off, and the probe's FPGA versions.
#include <memory>

#include "platform/Text.h"
#include "ui/SheetPage.h"

// A view of the working setup and of the model log, so the trace follows every access.
class CvxTamberDebugTab final : public SheetPage {
 public:
  explicit CvxTamberDebugTab(const PageContext& context);
  ~CvxTamberDebugTab() override;

 protected:
  void Refresh() override;

 private:
  struct State;

  void BuildControls();
  void ConnectHandlers();
  void RefreshTrace();
  void Peek();
  void Poke();
  void SetBistMode(bool start);
  void BrowseLogFile();
  void ExecuteCommandFile();
  // The open-file dialog of the page; false when the user cancelled.
  bool ChooseFile(const VxString& title, bool mustExist, VxString& path);
  // "Open failed.", with detail on a line of its own when given.
  void ShowOpenFailed(const VxString& boxTitle, const VxString& detail = VxString());
  // Names the field whose text is not a hexadecimal number.
  void ShowFieldProblem(const VxString& text);
  // Through the host's messages; a box of the page's own without an add-in.
  void ShowProblem(const VxString& boxTitle, const VxString& text);

  std::unique_ptr<State> state_;
};
