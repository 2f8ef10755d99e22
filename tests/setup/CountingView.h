/*
 * Test view that counts its updates, then runs an optional callback.
 */
#pragma once
#include <functional>

#include "setup/CvxModelBase.h"

struct CountingView : CvxViewBase {
  int updates = 0;
  std::function<void()> onUpdate;
  void UpdateView() override {
    ++updates;
    if (onUpdate) onUpdate();
  }
};
