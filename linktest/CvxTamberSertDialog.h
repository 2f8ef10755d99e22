#pragma once
// The symbol error rate test: while the device under test sends the compliance pattern,
// the probe counts received symbols and symbol errors per lane; the dialog lists both with
// their ratio, refreshed once a second, and sets whether the probe sends its own stimulus.
// The add-in offers it only for a model that has the test.
#include <memory>

#include "linktest/LinkTestDialog.h"

class RadioGroup;

class CvxTamberSertDialog final : public LinkTestDialog {
 public:
  static const LinkTest kTest;

  CvxTamberSertDialog(CvxProbeAddInBase* addIn, CvxTamberModel* model, CvxTamberSetup* setup,
                      const GUID& classId, QWidget* parent = nullptr);
  ~CvxTamberSertDialog() override;

 protected:
  void ExtraControls(QLayout& layout) override;
  void RefreshControls() override;
  void FillRows() override;

 private:
  void ChooseStimulusOut(int mode);

  std::unique_ptr<RadioGroup> stimulusOut_;
};
