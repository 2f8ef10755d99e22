/*
 * Keeps the full name apart from the button's text and cuts it anew whenever the name or the size
 * changes.
 */
#include "ui/ElidedButton.h"

#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

void ElidedButton::SetFullText(const QString& text) {
  full_ = text;
  ShowFitting();
}

QSize ElidedButton::sizeHint() const {
  QSize hint = QPushButton::sizeHint();
  // Without a minimum width set, the plain button's hint for the shown text stands.
  if (minimumWidth() > 0) hint.setWidth(minimumWidth());
  return hint;
}

void ElidedButton::resizeEvent(QResizeEvent* event) {
  QPushButton::resizeEvent(event);
  ShowFitting();
}

void ElidedButton::ShowFitting() {
  QStyleOptionButton option;
  initStyleOption(&option);
  const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  // The style's own margin inside the contents, so that the text never touches the frame.
  const int room = contents.width() - 2 * style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this);
  const QString shown = fontMetrics().elidedText(full_, Qt::ElideRight, std::max(room, 0));
  setText(shown);
  // An empty tip removes the old one once the whole name fits.
  setToolTip(shown == full_ ? QString() : full_);
}
