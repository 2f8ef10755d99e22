#include "platform/qt/PictureButton.h"

PictureButton::PictureButton(QSize size, QWidget* parent) : QPushButton(parent) { setIconSize(size); }

void PictureButton::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  setIcon(QIcon(picture_));
  setIconSize(picture_.size() / picture_.devicePixelRatio());
}
