#include "linktest/LinkTestDialog.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include "linktest/LinkTestPictures.h"
#include "model/ProbeControl.h"
#include "model/ProbeView.h"
#include "platform/Format.h"
#include "platform/qt/Mnemonics.h"
#include "platform/qt/ModalRunService.h"
#include "platform/qt/PictureButton.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WaitCursor.h"
#include "platform/qt/WindowTimers.h"
#include "services/HelpDisplay.h"
#include "setup/CvxTamberSetup.h"
#include "setup/SetupCodes.h"

namespace {

constexpr char16_t kChannelNames[] = u"ABCDEFGHIJKLMNPQ";

}  // namespace

VxString LinkTestChannelName(int channel) {
  return channel >= 0 && channel < kLinkTestChannels ? VxString(1, kChannelNames[channel]) : VxString();
}

VxString ErrorRateText(uint64_t errors, uint64_t count) {
  const double rate =
      errors > 0 && count > 0 ? static_cast<double>(errors) / static_cast<double>(count) : 0.0;
  return FormatText(u"%e", rate);
}

LinkTestDialog::LinkTestDialog(const LinkTest& test, CvxProbeAddInBase* addIn, CvxTamberModel* model,
                               CvxTamberSetup* setup, const GUID& classId, QWidget* parent)
    : QDialog(parent),
      test_(test),
      addIn_(addIn),
      model_(PartsOf(model)),
      setup_(setup),
      classId_(classId),
      timers_(std::make_unique<WindowTimers>(this, [this](int id) { OnTimer(id); })) {
  if (setup_ != nullptr) {
    setup_->AddView(this);
    restoreCopy_ = std::make_unique<CvxTamberSetup>(*setup_);
  }
}

LinkTestDialog::~LinkTestDialog() {
  if (setup_ != nullptr) setup_->RemoveView(this);
}

void LinkTestDialog::BuildControls() {
  setObjectName(QString::fromUtf16(test_.dialogTemplate.title));
  setWindowTitle(QString::fromUtf16(test_.dialogTemplate.title));
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(QString::fromUtf16(test_.heading), this);
  heading->setObjectName("heading");
  layout->addWidget(heading);

  list_ = new QTableWidget(0, static_cast<int>(test_.columns.size()), this);
  list_->setObjectName(QStringLiteral("list %1").arg(test_.listControl));
  list_->verticalHeader()->hide();
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The arrow keys move through the cells; Tab goes on to the buttons.
  list_->setTabKeyNavigation(false);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setShowGrid(true);
  list_->horizontalHeader()->setHighlightSections(false);
  list_->horizontalHeader()->setStretchLastSection(true);
  list_->setWordWrap(false);
  list_->verticalHeader()->setMinimumSectionSize(1);
  list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 6);
  for (size_t i = 0; i < test_.columns.size(); ++i) {
    list_->setHorizontalHeaderItem(static_cast<int>(i),
                                   new QTableWidgetItem(QString::fromUtf16(test_.columns[i].title)));
  }
  FitColumns();
  layout->addWidget(list_, 1);
  ExtraControls(*layout);

  auto* bottom = new QHBoxLayout;
  startStop_ = new PictureButton(LinkTestPictureSize(), this);
  startStop_->setObjectName("start stop");
  update_ = new QPushButton("Update", this);
  update_->setObjectName("Update");
  auto* buttons =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  buttons->setObjectName("buttons");
  buttons->button(QDialogButtonBox::Ok)->setObjectName("OK");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("Cancel");
  buttons->button(QDialogButtonBox::Help)->setObjectName("Help");
  bottom->addWidget(startStop_);
  bottom->addWidget(update_);
  bottom->addStretch(1);
  bottom->addWidget(buttons);
  layout->addLayout(bottom);

  connect(startStop_, &QPushButton::clicked, this, [this] { StartOrStop(); });
  connect(update_, &QPushButton::clicked, this, [this] { UpdateView(); });
  connect(buttons, &QDialogButtonBox::accepted, this, &LinkTestDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &LinkTestDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { Help(); });
  auto* helpKey = new QShortcut(QKeySequence::HelpContents, this);
  connect(helpKey, &QShortcut::activated, this, [this] { Help(); });
  GiveMnemonics(*this, QString());
}

// Each column has its width, or more where this font needs it for the title or for a full
// count or rate, so that nothing is cut off; the list shows every channel without scrolling.
void LinkTestDialog::FitColumns() {
  const QFontMetrics metrics = list_->fontMetrics();
  const int widest = metrics.horizontalAdvance(QStringLiteral("0.000000e+00")) + 12;
  int width = 0;
  for (size_t i = 0; i < test_.columns.size(); ++i) {
    const int column = static_cast<int>(i);
    const int fitted = std::max(
        {test_.columns[i].width, list_->horizontalHeader()->sectionSizeHint(column), i == 0 ? 0 : widest});
    list_->setColumnWidth(column, fitted);
    width += fitted;
  }
  list_->setMinimumSize(width + 2 * list_->frameWidth(),
                        list_->horizontalHeader()->sizeHint().height() +
                            kLinkTestChannels * list_->verticalHeader()->defaultSectionSize() +
                            2 * list_->frameWidth());
}

int LinkTestDialog::RunModal() { return ModalRuns::Current().Run(*this); }

// The dialog window's initialisation, before it first shows.
void LinkTestDialog::setVisible(bool visible) {
  if (visible && !initialized_) InitDialog();
  QDialog::setVisible(visible);
}

void LinkTestDialog::InitDialog() {
  update_->hide();
  initialized_ = true;
  UpdateView();
  if (setup_ != nullptr && setup_->GetAcqMode() == test_.testMode)
    timers_->Set(test_.timerId, test_.timerPeriodMs);
}

bool LinkTestDialog::TimerRunning() const { return timers_->Running(test_.timerId); }

void LinkTestDialog::OnTimer(int id) {
  if (id == test_.timerId) UpdateView();
}

void LinkTestDialog::UpdateView() {
  if (!initialized_ || setup_ == nullptr || model_.control == nullptr) return;
  RefreshControls();
  list_->setRowCount(0);
  FillRows();
  ShowButtonPicture();
}

void LinkTestDialog::AddRow(int channel, const QStringList& texts) {
  const int row = list_->rowCount();
  list_->insertRow(row);
  list_->setItem(row, 0, new QTableWidgetItem(ToQString(LinkTestChannelName(channel))));
  for (int column = 0; column < texts.size() && column + 1 < list_->columnCount(); ++column) {
    auto* item = new QTableWidgetItem(texts[column]);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    list_->setItem(row, column + 1, item);
  }
}

void LinkTestDialog::ShowButtonPicture() {
  buttonPicture_ = setup_->GetAcqMode() == test_.testMode ? test_.stopPicture : test_.startPicture;
  startStop_->SetPicture(LinkTestPicture(buttonPicture_));
}

// The setter's notification redraws the list and the button.
void LinkTestDialog::StartOrStop() {
  if (setup_ == nullptr || RefusedWhileBusy(model_, addIn_)) return;
  const WaitCursor wait;
  if (setup_->GetAcqMode() != test_.testMode) {
    setup_->SetAcqMode(test_.testMode);
    timers_->Set(test_.timerId, test_.timerPeriodMs);
  } else {
    setup_->SetAcqMode(Code(AcqMode::Analysis));
    timers_->Kill(test_.timerId);
  }
  if (model_.control != nullptr) model_.control->SetupChanged(setup_);
}

void LinkTestDialog::accept() {
  {
    const WaitCursor wait;
    timers_->Kill(test_.timerId);
  }
  QDialog::accept();
}

// The probe goes back to the setup it had when the dialog opened.
void LinkTestDialog::reject() {
  {
    const WaitCursor wait;
    timers_->Kill(test_.timerId);
    if (model_.control != nullptr && restoreCopy_ != nullptr)
      model_.control->SetupChanged(restoreCopy_.get());
  }
  QDialog::reject();
}

VxString LinkTestDialog::HelpTopic() const {
  return (model_.probe != nullptr ? model_.probe->KindTraits() : kNoProbeTraits).linkTestHelp.*
         test_.helpTopic;
}

void LinkTestDialog::Help() {
  const WaitCursor wait;
  if (addIn_ != nullptr) ShowHelp(*addIn_, classId_, HelpTopic());
}
