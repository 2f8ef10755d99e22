#include "ui/CvxTamberSetupTab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>
#include <span>

#include "model/LaneTables.h"
#include "model/ProbeControl.h"
#include "model/ProbeView.h"
#include "platform/qt/PictureButton.h"
#include "platform/qt/QtText.h"
#include "platform/qt/RadioGroup.h"
#include "platform/qt/WaitCursor.h"
#include "services/CvxProbeAddInBase.h"
#include "setup/CvxTamberSetup.h"
#include "setup/SetupCodes.h"
#include "ui/ChoiceList.h"
#include "ui/ConnectorPictures.h"
#include "ui/CvxTamberToolTip.h"
#include "ui/LaneModeRules.h"
#include "ui/MuxLayout.h"
#include "ui/NamedControl.h"

namespace {

constexpr int kGroupRows = 4;
constexpr int kRefClockOutputs = 4;
constexpr uint32_t kFactoryCables = 10;  // cable codes 0..9 are offered by hand
constexpr uint32_t kOfflineCable = 10;

struct RadioText {
  const char* text;
  int value;
};
constexpr RadioText kAcquisitionRadios[] = {{"Analysis", 0}, {"Pod ID", 1}, {"De-Skew", 2}};
constexpr RadioText kDataModeRadios[] = {{"8B", 0}, {"10B", 1}};
constexpr RadioText kStimulusRadios[] = {{"Disabled", 0}, {"Enabled", 1}};

// Scramble entries by probe kind (item data in brackets in the names' order).

}  // namespace

struct CvxTamberSetupTab::State {
  explicit State(QObject* owner)
      : acquisition(owner), dataMode(owner), stimulusOut(owner), physicalGroup(owner), refClockOut(owner) {}

  int scrambleEntries = 0;
  int refClockOutputs = kRefClockOutputs;
  bool factoryMode = false;

  RadioGroup acquisition, dataMode, stimulusOut, physicalGroup, refClockOut;
  QGroupBox *acquisitionBox = nullptr, *dataModeBox = nullptr, *stimulusBox = nullptr;
  QGroupBox *physicalBox = nullptr, *refClockBox = nullptr;
  std::array<PictureButton*, kGroupRows> groupPictures{};
  std::array<QRadioButton*, kGroupRows> groupRadios{};
  std::array<QRadioButton*, kRefClockOutputs> refClockRadios{};
  std::array<QLabel*, kRefClockOutputs> swatches{};
  QLabel *laneModeLabel = nullptr, *scrambleLabel = nullptr, *deemphasisLabel = nullptr;
  QComboBox *laneModeList = nullptr, *scrambleList = nullptr, *deemphasisList = nullptr, *cableList = nullptr;
  QPushButton *queryCable = nullptr, *findProbe = nullptr;
  QLineEdit* cableText = nullptr;
  CvxTamberToolTip* toolTip = nullptr;  // a child of the page, made by the initialisation
};

CvxTamberSetupTab::CvxTamberSetupTab(const PageContext& context)
    : SheetPage(dialog_template::kSetupTab, context, PageHelp::Shown), state_(std::make_unique<State>(this)) {
  BuildControls();
  ConnectHandlers();
}

CvxTamberSetupTab::~CvxTamberSetupTab() = default;

void CvxTamberSetupTab::BuildControls() {
  State& s = *state_;
  auto radioBox = [this](const QString& title, RadioGroup& group, std::span<const RadioText> radios) {
    QGroupBox* box = NewNamed<QGroupBox>(title, this);
    auto* layout = new QVBoxLayout(box);
    for (const RadioText& radio : radios)
      layout->addWidget(group.Add(NewNamed<QRadioButton>(radio.text, box), radio.value));
    layout->addStretch();
    return box;
  };
  s.acquisitionBox = radioBox("Acquisition", s.acquisition, kAcquisitionRadios);
  s.dataModeBox = radioBox("Data Mode", s.dataMode, kDataModeRadios);
  s.stimulusBox = radioBox("Stimulus Out", s.stimulusOut, kStimulusRadios);

  s.physicalBox = NewNamed<QGroupBox>("Physical Group", this);
  auto* physical = new QGridLayout(s.physicalBox);
  for (int row = 0; row < kGroupRows; ++row) {
    s.groupPictures[row] = new PictureButton(ConnectorPictureSize(), s.physicalBox);
    s.groupPictures[row]->setObjectName(QStringLiteral("group picture %1").arg(row));
    // The row's radio button is its tab stop; the picture is for the mouse.
    s.groupPictures[row]->setFocusPolicy(Qt::ClickFocus);
    s.groupRadios[row] = s.physicalGroup.Add(NewNamed<QRadioButton>(QString(), s.physicalBox), row);
    s.groupRadios[row]->setObjectName(QStringLiteral("group radio %1").arg(row));
    physical->addWidget(s.groupPictures[row], row, 0);
    physical->addWidget(s.groupRadios[row], row, 1);
  }
  physical->setRowStretch(kGroupRows, 1);

  s.refClockBox = NewNamed<QGroupBox>("Ref Clock Out", this);
  auto* refClock = new QGridLayout(s.refClockBox);
  for (int output = 0; output < kRefClockOutputs; ++output) {
    s.refClockRadios[output] = s.refClockOut.Add(
        NewNamed<QRadioButton>(QStringLiteral("Ref %1").arg(output + 1), s.refClockBox), output);
    s.swatches[output] = new QLabel(s.refClockBox);
    s.swatches[output]->setObjectName(QStringLiteral("Ref %1 colour").arg(output + 1));
    s.swatches[output]->setPixmap(RefClockSwatch(output));
    refClock->addWidget(s.refClockRadios[output], output, 0);
    refClock->addWidget(s.swatches[output], output, 1);
  }
  refClock->setRowStretch(kRefClockOutputs, 1);

  auto labelled = [this](const QString& text, QLabel*& label, QComboBox*& list) {
    label = new QLabel(text, this);
    list = new QComboBox(this);
    list->setObjectName(text);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    label->setBuddy(list);
  };
  labelled("Lane Mode:", s.laneModeLabel, s.laneModeList);
  labelled("Scramble:", s.scrambleLabel, s.scrambleList);
  labelled("Deemphasis:", s.deemphasisLabel, s.deemphasisList);

  s.queryCable = new QPushButton("Query Probe Cable", this);
  s.queryCable->setObjectName("Query Probe Cable");
  s.cableText = new QLineEdit(this);
  s.cableText->setObjectName("probe cable");
  s.cableText->setReadOnly(true);
  s.cableText->setMinimumWidth(s.cableText->fontMetrics().horizontalAdvance(
                                   QStringLiteral("Current probe cable: ") + ToQString(CableName(7))) +
                               16);
  s.findProbe = new QPushButton("Find Probe", this);
  s.findProbe->setObjectName("Find Probe");
  s.cableList = new QComboBox(this);
  s.cableList->setObjectName("cable list");
  s.cableList->setSizeAdjustPolicy(QComboBox::AdjustToContents);

  auto* modes = new QVBoxLayout;
  modes->addWidget(s.acquisitionBox);
  modes->addWidget(s.dataModeBox);
  modes->addWidget(s.stimulusBox);
  auto* boxes = new QHBoxLayout;
  boxes->addLayout(modes);
  boxes->addWidget(s.physicalBox);
  boxes->addWidget(s.refClockBox);
  boxes->addStretch();

  auto* lists = new QGridLayout;
  lists->addWidget(s.laneModeLabel, 0, 0);
  lists->addWidget(s.laneModeList, 0, 1, Qt::AlignLeft);
  lists->addWidget(s.scrambleLabel, 1, 0);
  lists->addWidget(s.scrambleList, 1, 1, Qt::AlignLeft);
  lists->addWidget(s.deemphasisLabel, 2, 0);
  lists->addWidget(s.deemphasisList, 2, 1, Qt::AlignLeft);
  lists->addWidget(s.queryCable, 3, 0);
  lists->addWidget(s.cableText, 3, 1, 1, 2);
  lists->addWidget(s.findProbe, 4, 0);
  lists->addWidget(s.cableList, 4, 1, 1, 2, Qt::AlignLeft);
  lists->setColumnStretch(2, 1);

  auto* page = new QVBoxLayout(this);
  page->addLayout(boxes);
  page->addLayout(lists);
  page->addStretch();
}

void CvxTamberSetupTab::ConnectHandlers() {
  State& s = *state_;
  auto setter = [this](bool (CvxTamberSetup::*set)(uint32_t)) {
    return [this, set](int value) {
      if (Setup() != nullptr) Refused(SetKeepingLanesOffered(set, static_cast<uint32_t>(value)));
    };
  };
  s.acquisition.OnChecked(setter(&CvxTamberSetup::SetAcqMode));
  s.dataMode.OnChecked(setter(&CvxTamberSetup::SetDataMode));
  s.stimulusOut.OnChecked(setter(&CvxTamberSetup::SetStimOutMode));
  s.refClockOut.OnChecked(setter(&CvxTamberSetup::SetRefClkOutMode));
  s.physicalGroup.OnChecked(setter(&CvxTamberSetup::SetPhysMode));
  const auto setPhysMode = setter(&CvxTamberSetup::SetPhysMode);
  for (int row = 0; row < kGroupRows; ++row) {
    connect(s.groupPictures[row], &QPushButton::clicked, this, [setPhysMode, row] { setPhysMode(row); });
  }
  auto listSetter = [this](bool (CvxTamberSetup::*set)(uint32_t)) {
    return [this, set](uint32_t data, int) {
      if (Setup() != nullptr) Refused(SetKeepingLanesOffered(set, data));
    };
  };
  OnChoiceSelected(*s.laneModeList, listSetter(&CvxTamberSetup::SetLaneMode));
  OnChoiceSelected(*s.scrambleList, listSetter(&CvxTamberSetup::SetScrambleMode));
  OnChoiceSelected(*s.cableList, listSetter(&CvxTamberSetup::SetCableType));
  OnChoiceSelected(*s.deemphasisList, [this](uint32_t, int position) {
    if (Setup() != nullptr) Setup()->SetDeemphasisIndex(static_cast<uint32_t>(position));
  });
  connect(s.queryCable, &QPushButton::clicked, this, [this] { QueryProbeCable(); });
  connect(s.findProbe, &QPushButton::clicked, this, [this] { FindProbe(); });
}

bool CvxTamberSetupTab::InfiniBand() const {
  return Probe() != nullptr && Probe()->Protocol() == Code(ProtocolCode::InfiniBand);
}

void CvxTamberSetupTab::OnInitDialog() {
  FillInitialLaneModes();
  FillScrambleList();
  ShowCapabilities();
  AddToolTips();
  EnterFactoryMode();
}

void CvxTamberSetupTab::FillInitialLaneModes() {
  std::vector<ChoiceEntry> entries;
  for (uint32_t mode = 0; mode < kLaneModeCount; ++mode) {
    if (Probe() != nullptr && Probe()->LaneModeSupported(mode))
      entries.push_back({ToQString(LaneModeName(mode, false)), mode});
  }
  RefillChoiceList(*state_->laneModeList, entries);
  SelectPosition(*state_->laneModeList, 0);
}

void CvxTamberSetupTab::FillScrambleList() {
  State& s = *state_;
  if (InfiniBand() || Probe() == nullptr) {
    s.scrambleLabel->hide();
    s.scrambleList->hide();
    return;
  }
  std::vector<ChoiceEntry> entries;
  for (const ScrambleChoice& choice : Probe()->KindTraits().scrambleChoices)
    entries.push_back({ToQString(choice.text), choice.data});
  RefillChoiceList(*s.scrambleList, entries);
  SelectPosition(*s.scrambleList, 0);
  s.scrambleEntries = static_cast<int>(entries.size());
}

void CvxTamberSetupTab::ShowCapabilities() {
  State& s = *state_;
  const ProbeView* probe = Probe();
  const bool refClockOut = probe != nullptr && probe->HasRefClockOut();
  s.refClockBox->setVisible(refClockOut);
  if (refClockOut) {
    s.refClockOutputs = probe->RefClockOutCount();
    for (int output = 0; output < kRefClockOutputs; ++output) {
      s.refClockRadios[output]->setVisible(output < s.refClockOutputs);
      s.swatches[output]->setVisible(output < s.refClockOutputs);
    }
  }
  const bool deemphasis = probe != nullptr && probe->HasDeemphasis();
  s.deemphasisLabel->setVisible(deemphasis);
  s.deemphasisList->setVisible(deemphasis);
  if (deemphasis) {
    std::vector<VxString> names;
    probe->DeemphasisNames(names);
    std::vector<ChoiceEntry> entries;
    for (size_t i = 0; i < names.size(); ++i)
      entries.push_back({ToQString(names[i]), static_cast<uint32_t>(i)});
    RefillChoiceList(*s.deemphasisList, entries);
    SelectPosition(*s.deemphasisList, 0);
  }
  s.dataModeBox->setVisible(probe != nullptr && probe->HasDataMode());
  s.stimulusBox->setVisible(probe != nullptr && probe->HasStimulusOut());
  s.physicalBox->setVisible(probe != nullptr && probe->HasPhysicalGroups());
}

void CvxTamberSetupTab::AddToolTips() {
  State& s = *state_;
  s.toolTip = new CvxTamberToolTip(this);
  s.toolTip->AddTool(s.acquisition.Button(0), "Acquire PCI Express activity (Normal Mode)");
  s.toolTip->AddTool(s.acquisition.Button(1), "See identity patterns on all pods");
  if (Probe() != nullptr && Probe()->HasDeSkew()) {
    s.toolTip->AddTool(s.acquisition.Button(2), "Deskew Logic Analyzer probes using Kirrascan");
  } else {
    s.acquisition.Button(2)->hide();
  }
  const auto request = [this](const QWidget* tool) { return GroupToolTip(tool); };
  for (int row = 0; row < kGroupRows; ++row) {
    s.toolTip->AddTool(s.groupPictures[row], request);
    s.toolTip->AddTool(s.groupRadios[row], request);
  }
}

void CvxTamberSetupTab::EnterFactoryMode() {
  State& s = *state_;
  VxString environment;
  if (AddIn() != nullptr) AddIn()->GetSystemValue(kEnvironmentValue, environment);
  s.factoryMode = environment != kPatronalEnvironment;
  s.cableList->setVisible(s.factoryMode);
  if (!s.factoryMode) return;
  std::vector<ChoiceEntry> entries;
  for (uint32_t cable = 0; cable < kFactoryCables; ++cable)
    entries.push_back({ToQString(CableName(cable)), cable});
  RefillChoiceList(*s.cableList, entries);
  SelectPosition(*s.cableList, 0);
}

void CvxTamberSetupTab::Refresh() {
  if (Setup() == nullptr) return;
  RefreshRadios();
  RefreshLaneModes();
  RefreshPhysicalGroups();
  RefreshCable();
  if (Probe() != nullptr && Probe()->HasDeemphasis())
    SelectPosition(*state_->deemphasisList, static_cast<int>(Setup()->GetDeemphasisIndex()));
}

void CvxTamberSetupTab::RefreshRadios() {
  State& s = *state_;
  const CvxTamberSetup& setup = *Setup();
  s.acquisition.Check(static_cast<int>(setup.GetAcqMode()));
  s.dataMode.Check(static_cast<int>(setup.GetDataMode()));
  s.stimulusOut.Check(static_cast<int>(setup.GetStimOutMode()));
  const uint32_t refClock = setup.GetRefClkOutMode();
  s.refClockOut.Check(refClock < static_cast<uint32_t>(s.refClockOutputs) ? static_cast<int>(refClock) : -1);
  if (!InfiniBand() && !SelectData(*s.scrambleList, setup.GetScrambleMode()))
    SelectPosition(*s.scrambleList, 0);
}

void CvxTamberSetupTab::RefreshLaneModes() {
  const CvxTamberSetup& setup = *Setup();
  std::vector<ChoiceEntry> entries;
  for (uint32_t mode = 0; mode < kLaneModeCount; ++mode) {
    if (Probe() == nullptr || !Probe()->LaneModeSupported(mode)) continue;
    if (!LaneModeAllowed(mode, setup.GetRestoredLaneMode(), setup.GetCableType())) continue;
    entries.push_back({ToQString(LaneModeName(mode, InfiniBand())), mode});
  }
  QComboBox& list = *state_->laneModeList;
  RefillChoiceList(list, entries);
  if (!SelectData(list, setup.GetLaneMode())) SelectPosition(list, 0);
}

void CvxTamberSetupTab::RefreshPhysicalGroups() {
  State& s = *state_;
  const CvxTamberSetup& setup = *Setup();
  const bool groups = Probe() != nullptr && Probe()->HasPhysicalGroups();
  s.physicalBox->setVisible(groups);
  const uint32_t laneMode = setup.GetLaneMode();
  const bool mixedMode = laneMode == Code(LaneMode::X1AndX2) || laneMode == Code(LaneMode::X1AndX4);
  for (int row = 0; row < kGroupRows; ++row) {
    const bool shown = groups && (mixedMode ? row == 3 : static_cast<uint32_t>(row) < setup.GetPhysGroups());
    s.groupPictures[row]->setVisible(shown);
    s.groupRadios[row]->setVisible(shown);
    s.groupPictures[row]->SetPicture(GroupRowPicture(setup.GetCableType(), row));
  }
  s.physicalGroup.Check(static_cast<int>(setup.GetPhysMode()));
}

void CvxTamberSetupTab::RefreshCable() {
  State& s = *state_;
  const uint32_t cable = Setup()->GetCableType();
  s.cableText->setText(QStringLiteral("Current probe cable: ") + ToQString(CableName(cable)));
  if (s.factoryMode) SelectPosition(*s.cableList, cable == kOfflineCable ? -1 : static_cast<int>(cable));
}

int CvxTamberSetupTab::GroupRowOf(const QWidget* control) const {
  for (int row = 0; row < kGroupRows; ++row) {
    if (control == state_->groupPictures[row] || control == state_->groupRadios[row]) return row;
  }
  return -1;
}

QString CvxTamberSetupTab::GroupToolTip(const QWidget* control) const {
  const int row = GroupRowOf(control);
  if (row < 0 || Setup() == nullptr) return QStringLiteral(" ");
  const VxStringView text = NegotiatedWidthName(row, Setup()->GetLaneMode(), Setup()->GetCableType());
  return text.empty() ? QStringLiteral(" ") : ToQString(text);
}

void CvxTamberSetupTab::QueryProbeCable() {
  if (Control() == nullptr || Setup() == nullptr) return;
  const WaitCursor wait;
  const uint32_t cable = Control()->CheckCable();
  Refused(SetKeepingLanesOffered(&CvxTamberSetup::SetCableType, cable));
}

// A physical group, lane mode or cable that takes channels out of what a group's lane lists
// offer drops the lanes holding them, as a reference clock change on the MUX page does: the
// probe never gets a channel the MUX page shows as unassigned.
bool CvxTamberSetupTab::SetKeepingLanesOffered(bool (CvxTamberSetup::*set)(uint32_t), uint32_t value) {
  CvxTamberSetup& setup = *Setup();
  const std::array<ChannelSet, kGroupCount> offered = OfferedChannels(setup);
  if (!(setup.*set)(value)) return false;
  if (OfferedChannels(setup) != offered) {
    DropUnofferedLaneAssignments(setup);
    setup.UpdateAllViews();
  }
  return true;
}

void CvxTamberSetupTab::FindProbe() {
  if (Control() == nullptr || Setup() == nullptr) return;
  const WaitCursor wait;
  Control()->FindProbe();
  *Setup() = Probe()->Setup();
  Setup()->UpdateAllViews();
}
