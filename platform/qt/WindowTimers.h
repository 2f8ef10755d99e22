#pragma once
// Window timers by id, as the link test dialogs use them: Set starts (or restarts) the
// timer with that id, Kill stops it, and every tick calls the window's handler with the id.
// Fire runs one tick at once, so tests never wait for the period.
#include <QObject>
#include <functional>
#include <map>

class QTimer;

class WindowTimers {
 public:
  WindowTimers(QObject* window, std::function<void(int id)> onTimer);

  void Set(int id, int periodMs);
  void Kill(int id);
  bool Running(int id) const;
  void Fire(int id);

 private:
  QObject* window_;
  std::function<void(int)> onTimer_;
  std::map<int, QTimer*> timers_;  // children of the window
};
