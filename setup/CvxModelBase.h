#pragma once
// The observer pair: objects that windows show derive from CvxModelBase, windows from
// CvxViewBase.
#include <vector>

class CvxViewBase {
 public:
  virtual ~CvxViewBase() = default;
  virtual void UpdateView() = 0;
};

class CvxModelBase {
 public:
  CvxModelBase() = default;
  // A copy starts with no views of its own: windows register with the object they show.
  CvxModelBase(const CvxModelBase&) {}
  virtual ~CvxModelBase() = default;
  // Takes over the other object's views.
  virtual CvxModelBase& operator=(const CvxModelBase& other);

  // The list keeps registration order and may hold a view twice.
  void AddView(CvxViewBase* view);
  // Removes the first registration of view, if any.
  void RemoveView(CvxViewBase* view);
  // Calls UpdateView of every registered view in registration order. A view may remove
  // itself (or others) while it is being updated.
  void UpdateAllViews();

 private:
  std::vector<CvxViewBase*> views_;  // borrowed
};
