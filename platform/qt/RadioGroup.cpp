#include "platform/qt/RadioGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>

RadioGroup::RadioGroup(QObject* owner) : group_(new QButtonGroup(owner)) {
  QObject::connect(group_, &QButtonGroup::buttonToggled, group_, [this] { KeepTabStopOnChecked(); });
}

// The group, not the parent widget, keeps the buttons exclusive, so that several groups
// can share one box and Check can clear them all.
QRadioButton* RadioGroup::Add(QRadioButton* button, int value) {
  button->setAutoExclusive(false);
  group_->addButton(button, value);
  return button;
}

void RadioGroup::OnChecked(std::function<void(int)> handler) {
  QObject::connect(group_, &QButtonGroup::idClicked, group_, [this, handler = std::move(handler)](int value) {
    if (group_->button(value)->isChecked()) handler(value);
  });
}

void RadioGroup::Check(int value) {
  group_->setExclusive(false);
  for (QAbstractButton* button : group_->buttons()) button->setChecked(group_->id(button) == value);
  group_->setExclusive(true);
  KeepTabStopOnChecked();
}

// Only the checked button is a tab stop; with none checked, every button is.
void RadioGroup::KeepTabStopOnChecked() {
  const QAbstractButton* checked = group_->checkedButton();
  for (QAbstractButton* button : group_->buttons()) {
    const Qt::FocusPolicy policy = button->focusPolicy();
    const bool stop = checked == nullptr || button == checked;
    button->setFocusPolicy(stop ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                : Qt::FocusPolicy(policy & ~Qt::TabFocus));
  }
}

QRadioButton* RadioGroup::Button(int value) const {
  return static_cast<QRadioButton*>(group_->button(value));
}
