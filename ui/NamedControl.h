#pragma once
// A control that carries its text as its object name, as every page's controls do (see
// ui/SheetPage.h): NewNamed<QGroupBox>("Log to File", this).
#include <QString>

class QWidget;

template <class Control>
Control* NewNamed(const QString& text, QWidget* parent) {
  auto* control = new Control(text, parent);
  control->setObjectName(text);
  return control;
}
