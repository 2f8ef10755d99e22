#include "linktest/LinkTestPictures.h"

#include <QPainter>

#include "platform/qt/DialogTemplates.h"

namespace {

struct PictureLook {
  int32_t id;
  const char* text;
  QRgb fill;
};

constexpr QRgb kGreen = 0xFF1E9E3A;
constexpr QRgb kRed = 0xFFC8261E;

constexpr PictureLook kPictures[] = {
    {picture_id::kStartSert, "Start SERT", kGreen},
    {picture_id::kStopSert, "Stop SERT", kRed},
    {picture_id::kStartBist, "Start BIST", kGreen},
    {picture_id::kStopBist, "Stop BIST", kRed},
};

}  // namespace

QSize LinkTestPictureSize() { return {96, 28}; }

QPixmap LinkTestPicture(int32_t pictureId) {
  const PictureLook* look = nullptr;
  for (const PictureLook& candidate : kPictures)
    if (candidate.id == pictureId) look = &candidate;
  QPixmap picture(LinkTestPictureSize());
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF body = QRectF(picture.rect()).adjusted(1, 1, -1, -1);
  painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
  painter.setBrush(look ? QColor::fromRgb(look->fill) : QColor(Qt::lightGray));
  painter.drawRoundedRect(body, 5, 5);
  if (look) {
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(body, Qt::AlignCenter, QString::fromLatin1(look->text));
  }
  return picture;
}
