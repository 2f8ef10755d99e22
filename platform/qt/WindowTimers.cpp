#include "platform/qt/WindowTimers.h"

#include <QTimer>

WindowTimers::WindowTimers(QObject* window, std::function<void(int)> onTimer)
    : window_(window), onTimer_(std::move(onTimer)) {}

void WindowTimers::Set(int id, int periodMs) {
  QTimer*& timer = timers_[id];
  if (timer == nullptr) {
    timer = new QTimer(window_);
    timer->setObjectName(QStringLiteral("timer %1").arg(id));
    QObject::connect(timer, &QTimer::timeout, window_, [this, id] { onTimer_(id); });
  }
  timer->start(periodMs);
}

void WindowTimers::Kill(int id) {
  const auto found = timers_.find(id);
  if (found != timers_.end()) found->second->stop();
}

bool WindowTimers::Running(int id) const {
  const auto found = timers_.find(id);
  return found != timers_.end() && found->second->isActive();
}

void WindowTimers::Fire(int id) { onTimer_(id); }
