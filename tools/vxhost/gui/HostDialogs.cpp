#include "tools/vxhost/gui/HostDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/qt/ModalRunService.h"

namespace vxhost {
namespace {

QMessageBox::Icon IconOf(int32_t severity) {
  switch (severity) {
    case 2:
      return QMessageBox::Warning;
    case 3:
      return QMessageBox::Information;
    default:
      return QMessageBox::Critical;
  }
}

}  // namespace

QWidget* DialogParent(QWidget* window) {
  QWidget* modal = QApplication::activeModalWidget();
  return modal != nullptr ? modal : window;
}

void ShowMessageBox(QWidget* parent, int32_t severity, const QString& text) {
  QMessageBox box(IconOf(severity), "vxhost", text, QMessageBox::Ok, parent);
  box.setObjectName("message");
  ModalRuns::Current().Run(box);
}

int32_t AskYesNo(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Question, "vxhost", text, QMessageBox::Yes | QMessageBox::No, parent);
  box.setObjectName("question");
  box.setDefaultButton(QMessageBox::No);
  ModalRuns::Current().Run(box);
  return box.clickedButton() == box.button(QMessageBox::Yes) ? 1 : 2;
}

}  // namespace vxhost
