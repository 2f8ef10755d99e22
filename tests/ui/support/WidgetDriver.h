#pragma once
// Driving the add-in's windows as a person would, for the window tests and the screenshots.
//
//   WhenModalRuns([&](QDialog& sheet) {
//     Click(Child<QRadioButton>(sheet, "10B"));
//     Click(Child<QPushButton>(sheet, "OK"));
//   });
//   instance->ShowDialog(0);       // returns once the steps closed the sheet
//
// The steps run inside the dialog's modal run, after it has shown; a dialog the steps left
// open is closed with Cancel, so a failed step never leaves a test waiting. Widgets are
// found by object name (the controls carry their text, see ui/SheetPage.h).
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QComboBox;
class QDialog;
class QFileDialog;
class QTabWidget;

void WhenModalRuns(std::function<void(QDialog&)> steps);
// For a call that must open nothing: a dialog that opens all the same is closed with
// Cancel and *opened set. Call FinishWatch() after the call.
void WatchForModal(bool* opened);
void FinishWatch();

template <class Widget>
Widget* Child(QWidget& root, const QString& name) {
  Widget* found = root.findChild<Widget*>(name);
  EXPECT_NE(found, nullptr) << "no widget named " << name.toStdString();
  return found;
}

// Answers the next file dialog that opens, as a person would: chooses path and accepts, or
// cancels for an empty path. *title gets the dialog's title when given; look, when given,
// sees the dialog as it opened, before the answer.
void WhenFileDialogOpens(const QString& path, QString* title = nullptr,
                         std::function<void(QFileDialog&)> look = {});

// A mouse click where the button's text or indicator is.
void Click(QAbstractButton* button);
// Moves the list's selection with the keyboard until it shows text; false when no entry has it.
bool ChooseEntry(QComboBox* list, const QString& text);
// Opens the list and clicks the entry that shows text, as a person picks one with the mouse
// (no entry in between is visited); false when no entry has it or the click picked nothing.
bool PickEntry(QComboBox* list, const QString& text);
QStringList Entries(const QComboBox* list);
// The tool tip the widget shows when the pointer rests on it; empty when none shows.
QString ToolTipOf(QWidget* widget);
// Selects a page of the sheet by its tab text, as a click on the tab does.
bool SelectPage(QDialog& sheet, const QString& title);
QStringList PageTitles(QDialog& sheet);
// The visible state of a widget inside a shown window.
bool Shown(const QWidget* widget);
