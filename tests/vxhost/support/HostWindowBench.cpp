/*
 * Runs the host window in a test, with scripted steps in place of the user. The constructor only
 * fills the options and makes the session; Open then opens that session, builds and shows the
 * window and starts it, and has to succeed before Action is used. Dialogs arrive at Run, which
 * takes a box named "message" as read and hands other dialogs to the queued steps, oldest first.
 */
#include "tests/vxhost/support/HostWindowBench.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>

int ScriptedDialogs::Run(QDialog& dialog) {
  dialog.show();
  QApplication::processEvents();
  if (onShow_) onShow_(dialog);
  auto* box = qobject_cast<QMessageBox*>(&dialog);
  if (box != nullptr && box->objectName() == "message") {
    boxes.push_back({box->icon(), box->text(), box->parentWidget()});
    box->hide();
    return QMessageBox::Ok;
  }
  if (steps_.empty()) {
    ++unexpected;
    ADD_FAILURE() << "no steps for the dialog " << dialog.objectName().toStdString() << ": "
                  << dialog.windowTitle().toStdString();
    dialog.reject();
    return QDialog::Rejected;
  }
  // Taken off the queue before it runs, so that steps which bring up another dialog find the
  // following entry at the front, not themselves.
  const std::function<int(QDialog&)> steps = std::move(steps_.front());
  steps_.pop_front();
  const int result = steps(dialog);
  dialog.hide();
  return result;
}

std::function<int(QDialog&)> Press(QMessageBox::StandardButton button) {
  return [button](QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    EXPECT_NE(box, nullptr) << "a question box";
    if (box == nullptr) return int(QDialog::Rejected);
    EXPECT_EQ(box->objectName(), "question");
    box->button(button)->click();
    return dialog.result();
  };
}

HostWindowBench::HostWindowBench(int modules, bool askQuestions) : askQuestions(askQuestions) {
  options.mode = vxhost::Mode::Gui;
  options.modules = modules;
  options.addIns = VX_SHIPPED_ADDINS;
  options.library = VX_ADDIN_PATH;
  session = std::make_unique<vxhost::BenchSession>(options, console);
}

HostWindowBench::~HostWindowBench() {
  // The add-in ends while the window still answers its calls, as vxhost gui ends.
  session->EndInstance();
  window.reset();
}

bool HostWindowBench::Open(std::string& error) {
  if (!session->Open(error)) return false;
  window = std::make_unique<vxhost::HostWindow>(*session, askQuestions);
  window->show();
  QApplication::processEvents();
  if (!window->Start()) {
    error = "the add-in did not start";
    return false;
  }
  window->Refresh();
  return true;
}

// Drops each ampersand that no other follows, so "A && B" is found as "A & B". The first match in
// the menu bar's tree wins.
QAction* HostWindowBench::Action(const QString& text) const {
  // Menus show their letters: "&Save Configuration..." is found as "Save Configuration...".
  for (QAction* action : window->menuBar()->findChildren<QAction*>())
    if (QString(action->text()).remove(QRegularExpression("&(?!&)")) == text) return action;
  return nullptr;
}
