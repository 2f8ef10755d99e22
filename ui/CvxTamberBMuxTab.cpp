#include "ui/CvxTamberBMuxTab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "model/LaneTables.h"
#include "platform/Format.h"
#include "platform/qt/Mnemonics.h"
#include "platform/qt/PictureButton.h"
#include "platform/qt/QtText.h"
#include "services/CvxProbeAddInBase.h"
#include "setup/CvxTamberSetup.h"
#include "setup/SetupCodes.h"
#include "ui/AnalyzerPanel.h"
#include "ui/ChoiceList.h"
#include "ui/MuxLayout.h"
#include "ui/MuxPictures.h"

namespace {

constexpr int kLanes = CvxTamberSetup::kLaneCount;
constexpr int kRowsPerColumn = 8;

}  // namespace

CvxTamberBMuxTab::CvxTamberBMuxTab(const PageContext& context)
    : MuxPageBase(dialog_template::kComboMuxTab, context),
      status_(new PictureButton(MuxStatusPictureSize(), this)) {
  status_->setObjectName("MUX status");
  LayOut(BuildLaneRows(), status_);
  OnChoiceSelected(PatternList(), [this](uint32_t, int position) { ChoosePattern(position); });
  connect(status_, &QPushButton::clicked, this, [this] { ShowUnassignedLanes(); });
}

QWidget* CvxTamberBMuxTab::BuildLaneRows() {
  auto* area = new QWidget(this);
  area->setObjectName("lanes");
  // As tall as its shown rows; a taller sheet gives the room to the foot of the page.
  area->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  // Two columns of eight, each a grid of its own, so that Tab goes down the lanes in order.
  auto* columns = new QHBoxLayout(area);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->setSpacing(8);
  QGridLayout* grid = nullptr;
  for (int lane = 0; lane < kLanes; ++lane) {
    if (lane % kRowsPerColumn == 0) {
      grid = new QGridLayout;
      grid->setHorizontalSpacing(8);
      grid->setColumnMinimumWidth(1, 56);
      columns->addLayout(grid);
    }
    const QString name = QStringLiteral("Lane %1").arg(lane);
    laneLabels_[lane] = new QLabel(name, area);
    laneLists_[lane] = new QComboBox(area);
    laneLists_[lane]->setObjectName(name);
    laneLists_[lane]->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    laneLists_[lane]->setMinimumContentsLength(3);
    laneLabels_[lane]->setBuddy(laneLists_[lane]);
    SkipMnemonic(*laneLabels_[lane]);
    grid->addWidget(laneLabels_[lane], lane % kRowsPerColumn, 0);
    grid->addWidget(laneLists_[lane], lane % kRowsPerColumn, 1);
    OnChoiceSelected(*laneLists_[lane],
                     [this, lane](uint32_t channel, int) { ChooseChannel(lane, channel); });
  }
  return area;
}

void CvxTamberBMuxTab::RefreshLanes() {
  const uint32_t lanes = Setup()->GetLaneCount(Group());
  const ChannelSet available = AvailableChannels(*Setup(), Group());
  for (int lane = 0; lane < kLanes; ++lane) {
    const bool shown = static_cast<uint32_t>(lane) < lanes;
    laneLabels_[lane]->setVisible(shown);
    laneLists_[lane]->setVisible(shown);
    if (shown) RefreshLaneList(lane, available);
  }
  std::vector<ChoiceEntry> patterns;
  for (VxStringView pattern : Patterns())
    patterns.push_back({ToQString(pattern), static_cast<uint32_t>(patterns.size())});
  RefillChoiceList(PatternList(), patterns);
  RefreshStatus();
}

void CvxTamberBMuxTab::RefreshLaneList(int lane, ChannelSet available) {
  std::vector<ChoiceEntry> entries = {{ToQString(LaneName(0)), CvxTamberSetup::kUnassignedLane}};
  for (uint32_t channel = 0; channel < kPhysicalLaneCount; ++channel)
    if ((available >> channel) & 1) entries.push_back({QString(QChar(LetterOfChannel(channel))), channel});
  QComboBox& list = *laneLists_[lane];
  RefillChoiceList(list, entries);
  if (!SelectData(list, Setup()->GetMuxValue(Group(), lane))) SelectPosition(list, 0);
}

bool CvxTamberBMuxTab::AllLanesAssigned() const {
  for (int group : GroupsInUse(*Setup())) {
    for (uint32_t lane = 0; lane < Setup()->GetLaneCount(group); ++lane)
      if (Setup()->GetMuxValue(group, static_cast<int32_t>(lane)) >= kPhysicalLaneCount) return false;
  }
  return true;
}

void CvxTamberBMuxTab::RefreshStatus() {
  const bool complete = AllLanesAssigned();
  status_->SetPicture(MuxStatusPicture(complete));
  status_->setAccessibleName(complete ? "MUX Config Complete" : "MUX Config Incomplete");
}

void CvxTamberBMuxTab::ChooseChannel(int lane, uint32_t channel) {
  Setup()->SetMuxValue(Group(), lane, channel);
  UpdateView();
}

void CvxTamberBMuxTab::ChoosePattern(int position) {
  const std::span<const VxStringView> patterns = Patterns();
  if (position < 0 || static_cast<size_t>(position) >= patterns.size()) return;
  const VxStringView pattern = patterns[position];
  const uint32_t lanes = Setup()->GetLaneCount(Group());
  for (uint32_t lane = 0; lane < lanes && lane < pattern.size(); ++lane) {
    if (const std::optional<uint32_t> channel = ChannelOfLetter(pattern[lane]))
      Setup()->SetMuxValue(Group(), static_cast<int32_t>(lane), *channel);
  }
  UpdateView();
}

void CvxTamberBMuxTab::RefClockChosen(uint32_t position) {
  if (Setup() == nullptr) return;
  Setup()->SetRefClkMode(Group(), position);
  RecheckLaneAssignments(*Setup());
  UpdateView();
}

void CvxTamberBMuxTab::ShowUnassignedLanes() {
  if (AddIn() == nullptr || Setup() == nullptr) return;
  if (AllLanesAssigned()) {
    AddIn()->ShowMessage(MessageSeverity::Information, u"All lanes are assigned.");
    return;
  }
  VxString message = u"Unassigned lanes:\r\n";
  for (int group : GroupsInUse(*Setup())) {
    VxString lanes;
    for (uint32_t lane = 0; lane < Setup()->GetLaneCount(group); ++lane) {
      if (Setup()->GetMuxValue(group, static_cast<int32_t>(lane)) >= kPhysicalLaneCount)
        lanes += FormatText(u"  %d", static_cast<int32_t>(lane));
    }
    if (!lanes.empty()) message += u"\r\n" + FromQString(AnalyzerName(Probe(), group)) + lanes;
  }
  AddIn()->ShowMessage(MessageSeverity::Error, message);
}
