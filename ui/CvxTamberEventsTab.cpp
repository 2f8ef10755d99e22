#include "ui/CvxTamberEventsTab.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/ProbeView.h"
#include "platform/qt/Mnemonics.h"
#include "platform/qt/QtText.h"
#include "services/CvxProbeAddInBase.h"
#include "setup/CvxTamberSetup.h"
#include "setup/SetupCodes.h"
#include "ui/AnalyzerPanel.h"
#include "ui/ElidedButton.h"

namespace {

constexpr int32_t kEventKind = 24;
constexpr char16_t kNoEventSelected[] = u"No event was selected.";
constexpr char16_t kNotAPacket[] = u"The selected event is not a packet.";
constexpr char16_t kNotAFis[] = u"The selected event is not a FIS.";
constexpr char kExplanation[] =
    "The buttons next to each Recognizer allow  you to route the recognizer signal to the\n"
    "'Trigger Out' connector on the front of the probe.  Selecting multiple recognizers causes\n"
    "the logical OR of those signals to be routed to 'Trigger Out'.";

VxString ProtocolName(const ProbeView* probe) {
  if (probe != nullptr && probe->KindTraits().protocolLabel != nullptr)
    return probe->KindTraits().protocolLabel;
  return probe != nullptr && probe->Protocol() == Code(ProtocolCode::InfiniBand) ? u"InfiniBand"
                                                                                 : u"PCI Express";
}

}  // namespace

CvxTamberEventsTab::CvxTamberEventsTab(const PageContext& context)
    : SheetPage(dialog_template::kEventsTab, context, PageHelp::Shown),
      analyzers_(std::make_unique<AnalyzerPanel>(*this)),
      protocolName_(ProtocolName(context.model.probe)) {
  BuildControls();
  analyzers_->OnSelected([this] { UpdateView(); });
}

CvxTamberEventsTab::~CvxTamberEventsTab() = default;

void CvxTamberEventsTab::BuildControls() {
  auto* rows = new QGridLayout;
  for (int r = 0; r < kRecognizers; ++r) {
    auto* label = new QLabel(QStringLiteral("Recognizer %1:").arg(r), this);
    packetButtons_[r] = new ElidedButton("Select Packet...", this);
    packetButtons_[r]->setObjectName(QStringLiteral("Select Packet %1").arg(r));
    // The button shows the chosen event's name: a letter of it would change with every pick.
    SkipMnemonic(*packetButtons_[r]);
    packetButtons_[r]->setMinimumWidth(packetButtons_[r]->fontMetrics().horizontalAdvance(QString(40, u'M')));
    triggerBoxes_[r] = new QCheckBox(QStringLiteral("Trigger on %1").arg(r), this);
    triggerBoxes_[r]->setObjectName(triggerBoxes_[r]->text());
    rows->addWidget(label, r, 0);
    rows->addWidget(packetButtons_[r], r, 1);
    rows->addWidget(triggerBoxes_[r], r, 2);
    connect(packetButtons_[r], &QPushButton::clicked, this, [this, r] { SelectPacket(r); });
    connect(triggerBoxes_[r], &QCheckBox::clicked, this, [this, r](bool checked) {
      if (Setup() != nullptr) Refused(Setup()->SetRecognizerTrigger(analyzers_->Group(), r, checked));
    });
  }
  rows->setColumnStretch(3, 1);
  explanation_ = new QLabel(kExplanation, this);
  explanation_->setObjectName("explanation");

  auto* page = new QVBoxLayout(this);
  page->addLayout(analyzers_->ListRow());
  page->addLayout(analyzers_->PictureRow());
  page->addSpacing(8);
  page->addLayout(rows);
  page->addSpacing(8);
  page->addWidget(explanation_);
  page->addStretch();
}

bool CvxTamberEventsTab::SerialAta() const {
  return Probe() != nullptr && Probe()->KindTraits().serialAtaEvents;
}

void CvxTamberEventsTab::Refresh() {
  if (Setup() == nullptr) return;
  analyzers_->RefillList(*Setup(), Probe());
  if (!SerialAta()) {
    analyzers_->RefreshPictures(*Setup());
  } else if (!serialAtaLayoutApplied_) {
    ApplySerialAtaLayout();
  }
  const int group = analyzers_->Group();
  for (int r = 0; r < kRecognizers; ++r) {
    const CvxTamberEvent* event = Setup()->GetEvent(Setup()->GetRecognizerEvent(group, r));
    packetButtons_[r]->SetFullText(event != nullptr ? ToQString(event->GetName()) : QString());
    if (triggerBoxesInUse_) triggerBoxes_[r]->setChecked(Setup()->GetRecognizerTrigger(group, r));
  }
}

void CvxTamberEventsTab::ApplySerialAtaLayout() {
  analyzers_->HidePictures();
  for (QCheckBox* box : triggerBoxes_) box->hide();
  explanation_->hide();
  triggerBoxesInUse_ = false;
  serialAtaLayoutApplied_ = true;
}

void CvxTamberEventsTab::SelectPacket(int recognizer) {
  auto* addIn = dynamic_cast<CvxProbeAddInBase3*>(AddIn());
  if (addIn == nullptr || Setup() == nullptr) return;
  const int group = analyzers_->Group();
  const CvxTamberEvent* event = Setup()->GetEvent(Setup()->GetRecognizerEvent(group, recognizer));
  EventEditorRequest request;
  request.protocol = protocolName_;
  if (event != nullptr)
    request.current =
        event->GetHostDefinition().empty() ? event->GetStoredDescription() : event->GetHostDefinition();
  request.editorState = Setup()->GetEventEditorState();
  request.kind = kEventKind;
  EventEditorAnswer answer;
  addIn->SelectEvent(request, answer);
  if (answer.eventText.empty()) return;

  if (!answer.rightKind) {
    AddIn()->ShowMessage(MessageSeverity::Error, SerialAta() ? kNotAFis : kNotAPacket);
  } else if (!StoreSelection(recognizer, answer.eventText, answer.patternText)) {
    AddIn()->ShowMessage(MessageSeverity::Error, kNoEventSelected);
  }
  Setup()->SetEventEditorState(VxString());
  UpdateView();
}

bool CvxTamberEventsTab::StoreSelection(int recognizer, const VxString& eventText,
                                        const VxString& patternText) {
  const int group = analyzers_->Group();
  const int32_t assigned = Setup()->GetRecognizerEvent(group, recognizer);
  CvxTamberEvent* event = Setup()->GetEvent(assigned);
  // An event the host defined is changed in place, for every recognizer that uses it.
  if (event != nullptr && !event->GetHostDefinition().empty()) {
    if (!event->LoadHostDefinition(eventText)) return false;
    event->LoadPattern(patternText);
    return true;
  }
  const int32_t added = Setup()->AddEvent();
  CvxTamberEvent* fresh = Setup()->GetEvent(added);
  if (fresh == nullptr || !fresh->LoadHostDefinition(eventText)) {
    Setup()->RemoveLastEvent();
    return false;
  }
  fresh->LoadPattern(patternText);
  Setup()->SetRecognizerEvent(group, recognizer, added);
  return true;
}
