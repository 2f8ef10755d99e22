#pragma once
// The built-in self test of the probe's receivers: started and stopped from the dialog,
// the five BIST counters of every lane read from the probe once a second while it runs,
// with an error rate per lane.
#include "linktest/LinkTestDialog.h"

class CvxTamberBistDialog final : public LinkTestDialog {
 public:
  static const LinkTest kTest;

  CvxTamberBistDialog(CvxProbeAddInBase* addIn, CvxTamberModel* model, CvxTamberSetup* setup,
                      const GUID& classId, QWidget* parent = nullptr);

 protected:
  void FillRows() override;
};
