/*
 * Holds the controls that pages for lane assignment share: analyzer choice, reference clock, lane
 * pattern and inversion. The constructor makes the controls, LayOut places them around the lane
 * area passed in, and OnInitDialog fills the clock list. The group chosen in the analyzer panel
 * decides which part of the setup Refresh shows and which part a click changes. Clicks on
 * inversion boxes go straight to the setup; an inversion query asks the probe and stores its
 * answer there.
 */
#include "ui/MuxPageBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/LaneTables.h"
#include "model/ProbeControl.h"
#include "model/ProbeView.h"
#include "platform/qt/Mnemonics.h"
#include "platform/qt/WaitCursor.h"
#include "setup/CvxTamberSetup.h"
#include "ui/AnalyzerPanel.h"
#include "ui/ChoiceList.h"

namespace {

constexpr int kLanes = CvxTamberSetup::kLaneCount;
constexpr int kDefaultRefClockOutputs = 4;

QComboBox* NewList(const QString& name, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  return list;
}

}  // namespace

MuxPageBase::MuxPageBase(const DialogTemplate& dialogTemplate, const PageContext& context)
    : SheetPage(dialogTemplate, context, PageHelp::Shown),
      analyzers_(std::make_unique<AnalyzerPanel>(*this)),
      refClockList_(NewList("Ref Clock Source:", this)),
      patternList_(NewList("Set All Lanes:", this)),
      inversionBox_(new QGroupBox("Invert data on these lanes", this)),
      queryInversion_(new QPushButton("Query Lane Inversion", this)) {
  inversionBox_->setObjectName("Invert data on these lanes");
  queryInversion_->setObjectName("Query Lane Inversion");
  AddInversionBoxes();
  analyzers_->OnSelected([this] { UpdateView(); });
  // Entries are numbered by clock mode, so the position is the mode itself: 0 for Internal, 1 for
  // Ref 1.
  OnChoiceSelected(*refClockList_,
                   [this](uint32_t, int position) { RefClockChosen(static_cast<uint32_t>(position)); });
  connect(queryInversion_, &QPushButton::clicked, this, [this] { QueryLaneInversion(); });
}

MuxPageBase::~MuxPageBase() = default;

void MuxPageBase::AddInversionBoxes() {
  auto* grid = new QGridLayout(inversionBox_);
  for (int lane = 0; lane < kLanes; ++lane) {
    invertBoxes_[lane] = new QCheckBox(QString::number(lane), inversionBox_);
    invertBoxes_[lane]->setObjectName(QStringLiteral("invert %1").arg(lane));
    // Sixteen lanes outnumber the letters left; the lane boxes are reached with Tab.
    SkipMnemonic(*invertBoxes_[lane]);
    // Eight boxes to a row: lane 10 goes to row 1, column 2.
    grid->addWidget(invertBoxes_[lane], lane / 8, lane % 8);
    // The group is looked up at the click and not captured, so one set of boxes serves whichever
    // group is selected. clicked, unlike toggled, is not sent by setChecked, so RefreshInversion
    // writes nothing back.
    connect(invertBoxes_[lane], &QCheckBox::clicked, this, [this, lane](bool checked) {
      if (Setup() != nullptr) Refused(Setup()->SetInvertValue(Group(), lane, checked));
    });
  }
  // Column 8 holds no box and takes the spare width, which keeps the boxes together on the left.
  grid->setColumnStretch(8, 1);
}

// To be called once per page, since a widget accepts only one top-level layout. belowLists may be
// null.
void MuxPageBase::LayOut(QWidget* laneArea, QWidget* belowLists) {
  auto* lists = new QGridLayout;
  auto addList = [&](int row, const QString& text, QComboBox* list) {
    auto* label = new QLabel(text, this);
    label->setBuddy(list);
    lists->addWidget(label, row, 0);
    lists->addWidget(list, row, 1, Qt::AlignLeft);
  };
  addList(0, "Ref Clock Source:", refClockList_);
  addList(1, "Set All Lanes:", patternList_);
  auto* side = new QVBoxLayout;
  side->addLayout(lists);
  if (belowLists != nullptr) side->addWidget(belowLists, 0, Qt::AlignLeft);

  auto* middle = new QHBoxLayout;
  middle->addWidget(laneArea, 0, Qt::AlignTop);
  middle->addLayout(side);
  middle->setAlignment(side, Qt::AlignTop);
  middle->addStretch();

  auto* inversion = new QHBoxLayout;
  inversion->addWidget(inversionBox_);
  inversion->addWidget(queryInversion_, 0, Qt::AlignBottom);
  inversion->addStretch();

  auto* page = new QVBoxLayout(this);
  page->addLayout(analyzers_->ListRow());
  page->addLayout(analyzers_->PictureRow());
  page->addLayout(middle);
  page->addLayout(inversion);
  page->addStretch();
}

void MuxPageBase::OnInitDialog() {
  // One more than the outputs, for Internal: four outputs give five entries, Internal and Ref 1 to
  // Ref 4.
  refClockEntries_ = (Probe() != nullptr ? Probe()->RefClockOutCount() : kDefaultRefClockOutputs) + 1;
  std::vector<ChoiceEntry> entries;
  for (int entry = 0; entry < refClockEntries_; ++entry) {
    entries.push_back({entry == 0 ? QStringLiteral("Internal") : QStringLiteral("Ref %1").arg(entry),
                       static_cast<uint32_t>(entry)});
  }
  RefillChoiceList(*refClockList_, entries);
}

int MuxPageBase::Group() const { return analyzers_->Group(); }

std::span<const VxStringView> MuxPageBase::Patterns() const {
  const CvxTamberSetup& setup = *Setup();
  return LaneOrderList(setup.GetLaneMode(), setup.GetPhysMode(), setup.GetCableType(), Group());
}

void MuxPageBase::Refresh() {
  if (Setup() == nullptr) return;
  // Refilled first, because Group() reads the panel and the steps after this one depend on it.
  analyzers_->RefillList(*Setup(), Probe());
  analyzers_->RefreshPictures(*Setup());
  SelectPosition(*refClockList_, static_cast<int>(Setup()->GetRefClkMode(Group())));
  RefreshInversion();
  RefreshLanes();
}

void MuxPageBase::RefreshInversion() {
  const uint32_t lanes = Setup()->GetLaneCount(Group());
  for (int lane = 0; lane < kLanes; ++lane) {
    invertBoxes_[lane]->setVisible(static_cast<uint32_t>(lane) < lanes);
    invertBoxes_[lane]->setChecked(Setup()->GetInvertValue(Group(), lane));
  }
}

void MuxPageBase::QueryLaneInversion() {
  if (Control() == nullptr || Setup() == nullptr || ProbeBusy()) return;
  // Read once, so that the query and the writes below use the same group.
  const int group = Group();
  {
    const WaitCursor wait;
    std::array<uint8_t, kLaneCount> inverted{};
    if (Control()->QueryLaneInversion(group, inverted)) {
      const uint32_t lanes = Setup()->GetLaneCount(group);
      // Both bounds matter: the setup's count skips lanes the group does not use, and kLaneCount
      // keeps the index inside the array. After a failed query nothing is stored here.
      for (uint32_t lane = 0; lane < lanes && lane < kLaneCount; ++lane)
        Setup()->SetInvertValue(group, static_cast<int32_t>(lane), inverted[lane] != 0);
    }
  }
  UpdateView();
}
