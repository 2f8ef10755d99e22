#pragma once
// What the drawn probe pictures share: their colours, an empty picture to draw on and the
// pixel-sized fonts that keep the pictures the same at every screen resolution.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace picture_style {

inline const QColor kOutline(96, 96, 96);
inline const QColor kConnectorFill(214, 214, 214);
inline const QColor kGroupFill(236, 236, 236);
inline const QColor kHighlightFill(120, 200, 120);  // the selected group
inline constexpr char16_t kGroupLetters[] = u"WXYZ";

inline QPixmap BlankPicture(QSize size) {
  QPixmap picture(size);
  picture.fill(Qt::transparent);
  return picture;
}

inline void SetPixelFont(QPainter& painter, int pixels, bool bold) {
  QFont font = painter.font();
  font.setPixelSize(pixels);
  font.setBold(bold);
  painter.setFont(font);
}

}  // namespace picture_style
