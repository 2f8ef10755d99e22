#include "ui/CvxTamberToolTip.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

CvxTamberToolTip::CvxTamberToolTip(QObject* owner) : QObject(owner) {}

void CvxTamberToolTip::AddTool(QWidget* tool, const QString& text) {
  AddTool(tool, [text](const QWidget*) { return text; });
}

void CvxTamberToolTip::AddTool(QWidget* tool, TextRequest request) {
  tools_[tool] = std::move(request);
  tool->installEventFilter(this);
  connect(tool, &QObject::destroyed, this, [this](QObject* gone) { tools_.erase(gone); });
}

QString CvxTamberToolTip::TextFor(const QWidget* tool) const {
  const auto found = tools_.find(tool);
  return found == tools_.end() ? QString() : found->second(tool);
}

bool CvxTamberToolTip::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ToolTip) return false;
  const auto found = tools_.find(watched);
  if (found == tools_.end()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), found->second(widget), widget);
  return true;
}
