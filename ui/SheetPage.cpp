#include "ui/SheetPage.h"

#include "platform/qt/Mnemonics.h"
#include "platform/qt/QtText.h"
#include "setup/CvxTamberSetup.h"
#include "ui/TabOrder.h"

SheetPage::SheetPage(const DialogTemplate& dialogTemplate, const PageContext& context, PageHelp help,
                     PageRegistration registration)
    : template_(dialogTemplate), context_(context), help_(help) {
  setObjectName(ToQString(template_.title));
  if (registration == PageRegistration::WorkingSetup && context_.setup != nullptr)
    RegisterWith(*context_.setup);
}

SheetPage::~SheetPage() {
  for (CvxModelBase* shown : registrations_) shown->RemoveView(this);
}

QString SheetPage::Title() const { return ToQString(template_.title); }

void SheetPage::EnsureInitialized() {
  if (initialized_) return;
  OnInitDialog();
  SetTabOrderFromLayout(*this);
  initialized_ = true;
  UpdateView();
}

void SheetPage::UpdateView() {
  if (!initialized_) return;
  Refresh();
  // A refresh shows, hides and renames controls: the letters follow.
  GiveMnemonics(*this, windowLetters_);
}

bool SheetPage::Refused(bool accepted) {
  if (!accepted) UpdateView();
  return !accepted;
}

void SheetPage::RegisterWith(CvxModelBase& shown) {
  shown.AddView(this);
  registrations_.push_back(&shown);
}

void SheetPage::showEvent(QShowEvent* event) {
  EnsureInitialized();
  QWidget::showEvent(event);
}
