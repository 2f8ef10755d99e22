#pragma once
// The Update FPGA page: the probe's FPGA version and identifier, the update files of the
// FPGA folder that fit this probe (newest first), the release text of the chosen one, and
// the update itself, which the model runs with the host's progress.
#include <memory>

#include "ui/SheetPage.h"

// Not a view of the working setup: it refreshes itself at its initialisation and after a
// search or an update.
class CvxTamberUpdateTab final : public SheetPage {
 public:
  explicit CvxTamberUpdateTab(const PageContext& context);
  ~CvxTamberUpdateTab() override;

 protected:
  void Refresh() override;

 private:
  struct State;

  void BuildControls();
  // The buttons' handlers; false when they did nothing (also while the model is busy).
  bool SearchForFiles();
  bool UpdateFpga();
  void RefreshVersionList();
  void ShowReleaseText(int position);
  void RefreshVersionLabel();

  std::unique_ptr<State> state_;
};
