#pragma once
// The hourglass while the add-in talks to the probe: set for the object's lifetime and
// restored on every way out of the scope, also when the work fails.

class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  bool set_;
};
