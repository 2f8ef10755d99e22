#include "ui/CvxTamberMainDialog.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "model/ProbeControl.h"
#include "model/ProbeView.h"
#include "platform/qt/Mnemonics.h"
#include "platform/qt/ModalRunService.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WaitCursor.h"
#include "services/CvxProbeAddInBase.h"
#include "services/HelpDisplay.h"
#include "setup/CvxTamberSetup.h"
#include "setup/SetupCodes.h"
#include "ui/CvxTamberBMuxTab.h"
#include "ui/CvxTamberDebugTab.h"
#include "ui/CvxTamberEventsTab.h"
#include "ui/CvxTamberMuxTab.h"
#include "ui/CvxTamberSetupTab.h"
#include "ui/CvxTamberStimulusTab.h"
#include "ui/CvxTamberUpdateTab.h"

namespace {

// A page in the sheet's tab: it shows the whole page where the sheet is large enough and
// scrolls it where the screen is too small for it.
class PageScroller final : public QScrollArea {
 public:
  explicit PageScroller(QWidget* page) {
    setObjectName(page->objectName() + " scroller");
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setWidget(page);
  }
  // The page's own size: a scroll area would otherwise cap it at a few dozen lines.
  QSize sizeHint() const override { return widget()->sizeHint(); }
};

constexpr char16_t kOffline[] = u" - Offline";

const ProbeKindTraits& TraitsOf(const ProbeView* probe) {
  return probe != nullptr ? probe->KindTraits() : kNoProbeTraits;
}

VxString TitleOf(const ProbeView* probe) {
  if (probe == nullptr) return VxString(kNoProbeTraits.title.other) + kOffline;
  VxString title = probe->KindTraits().title.For(probe->Protocol());
  if (!probe->Online()) title += kOffline;
  return title;
}

}  // namespace

CvxTamberMainDialog::CvxTamberMainDialog(const VxString& caption, CvxProbeAddInBase* addIn,
                                         CvxTamberModel* model, CvxTamberSetup* setup, CvxTamberLog* log,
                                         const GUID& classId, QWidget* parent, int platformStartPage)
    : QDialog(parent),
      addIn_(addIn),
      model_(PartsOf(model)),
      setup_(setup),
      log_(log),
      classId_(classId),
      tabs_(new QTabWidget(this)),
      buttons_(new QDialogButtonBox(
          QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply | QDialogButtonBox::Help,
          this)) {
  setObjectName("CvxTamberMainDialog");
  setWindowTitle(ToQString(caption));
  tabs_->setObjectName("pages");
  tabs_->setUsesScrollButtons(false);
  tabs_->tabBar()->installEventFilter(this);
  buttons_->setObjectName("buttons");
  const std::pair<QDialogButtonBox::StandardButton, const char*> names[] = {
      {QDialogButtonBox::Ok, "OK"},
      {QDialogButtonBox::Cancel, "Cancel"},
      {QDialogButtonBox::Apply, "Apply"},
      {QDialogButtonBox::Help, "Help"}};
  for (const auto& [which, name] : names) buttons_->button(which)->setObjectName(name);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(buttons_);

  connect(buttons_, &QDialogButtonBox::accepted, this, &CvxTamberMainDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &CvxTamberMainDialog::reject);
  connect(buttons_->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, [this] { Apply(); });
  connect(buttons_, &QDialogButtonBox::helpRequested, this, [this] { Help(); });
  auto* helpKey = new QShortcut(QKeySequence::HelpContents, this);
  connect(helpKey, &QShortcut::activated, this, [this] { Help(); });
  connect(tabs_, &QTabWidget::currentChanged, this, [this] { ShowHelpButton(); });
  AddPageKeys();

  AddPages();
  GiveWindowLetters();
  PutButtonsAfterPages();
  tabs_->setCurrentIndex(platformStartPage >= 0 && platformStartPage < PageCount() ? platformStartPage : 0);
  if (setup_ != nullptr) setup_->AddView(this);
}

CvxTamberMainDialog::~CvxTamberMainDialog() {
  if (setup_ != nullptr) setup_->RemoveView(this);
  order_.clear();
  stimulusTab_.reset();
  debugTab_.reset();
  updateTab_.reset();
  eventsTab_.reset();
  bmuxTab_.reset();
  muxTab_.reset();
  setupTab_.reset();
}

// Ctrl+Tab and Ctrl+Shift+Tab change the page wherever the focus is in the sheet, in a
// drop-down list or on the button row too.
void CvxTamberMainDialog::AddPageKeys() {
  const std::pair<QKeySequence, int> keys[] = {{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                               {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                                               {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1}};
  for (const auto& [key, step] : keys) {
    auto* shortcut = new QShortcut(key, this);
    connect(shortcut, &QShortcut::activated, this, [this, step = step] {
      if (tabs_->count() > 0)
        tabs_->setCurrentIndex((tabs_->currentIndex() + step + tabs_->count()) % tabs_->count());
    });
  }
}

// The pages joined the focus chain after the button row; the buttons follow the pages'
// last control, so that Tab goes from the tab bar through the page to the buttons, as they
// are laid out.
void CvxTamberMainDialog::PutButtonsAfterPages() {
  QWidget* last = nullptr;
  for (QWidget* next = nextInFocusChain(); next != this; next = next->nextInFocusChain()) {
    for (const SheetPage* page : order_)
      if (page->isAncestorOf(next)) last = next;
  }
  if (last == nullptr) return;
  for (const char* name : {"OK", "Cancel", "Apply", "Help"}) {
    QWidget* button = buttons_->findChild<QPushButton*>(name);
    QWidget::setTabOrder(last, button);
    last = button;
  }
}

// Tab from the tab bar, the tab widget's focus proxy, would pass over the whole page to the
// button row; it goes to the page's first control instead.
bool CvxTamberMainDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tabs_->tabBar() && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab &&
      static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
    if (QWidget* first = FirstTabStopOf(PageAt(ActivePosition()))) {
      first->setFocus(Qt::TabFocusReason);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

QWidget* CvxTamberMainDialog::FirstTabStopOf(QWidget* page) const {
  if (page == nullptr) return nullptr;
  for (QWidget* next = page->nextInFocusChain(); next != page && page->isAncestorOf(next);
       next = next->nextInFocusChain()) {
    if ((next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(page) && next->isEnabled()) return next;
  }
  return nullptr;
}

void CvxTamberMainDialog::AddPages() {
  const PageContext context{.addIn = addIn_, .model = model_, .setup = setup_, .log = log_};
  const ProbeKindTraits& traits = TraitsOf(model_.probe);
  setupTab_ = std::make_unique<CvxTamberSetupTab>(context);
  AddPage(setupTab_.get());
  if (traits.muxPage == MuxPageVariant::List) {
    muxTab_ = std::make_unique<CvxTamberMuxTab>(context);
    AddPage(muxTab_.get());
  } else if (traits.muxPage == MuxPageVariant::Combo) {
    bmuxTab_ = std::make_unique<CvxTamberBMuxTab>(context);
    AddPage(bmuxTab_.get());
  }
  if (traits.eventsPage) {
    eventsTab_ = std::make_unique<CvxTamberEventsTab>(context);
    AddPage(eventsTab_.get());
  }
  updateTab_ = std::make_unique<CvxTamberUpdateTab>(context);
  AddPage(updateTab_.get());
  if (addIn_ == nullptr || InPatronalEnvironment()) return;
  debugTab_ = std::make_unique<CvxTamberDebugTab>(context);
  AddPage(debugTab_.get());
  if (traits.stimulusPage) {
    stimulusTab_ = std::make_unique<CvxTamberStimulusTab>(context);
    AddPage(stimulusTab_.get());
  }
}

// The button row and the tab bar take their letters first; every page then gives its own
// controls the letters left (a page is seen only beside the row and the bar, never beside another
// page, and the Setup and Debug pages hold more controls than the sheet has letters for all).
void CvxTamberMainDialog::GiveWindowLetters() {
  constexpr QDialogButtonBox::StandardButton kRow[] = {QDialogButtonBox::Ok, QDialogButtonBox::Cancel,
                                                       QDialogButtonBox::Apply, QDialogButtonBox::Help};
  QStringList texts;
  for (QDialogButtonBox::StandardButton which : kRow)
    texts << WithoutMnemonic(buttons_->button(which)->text());
  for (int i = 0; i < tabs_->count(); ++i) texts << tabs_->tabText(i);
  const QStringList marked = WithMnemonics(texts, QString());
  QString letters;
  for (qsizetype i = 0; i < marked.size(); ++i) {
    letters += MnemonicOf(marked[i]);
    if (i < std::ssize(kRow))
      buttons_->button(kRow[i])->setText(marked[i]);
    else
      tabs_->setTabText(static_cast<int>(i - std::ssize(kRow)), marked[i]);
  }
  for (SheetPage* page : order_) page->SetWindowLetters(letters);
}

void CvxTamberMainDialog::AddPage(SheetPage* page) {
  order_.push_back(page);
  tabs_->addTab(new PageScroller(page), page->Title());
}

bool CvxTamberMainDialog::InPatronalEnvironment() const {
  VxString environment;
  addIn_->GetSystemValue(kEnvironmentValue, environment);
  return environment == kPatronalEnvironment;
}

SheetPage* CvxTamberMainDialog::PageAt(int position) const {
  return position >= 0 && position < PageCount() ? order_[position] : nullptr;
}

int CvxTamberMainDialog::ActivePosition() const { return tabs_->currentIndex(); }

int CvxTamberMainDialog::RunModal() { return ModalRuns::Current().Run(*this); }

// The sheet window's initialisation, before it first shows, so that only the start page's
// window is created.
void CvxTamberMainDialog::setVisible(bool visible) {
  if (visible && !initialized_) {
    InitSheet();
    FitScreen();
  }
  QDialog::setVisible(visible);
}

// The sheet opens at the size its pages ask for, but never larger than the screen: on a small
// screen or at a high scale the pages scroll, and the button row stays in reach.
void CvxTamberMainDialog::FitScreen() {
  QScreen* shown = screen();
  if (shown == nullptr) return;
  // Room for the window manager's frame and title bar.
  const QSize frame(fontMetrics().height() * 2, fontMetrics().height() * 4);
  resize(sizeHint().boundedTo(shown->availableGeometry().size() - frame));
}

void CvxTamberMainDialog::InitSheet() {
  buttons_->button(QDialogButtonBox::Apply)->setEnabled(true);
  if (SheetPage* start = StartPageObject())
    tabs_->setCurrentIndex(static_cast<int>(std::find(order_.begin(), order_.end(), start) - order_.begin()));
  // The start page's window exists before the sheet takes its size from it.
  if (SheetPage* current = PageAt(ActivePosition())) current->EnsureInitialized();
  ShowHelpButton();
  initialized_ = true;
  UpdateView();
}

SheetPage* CvxTamberMainDialog::StartPageObject() const {
  switch (startPage_) {
    case kMuxPage:
      return muxTab_ ? static_cast<SheetPage*>(muxTab_.get()) : bmuxTab_.get();
    case kEventsPage:
      return eventsTab_.get();
    case kUpdatePage:
      return updateTab_.get();
    case kDebugPage:
      return debugTab_.get();
    default:
      return setupTab_.get();
  }
}

void CvxTamberMainDialog::UpdateView() {
  if (initialized_) setWindowTitle(ToQString(TitleOf(model_.probe)));
}

void CvxTamberMainDialog::ShowHelpButton() {
  const SheetPage* page = PageAt(ActivePosition());
  buttons_->button(QDialogButtonBox::Help)->setVisible(page != nullptr && page->HasHelp());
}

void CvxTamberMainDialog::TakeOverWorkingSetup() {
  if (model_.control != nullptr && setup_ != nullptr) model_.control->SetupChanged(setup_);
}

// OK and Apply hand the working setup over: not while the probe is busy, and the sheet stays.
void CvxTamberMainDialog::accept() {
  if (RefusedWhileBusy(model_, addIn_)) return;
  {
    const WaitCursor wait;
    TakeOverWorkingSetup();
  }
  QDialog::accept();
}

// Events edited in the host's editor survive a cancelled sheet; nothing else does.
void CvxTamberMainDialog::reject() {
  {
    const WaitCursor wait;
    if (model_.control != nullptr && setup_ != nullptr) model_.control->TakeOverEventEditorState(*setup_);
  }
  QDialog::reject();
}

void CvxTamberMainDialog::Apply() {
  if (RefusedWhileBusy(model_, addIn_)) return;
  const WaitCursor wait;
  TakeOverWorkingSetup();
  if (setup_ != nullptr) setup_->UpdateAllViews();
}

VxString CvxTamberMainDialog::HelpTopic(int position) const {
  const SheetHelpTopics& topics = model_.probe != nullptr
                                      ? model_.probe->KindTraits().help.For(model_.probe->Protocol())
                                      : kNoProbeTraits.help.other;
  switch (position) {
    case 1:
      return topics.mux;
    case 2:
      return topics.events;
    case 3:
      return topics.update;
    default:
      return topics.setup;
  }
}

void CvxTamberMainDialog::Help() {
  const WaitCursor wait;
  if (addIn_ != nullptr) ShowHelp(*addIn_, classId_, HelpTopic(ActivePosition()));
}
