#pragma once
// The Stimulus page: the stimulus data file of each group in use, chosen with the file
// dialog and kept in the working setup ("Default" while none is chosen). The model loads the
// files into the probe when the setup is applied.
#include <memory>

#include "ui/SheetPage.h"

class CvxTamberStimulusTab final : public SheetPage {
 public:
  explicit CvxTamberStimulusTab(const PageContext& context);
  ~CvxTamberStimulusTab() override;

 protected:
  void Refresh() override;

 private:
  struct State;

  void BuildControls();
  // False when no file was chosen (also while the model is busy).
  bool ChooseFile(int group);

  std::unique_ptr<State> state_;
};
