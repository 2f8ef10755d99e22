/*
 * Shows a pixmap as the button's icon, sized in device-independent pixels.
 */
#include "ui/PictureButton.h"

PictureButton::PictureButton(QWidget* parent) : QPushButton(parent) {}

void PictureButton::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  setIcon(QIcon(picture_));
  setIconSize(picture_.size() / picture_.devicePixelRatio());
}
