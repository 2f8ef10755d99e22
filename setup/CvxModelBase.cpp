#include "setup/CvxModelBase.h"

#include <algorithm>

CvxModelBase& CvxModelBase::operator=(const CvxModelBase& other) {
  if (this != &other) views_ = other.views_;
  return *this;
}

void CvxModelBase::AddView(CvxViewBase* view) { views_.push_back(view); }

void CvxModelBase::RemoveView(CvxViewBase* view) {
  const auto found = std::find(views_.begin(), views_.end(), view);
  if (found != views_.end()) views_.erase(found);
}

void CvxModelBase::UpdateAllViews() {
  // An update may unregister views (itself or others): walk a snapshot so that no view is
  // skipped, and leave out the views that are no longer registered when their turn comes.
  const std::vector<CvxViewBase*> snapshot = views_;
  for (CvxViewBase* view : snapshot) {
    if (view != nullptr && std::find(views_.begin(), views_.end(), view) != views_.end()) view->UpdateView();
  }
}
