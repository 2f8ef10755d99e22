#include "platform/qt/WaitCursor.h"

#include <QApplication>
#include <QCursor>

// Without an application object there is no cursor to change.
WaitCursor::WaitCursor() : set_(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
  if (set_) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor() {
  if (set_) QApplication::restoreOverrideCursor();
}
