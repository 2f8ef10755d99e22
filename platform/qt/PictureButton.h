#pragma once
// A push button that shows a picture instead of a text. The button owns the picture it
// shows; SetPicture replaces (and frees) the previous one.
#include <QPixmap>
#include <QPushButton>

class PictureButton : public QPushButton {
 public:
  // size: the size of the pictures it will show, so that layouts make room before the first.
  PictureButton(QSize size, QWidget* parent);
  void SetPicture(const QPixmap& picture);
  const QPixmap& Picture() const { return picture_; }

 private:
  QPixmap picture_;
};
