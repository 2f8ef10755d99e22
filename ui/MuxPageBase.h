#pragma once
// What both MUX pages share: the analyzer list and pictures, the "Ref Clock Source:" list,
// the "Set All Lanes:" list, the "Invert data on these lanes" boxes and "Query Lane
// Inversion". The variants add how the lanes are assigned.
#include <QString>
#include <array>
#include <memory>
#include <span>

#include "platform/Text.h"
#include "ui/SheetPage.h"

class QCheckBox;
class QComboBox;
class QLayout;
class QPushButton;
class AnalyzerPanel;

class MuxPageBase : public SheetPage {
 public:
  ~MuxPageBase() override;

 protected:
  MuxPageBase(const DialogTemplate& dialogTemplate, const PageContext& context);

  // Puts the page together: the variant's lane area beside the lists, which end with the
  // variant's own controls.
  void LayOut(QWidget* laneArea, QWidget* belowLists);
  void OnInitDialog() override;
  void Refresh() final;

  // The variant's part of the refresh, last in the order.
  virtual void RefreshLanes() = 0;
  // The user chose reference clock position `position` for the selected group.
  virtual void RefClockChosen(uint32_t position) = 0;

  int Group() const;
  // The lane orders "Set All Lanes:" offers for the selected group.
  std::span<const VxStringView> Patterns() const;
  QComboBox& PatternList() const { return *patternList_; }

 private:
  void AddInversionBoxes();
  void RefreshInversion();
  void QueryLaneInversion();

  std::unique_ptr<AnalyzerPanel> analyzers_;
  QComboBox* refClockList_;
  QComboBox* patternList_;
  QWidget* inversionBox_;
  std::array<QCheckBox*, 16> invertBoxes_{};
  QPushButton* queryInversion_;
  int refClockEntries_ = 0;
};
