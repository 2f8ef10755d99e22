#include "ui/CvxTamberMuxTab.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTreeWidget>

#include "model/LaneTables.h"
#include "platform/qt/QtText.h"
#include "setup/CvxTamberSetup.h"
#include "ui/ChoiceList.h"

namespace {

// The column widths in dialog units, and the pixels of one unit at the default font.
constexpr int kLaneColumnUnits = 50;
constexpr int kChannelColumnUnits = 140;
constexpr int kVisibleRows = 8;

int DialogUnitsToPixels(const QWidget& widget, int units) {
  return units * widget.fontMetrics().averageCharWidth() / 4;
}

}  // namespace

CvxTamberMuxTab::CvxTamberMuxTab(const PageContext& context)
    : MuxPageBase(dialog_template::kListMuxTab, context), lanes_(new QTreeWidget(this)) {
  lanes_->setObjectName("lane list");
  lanes_->setColumnCount(2);
  lanes_->setHeaderLabels({"Lane", "Probe Channel"});
  lanes_->setRootIsDecorated(false);
  lanes_->setSelectionBehavior(QAbstractItemView::SelectRows);
  lanes_->setAllColumnsShowFocus(true);
  // Grid lines between the cells.
  lanes_->setStyleSheet(
      "QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }");
  const int laneWidth = DialogUnitsToPixels(*lanes_, kLaneColumnUnits);
  const int channelWidth = DialogUnitsToPixels(*lanes_, kChannelColumnUnits);
  lanes_->setColumnWidth(0, laneWidth);
  lanes_->setColumnWidth(1, channelWidth);
  lanes_->setMinimumWidth(laneWidth + channelWidth + 4 * lanes_->frameWidth() + 20);
  lanes_->setFixedHeight(lanes_->header()->sizeHint().height() +
                         kVisibleRows * (lanes_->fontMetrics().height() + 4) + 2 * lanes_->frameWidth());
  LayOut(lanes_, nullptr);
  OnChoiceSelected(PatternList(), [this](uint32_t, int position) {
    if (Setup() != nullptr) Refused(Setup()->SetMuxMode(Group(), static_cast<uint32_t>(position)));
  });
}

void CvxTamberMuxTab::RefreshLanes() {
  const std::span<const VxStringView> patterns = Patterns();
  const uint32_t mode = Setup()->GetMuxMode(Group());
  // A stored pattern that the lane mode no longer offers falls back to the first.
  if (mode != 0 && mode >= patterns.size()) Setup()->SetMuxMode(Group(), 0);

  std::vector<ChoiceEntry> entries;
  for (VxStringView pattern : patterns)
    entries.push_back({ToQString(pattern), static_cast<uint32_t>(entries.size())});
  RefillChoiceList(PatternList(), entries);
  const uint32_t chosen = Setup()->GetMuxMode(Group());
  SelectPosition(PatternList(), static_cast<int>(chosen));

  lanes_->clear();
  const VxStringView pattern = chosen < patterns.size() ? patterns[chosen] : VxStringView();
  const uint32_t lanes = Setup()->GetLaneCount(Group());
  for (uint32_t lane = 0; lane < lanes; ++lane) {
    const QString channel = lane < pattern.size() ? QString(QChar(pattern[lane])) : ToQString(LaneName(0));
    lanes_->addTopLevelItem(new QTreeWidgetItem({QString::number(lane), channel}));
  }
}

void CvxTamberMuxTab::RefClockChosen(uint32_t position) {
  if (Setup() != nullptr) Refused(Setup()->SetRefClkMode(Group(), position));
}
