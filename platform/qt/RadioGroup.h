#pragma once
// A set of radio buttons standing for the values of one field. Check() shows a value (no
// button is checked when none stands for it); the handler runs when the user clicks a
// button and it is checked afterwards, never when the page sets the buttons itself.
#include <functional>

class QButtonGroup;
class QObject;
class QRadioButton;

class RadioGroup {
 public:
  explicit RadioGroup(QObject* owner);

  QRadioButton* Add(QRadioButton* button, int value);
  void OnChecked(std::function<void(int value)> handler);
  void Check(int value);
  QRadioButton* Button(int value) const;

 private:
  void KeepTabStopOnChecked();

  QButtonGroup* group_;  // owned by the owner object
};
