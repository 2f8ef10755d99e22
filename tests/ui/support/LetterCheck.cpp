#include "tests/ui/support/LetterCheck.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QWidget>
#include <algorithm>

#include "platform/qt/Mnemonics.h"

namespace {

// The event buttons show the picked event's name, the lane controls a lane number: sixteen
// of them outnumber the letters, and none of them gets one.
bool WithoutLetter(const QWidget& control) {
  static const QRegularExpression kNames("^(Select Packet \\d|invert \\d+|Lane \\d+)$");
  return kNames.match(control.objectName()).hasMatch();
}

QGroupBox* RadioSetBox(QAbstractButton& radio) {
  auto* box = qobject_cast<QGroupBox*>(radio.parentWidget());
  return box != nullptr && !box->title().isEmpty() ? box : nullptr;
}

}  // namespace

void WindowLetters::Claim(const QString& text) {
  const QChar letter = MnemonicOf(text);
  EXPECT_FALSE(letter.isNull()) << where_ << ": " << text.toStdString() << " has no letter";
  if (letter.isNull()) return;
  EXPECT_FALSE(letters_.contains(letter)) << where_ << ": " << text.toStdString() << " repeats a letter";
  EXPECT_TRUE(WithoutMnemonic(text).contains(letter, Qt::CaseInsensitive)) << text.toStdString();
  letters_.insert(letter);
}

void WindowLetters::ClaimControls(QWidget& part, const QStringList& boxesWithLetters) {
  for (QAbstractButton* button : part.findChildren<QAbstractButton*>()) {
    if (button->text().isEmpty() || !button->isVisibleTo(&part) || WithoutLetter(*button)) continue;
    // A set of radio buttons in a titled box is reached through the box's letter.
    if (qobject_cast<QRadioButton*>(button) != nullptr && RadioSetBox(*button) != nullptr) {
      EXPECT_TRUE(MnemonicOf(button->text()).isNull()) << where_ << ": " << button->text().toStdString();
      continue;
    }
    Claim(button->text());
  }
  for (QLabel* label : part.findChildren<QLabel*>()) {
    const QWidget* buddy = label->buddy();
    if (buddy != nullptr && (buddy->focusPolicy() & Qt::TabFocus) && label->isVisibleTo(&part) &&
        !WithoutLetter(*buddy))
      Claim(label->text());
  }
  for (QGroupBox* box : part.findChildren<QGroupBox*>()) {
    if (!box->isVisibleTo(&part)) continue;
    const bool holdsRadios = std::ranges::any_of(
        box->findChildren<QRadioButton*>(),
        [box](QRadioButton* radio) { return RadioSetBox(*radio) == box && radio->isVisibleTo(box); });
    if (holdsRadios || boxesWithLetters.contains(box->objectName()) || !MnemonicOf(box->title()).isNull())
      Claim(box->title());
  }
}
