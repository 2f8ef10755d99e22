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
  // Indexing the live list stays in bounds when an update removes a view.
  for (size_t i = 0; i < views_.size(); ++i) {
    if (views_[i] != nullptr) views_[i]->UpdateView();
  }
}
