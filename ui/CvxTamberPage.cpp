#include "ui/CvxTamberPage.h"

#include "platform/qt/QtText.h"
#include "setup/CvxTamberSetup.h"
#include "ui/TabOrder.h"

CvxTamberPage::CvxTamberPage(const DialogTemplate& dialogTemplate, const PageContext& context, PageHelp help,
                             PageRegistration registration)
    : template_(dialogTemplate), context_(context), help_(help) {
  setObjectName(ToQString(template_.title));
  if (registration == PageRegistration::WorkingSetup && context_.setup != nullptr)
    RegisterWith(*context_.setup);
}

CvxTamberPage::~CvxTamberPage() {
  for (CvxModelBase* shown : registrations_) shown->RemoveView(this);
}

QString CvxTamberPage::Title() const { return ToQString(template_.title); }

void CvxTamberPage::EnsureInitialized() {
  if (initialized_) return;
  OnInitDialog();
  SetTabOrderFromLayout(*this);
  initialized_ = true;
  UpdateView();
}

void CvxTamberPage::UpdateView() {
  if (initialized_) Refresh();
}

bool CvxTamberPage::Refused(bool accepted) {
  if (!accepted) UpdateView();
  return !accepted;
}

void CvxTamberPage::RegisterWith(CvxModelBase& shown) {
  shown.AddView(this);
  registrations_.push_back(&shown);
}

void CvxTamberPage::showEvent(QShowEvent* event) {
  EnsureInitialized();
  QWidget::showEvent(event);
}
