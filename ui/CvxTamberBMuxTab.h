#pragma once
// The MUX page of this probe: one choice list per lane of the selected analyzer's group,
// offering the channels of every group that shares its reference clock; "Set All Lanes:"
// fills them from a lane order; the status button tells whether every lane has a channel.
#include <array>

#include "ui/MuxLayout.h"
#include "ui/MuxPageBase.h"

class QComboBox;
class QLabel;
class PictureButton;

class CvxTamberBMuxTab final : public MuxPageBase {
 public:
  explicit CvxTamberBMuxTab(const PageContext& context);

 protected:
  void RefreshLanes() override;
  void RefClockChosen(uint32_t position) override;

 private:
  QWidget* BuildLaneRows();
  void RefreshLaneList(int lane, ChannelSet available);
  void RefreshStatus();
  void ChooseChannel(int lane, uint32_t channel);
  void ChoosePattern(int position);
  void ShowUnassignedLanes();
  bool AllLanesAssigned() const;

  std::array<QLabel*, 16> laneLabels_{};
  std::array<QComboBox*, 16> laneLists_{};
  PictureButton* status_;
};
