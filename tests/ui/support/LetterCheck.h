#pragma once
// Checks the keyboard letters of a window: every labelled control has one, none twice.
#include <QSet>
#include <QString>
#include <QStringList>
#include <string>

class QWidget;

class WindowLetters {
 public:
  explicit WindowLetters(std::string where) : where_(std::move(where)) {}

  // A text that must carry a letter no other text of the window carries.
  void Claim(const QString& text);
  // Under part, every button with a text, every label whose buddy takes the focus, every
  // group box holding a set of radio buttons (they share its letter) and the group boxes named
  // in boxesWithLetters claim; other group boxes with a letter must not repeat one. The event
  // buttons (their texts are event names) and the lane controls are left out.
  void ClaimControls(QWidget& part, const QStringList& boxesWithLetters);

  int Claimed() const { return static_cast<int>(letters_.size()); }

 private:
  std::string where_;
  QSet<QChar> letters_;
};
