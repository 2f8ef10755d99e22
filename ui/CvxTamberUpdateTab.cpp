#include "ui/CvxTamberUpdateTab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <vector>

#include "model/CvxTamberFpga.h"
#include "model/FpgaVersionRule.h"
#include "model/ProbeControl.h"
#include "model/ProbeView.h"
#include "platform/Format.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WaitCursor.h"
#include "services/CvxProbeAddInBase.h"
#include "setup/SetupCodes.h"
#include "ui/ChoiceList.h"
#include "ui/NamedControl.h"

namespace {

constexpr int kShownVersions = 8;
constexpr char16_t kNoLocation[] =
    u"FPGA file location was not found in the registry.\r\nYou may need to re-install the product.";
constexpr char16_t kNoFiles[] = u"No FPGA update files found for this probe.";
constexpr char16_t kNoVersion[] = u"No version selected.";
constexpr char16_t kUpdateQuestion[] =
    u"You are about to update the FPGA in your Analysis Probe\r\n\nThis process can take up to 60 "
    u"minutes and is NOT interruptible.\r\n\nDo you want to start the update?";

}  // namespace

struct CvxTamberUpdateTab::State {
  FpgaVersionRule lastSearch;  // the folder and the probe of the last search
  std::vector<CvxTamberFpga> versions;

  QLabel* versionLabel = nullptr;
  QPushButton *update = nullptr, *search = nullptr;
  QComboBox* versionList = nullptr;
  QPlainTextEdit* releaseText = nullptr;
};

CvxTamberUpdateTab::CvxTamberUpdateTab(const PageContext& context)
    : SheetPage(dialog_template::kUpdateTab, context, PageHelp::Shown, PageRegistration::None),
      state_(std::make_unique<State>()) {
  BuildControls();
}

CvxTamberUpdateTab::~CvxTamberUpdateTab() = default;

void CvxTamberUpdateTab::BuildControls() {
  State& s = *state_;
  s.versionLabel = new QLabel("Current FPGA Version:", this);
  s.versionLabel->setObjectName("current version");
  s.update = NewNamed<QPushButton>("Update FPGA", this);
  auto* listLabel = new QLabel("Select FPGA Version:", this);
  s.versionList = new QComboBox(this);
  s.versionList->setObjectName("Select FPGA Version:");
  ShowAtMost(*s.versionList, kShownVersions);
  s.versionList->setMinimumContentsLength(16);
  listLabel->setBuddy(s.versionList);
  s.search = NewNamed<QPushButton>("Search for FPGA files", this);
  s.releaseText = new QPlainTextEdit(this);
  s.releaseText->setObjectName("release text");
  s.releaseText->setReadOnly(true);
  s.releaseText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  s.releaseText->setLineWrapMode(QPlainTextEdit::NoWrap);

  auto* layout = new QGridLayout(this);
  layout->addWidget(s.versionLabel, 0, 0, 1, 2);
  layout->addWidget(s.update, 0, 2);
  layout->addWidget(listLabel, 1, 0);
  layout->addWidget(s.versionList, 1, 1, Qt::AlignLeft);
  layout->addWidget(s.search, 1, 2);
  layout->addWidget(s.releaseText, 2, 0, 1, 3);
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(2, 1);

  connect(s.search, &QPushButton::clicked, this, [this] { SearchForFiles(); });
  connect(s.update, &QPushButton::clicked, this, [this] { UpdateFpga(); });
  OnChoiceSelected(*s.versionList, [this](uint32_t, int position) { ShowReleaseText(position); });
}

void CvxTamberUpdateTab::Refresh() {
  RefreshVersionList();
  ShowReleaseText(state_->versionList->currentIndex());
  RefreshVersionLabel();
}

void CvxTamberUpdateTab::SearchForFiles() {
  State& s = *state_;
  if (AddIn() == nullptr || Probe() == nullptr || Setup() == nullptr) return;
  s.versions.clear();
  s.lastSearch = Probe()->FpgaVersions();
  if (s.lastSearch.Folder().empty())
    AddIn()->ShowMessage(MessageSeverity::Error, kNoLocation);
  else
    s.versions = s.lastSearch.FindVersions();
  if (s.versions.empty()) AddIn()->ShowMessage(MessageSeverity::Error, kNoFiles);
  UpdateView();
}

void CvxTamberUpdateTab::UpdateFpga() {
  State& s = *state_;
  if (!Initialized() || AddIn() == nullptr || Control() == nullptr) return;
  if (s.versions.empty()) {
    AddIn()->ShowMessage(MessageSeverity::Error, kNoVersion);
    return;
  }
  QuestionAnswer answer = QuestionAnswer::No;
  if (!AddIn()->AskQuestion(answer, 0, kUpdateQuestion) || answer != QuestionAnswer::Yes) return;
  const int position = s.versionList->currentIndex();
  if (position < 0 || position >= static_cast<int>(s.versions.size())) return;
  const CvxTamberFpga& version = s.versions[static_cast<size_t>(position)];
  const VxString bitsPath = s.lastSearch.BitsPath(version);
  {
    WaitCursor wait;
    Control()->UpdateFpga(bitsPath, version.VersionText());
  }
  RefreshVersionLabel();
}

void CvxTamberUpdateTab::RefreshVersionList() {
  State& s = *state_;
  std::vector<ChoiceEntry> entries;
  for (size_t i = 0; i < s.versions.size(); ++i)
    entries.push_back({ToQString(s.versions[i].VersionText()), static_cast<uint32_t>(i)});
  RefillChoiceList(*s.versionList, entries);
  ShowAtMost(*s.versionList, kShownVersions);
  SelectPosition(*s.versionList, 0);
}

void CvxTamberUpdateTab::ShowReleaseText(int position) {
  State& s = *state_;
  VxString text;
  if (position >= 0 && position < static_cast<int>(s.versions.size()))
    text = ReadFpgaReleaseText(s.lastSearch.Folder(), s.versions[static_cast<size_t>(position)]);
  s.releaseText->setPlainText(ToQPlainText(text));
}

void CvxTamberUpdateTab::RefreshVersionLabel() {
  if (!Initialized() || Probe() == nullptr || Setup() == nullptr) return;
  const uint16_t bits = Probe()->FpgaBitsRev();
  state_->versionLabel->setText(ToQString(FormatText(u"Current FPGA Version: %d.%02d    Probe ID: %08u",
                                                     bits >> 8, bits & 0xFF, Probe()->ProbeId())));
}
