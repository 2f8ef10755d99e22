#include "ui/AnalyzerPanel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

#include "model/LaneTables.h"
#include "model/ProbeView.h"
#include "platform/qt/QtText.h"
#include "setup/CvxTamberSetup.h"
#include "setup/SetupCodes.h"
#include "ui/ChoiceList.h"
#include "ui/MuxLayout.h"
#include "ui/MuxPictures.h"

namespace {

constexpr const char16_t* kSerialAtaPortTexts[] = {
    u"No Analyzer or Probe for Port 1 Host Tx", u"No Analyzer or Probe for Port 1 Device Tx",
    u"No Analyzer or Probe for Port 2 Host Tx", u"No Analyzer or Probe for Port 2 Device Tx"};
constexpr const char* kPictureNames[] = {"pods picture", "group picture", "midbus picture"};

QLabel* NewFrame(QWidget& page, const char* name, QSize size) {
  auto* frame = new QLabel(&page);
  frame->setObjectName(name);
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setAlignment(Qt::AlignCenter);
  frame->setMinimumSize(size + QSize(8, 8));
  return frame;
}

}  // namespace

QString AnalyzerName(const ProbeView* probe, int group) {
  if (probe != nullptr) {
    const VxString name = probe->GroupModuleName(group);
    if (!name.empty()) return ToQString(name);
    if (probe->KindTraits().serialAtaEvents && group >= 0 && group < 4)
      return ToQString(kSerialAtaPortTexts[group]);
  }
  return ToQString(GroupText(group));
}

AnalyzerPanel::AnalyzerPanel(QWidget& page) : list_(new QComboBox(&page)) {
  list_->setObjectName("Select Analyzer:");
  list_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  auto* label = new QLabel("Select Analyzer:", &page);
  label->setBuddy(list_);
  auto* listRow = new QHBoxLayout;
  listRow->addWidget(label);
  listRow->addWidget(list_);
  listRow->addStretch();
  listRow_ = listRow;

  const QSize sizes[] = {PodsPictureSize(), FootprintPictureSize(), MidbusPictureSize()};
  auto* pictureRow = new QHBoxLayout;
  for (size_t i = 0; i < pictures_.size(); ++i) {
    pictures_[i] = NewFrame(page, kPictureNames[i], sizes[i]);
    pictureRow->addWidget(pictures_[i]);
  }
  pictureRow->addStretch();
  pictureRow_ = pictureRow;
}

QLayout* AnalyzerPanel::ListRow() const { return listRow_; }
QLayout* AnalyzerPanel::PictureRow() const { return pictureRow_; }

void AnalyzerPanel::OnSelected(std::function<void()> handler) {
  OnChoiceSelected(*list_, [this, handler = std::move(handler)](uint32_t group, int position) {
    position_ = position;
    group_ = static_cast<int>(group);
    handler();
  });
}

void AnalyzerPanel::RefillList(const CvxTamberSetup& setup, const ProbeView* probe) {
  std::vector<ChoiceEntry> entries;
  for (int group : GroupsInUse(setup))
    entries.push_back({AnalyzerName(probe, group), static_cast<uint32_t>(group)});
  RefillChoiceList(*list_, entries);
  const bool kept = position_ >= 0 && position_ < static_cast<int>(entries.size()) &&
                    entries[position_].data == static_cast<uint32_t>(group_);
  if (!kept) position_ = group_ = 0;
  SelectPosition(*list_, position_);
}

void AnalyzerPanel::RefreshPictures(const CvxTamberSetup& setup) {
  const uint32_t cable = setup.GetCableType();
  const uint32_t physMode = setup.GetPhysMode();
  const bool inUse = GroupInUse(setup, group_);
  const std::optional<PodRange> pods = inUse ? PodsOfGroup(setup.GetLaneMode(), group_) : std::nullopt;
  pictures_[0]->setPixmap(PodsPicture(group_, pods));
  pictures_[0]->setAccessibleName(PodsText(group_, pods));
  pictures_[1]->setPixmap(GroupFootprintPicture(cable, physMode, group_));
  const bool interposer = CableClass(cable) != 0;
  pictures_[2]->setVisible(!interposer);
  if (!interposer) pictures_[2]->setPixmap(MidbusFootprintPicture(GroupChannels(cable, physMode, group_)));
}

void AnalyzerPanel::HidePictures() {
  for (QLabel* picture : pictures_) picture->hide();
}
