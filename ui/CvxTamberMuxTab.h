#pragma once
// The MUX page of the first-generation probe: the selected group's lanes in a list view,
// filled from the lane order chosen in "Set All Lanes:".
#include "ui/MuxPageBase.h"

class QTreeWidget;

class CvxTamberMuxTab final : public MuxPageBase {
 public:
  explicit CvxTamberMuxTab(const PageContext& context);

 protected:
  void RefreshLanes() override;
  void RefClockChosen(uint32_t position) override;

 private:
  QTreeWidget* lanes_;
};
