#pragma once
// A push button for a name of any length: it keeps the width the layout gives it and shows as
// much of the name as fits, cut at the end, with the whole name as its tool tip.
#include <QPushButton>
#include <QString>

class ElidedButton final : public QPushButton {
 public:
  using QPushButton::QPushButton;

  void SetFullText(const QString& text);
  const QString& FullText() const { return full_; }
  // As wide as its minimum width, whatever the name: a long name never widens the row.
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowFitting();

  QString full_;
};
