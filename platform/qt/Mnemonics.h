#pragma once
// Keyboard letters (Alt+letter) for the labelled controls of a window: each control gets one
// character of its own text, none twice in the window as the user sees it. The texts stay as
// they are apart from the '&' before the chosen character.
#include <QChar>
#include <QString>
#include <QStringList>

class QWidget;

// The character after a single '&' (upper case); a null QChar when the text has none.
QChar MnemonicOf(const QString& text);
// The text without its '&' mark ("&&" stays a literal '&').
QString WithoutMnemonic(const QString& text);

// Picks one character of each text, none in taken and none twice, trying each text's characters
// from its start; a text for which no character is left keeps none. Answers the marked texts.
QStringList WithMnemonics(const QStringList& texts, const QString& taken);

// Marks every labelled control under part (buttons with a text, labels with a buddy that takes
// the focus, group boxes holding a focusable control with no label of its own; the radio
// buttons of a titled box share the box's letter) again, apart
// from the letters in taken and the controls SkipMnemonic marked. Hidden controls get none;
// a window calls it again after it shows or renames controls.
void GiveMnemonics(QWidget& part, const QString& taken);

// A control whose text is data (an event name) or one of a numbered run too long for the keys
// (a lane per control): it keeps its text as it is.
void SkipMnemonic(QWidget& control);
bool SkipsMnemonic(const QWidget& control);
