#include "linktest/CvxTamberSertDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QRadioButton>

#include "model/LinkTestAccess.h"
#include "platform/Format.h"
#include "platform/qt/QtText.h"
#include "platform/qt/RadioGroup.h"
#include "setup/CvxTamberSetup.h"
#include "setup/SetupCodes.h"

namespace {

constexpr ListColumn kColumns[] = {
    {u"Channel", 70},
    {u"Symbol Count", 100},
    {u"Error Count", 100},
    {u"Error Rate", 100},
};

struct StimulusRadio {
  const char* text;
  int32_t control;
  int mode;  // StimOutMode
};

constexpr StimulusRadio kStimulusRadios[] = {
    {.text = "Disabled", .control = 9222, .mode = Code(StimOutMode::Disabled)},
    {.text = "Enabled", .control = 9223, .mode = Code(StimOutMode::Enabled)},
};

}  // namespace

const LinkTest CvxTamberSertDialog::kTest = {
    .dialogTemplate = dialog_template::kSertDialog,
    .heading = u"Monitor PCI Express Test Instrument Compliance Pattern and Report Symbol Error Rate",
    .listControl = 9217,
    .testMode = Code(AcqMode::SymbolErrorTest),
    .timerId = 9216,
    .timerPeriodMs = 1000,
    .startPicture = picture_id::kStartSert,
    .stopPicture = picture_id::kStopSert,
    .helpTopic = &LinkTestHelpTopics::sert,
    .columns = kColumns,
};

CvxTamberSertDialog::CvxTamberSertDialog(CvxProbeAddInBase* addIn, CvxTamberModel* model,
                                         CvxTamberSetup* setup, const GUID& classId, QWidget* parent)
    : LinkTestDialog(kTest, addIn, model, setup, classId, parent) {
  BuildControls();
}

CvxTamberSertDialog::~CvxTamberSertDialog() = default;

void CvxTamberSertDialog::ExtraControls(QLayout& layout) {
  auto* box = new QGroupBox("Stimulus Out", this);
  box->setObjectName("Stimulus Out");
  auto* row = new QHBoxLayout(box);
  stimulusOut_ = std::make_unique<RadioGroup>(this);
  for (const StimulusRadio& radio : kStimulusRadios) {
    auto* button = new QRadioButton(radio.text, box);
    button->setObjectName(radio.text);
    row->addWidget(stimulusOut_->Add(button, radio.mode));
  }
  row->addStretch(1);
  layout.addWidget(box);
  stimulusOut_->OnChecked([this](int mode) { ChooseStimulusOut(mode); });
}

void CvxTamberSertDialog::RefreshControls() {
  stimulusOut_->Check(static_cast<int>(Setup()->GetStimOutMode()));
}

// The model hears of it with the next start or stop.
void CvxTamberSertDialog::ChooseStimulusOut(int mode) {
  if (Setup() != nullptr && !Setup()->SetStimOutMode(static_cast<uint32_t>(mode))) UpdateView();
}

// The results of the three calls are not checked: what a call leaves unset counts 0.
void CvxTamberSertDialog::FillRows() {
  for (int channel = 0; channel < kLinkTestChannels; ++channel) {
    Tests()->SertStart(channel);
    uint32_t low = 0, high = 0, errors = 0;
    Tests()->SertSymbolCount(low, high);
    Tests()->SertErrorCount(errors);
    const uint64_t symbols = (uint64_t{high} << 32) | low;
    AddRow(channel, {ToQString(FormatText(u"%I64u", symbols)), ToQString(FormatText(u"%lu", errors)),
                     ToQString(ErrorRateText(errors, symbols))});
  }
}
