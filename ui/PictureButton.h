#pragma once
// A push button that shows a picture instead of a text. The button owns the picture it
// shows; SetPicture replaces (and frees) the previous one.
#include <QPixmap>
#include <QPushButton>

class PictureButton : public QPushButton {
 public:
  explicit PictureButton(QWidget* parent = nullptr);
  void SetPicture(const QPixmap& picture);
  const QPixmap& Picture() const { return picture_; }

 private:
  QPixmap picture_;
};
