/*
 * Checks how a model keeps its list of views and updates them. The views are CountingView objects
 * whose callbacks record the order or remove views in the middle of an update. A view is updated
 * once for each registration, and changes to the list during an update must neither reach removed
 * views nor skip remaining ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "setup/CvxModelBase.h"
#include "tests/setup/CountingView.h"

namespace {

struct Model : CvxModelBase {};

TEST(ModelBase, UpdatesViewsInRegistrationOrderIncludingDuplicates) {
  Model model;
  std::string order;
  CountingView a, b;
  a.onUpdate = [&] { order += 'a'; };
  b.onUpdate = [&] { order += 'b'; };
  model.AddView(&b);
  model.AddView(&a);
  model.AddView(&b);
  model.UpdateAllViews();
  EXPECT_EQ(order, "bab");

  model.RemoveView(&b);  // only the first registration goes
  order.clear();
  model.UpdateAllViews();
  EXPECT_EQ(order, "ab");

  CountingView unknown;
  model.RemoveView(&unknown);
  order.clear();
  model.UpdateAllViews();
  EXPECT_EQ(order, "ab");
}

TEST(ModelBase, CopyStartsWithoutViewsAndAssignmentTakesThemOver) {
  Model model;
  CountingView view;
  model.AddView(&view);

  Model copy(model);
  copy.UpdateAllViews();
  EXPECT_EQ(view.updates, 0);

  Model assigned;
  // The cast selects the assignment of the base class, the one that takes over the views.
  static_cast<CvxModelBase&>(assigned) = model;
  assigned.UpdateAllViews();
  EXPECT_EQ(view.updates, 1);
}

TEST(ModelBase, ViewMayUnregisterDuringUpdate) {
  Model model;
  CountingView first, second;
  first.onUpdate = [&] {
    // Removes itself and a view still waiting for its turn; the update in progress must not call
    // that one any more.
    model.RemoveView(&first);
    model.RemoveView(&second);
  };
  model.AddView(&first);
  model.AddView(&second);
  // A null entry must be passed over by the update.
  model.AddView(nullptr);
  model.UpdateAllViews();
  EXPECT_EQ(first.updates, 1);
  model.UpdateAllViews();
  EXPECT_EQ(first.updates, 1);
  EXPECT_EQ(second.updates, 0);
}

TEST(ModelBase, ViewThatUnregistersItselfDoesNotCostTheNextOneItsUpdate) {
  Model model;
  CountingView leaving, staying, last;
  // If the list simply closed the gap while the update counted on by index, staying would be
  // skipped.
  leaving.onUpdate = [&] { model.RemoveView(&leaving); };
  model.AddView(&leaving);
  model.AddView(&staying);
  model.AddView(&last);
  model.UpdateAllViews();
  EXPECT_EQ(leaving.updates, 1);
  EXPECT_EQ(staying.updates, 1);
  EXPECT_EQ(last.updates, 1);
  model.UpdateAllViews();
  EXPECT_EQ(leaving.updates, 1);
  EXPECT_EQ(staying.updates, 2);
  EXPECT_EQ(last.updates, 2);
}

}  // namespace
