#include "tools/vxhost/gui/HostDialogs.h"

#include <QApplication>
#include <QGridLayout>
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

// A box of a short text is as narrow as the text, and a window manager then cuts its title
// ("vx...st"): a box is never narrower than this many characters.
constexpr int kMinimumBoxCharacters = 36;

void KeepTitleWhole(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  const int width = box.fontMetrics().averageCharWidth() * kMinimumBoxCharacters;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                grid->columnCount());
}

}  // namespace

QWidget* DialogParent(QWidget* window) {
  QWidget* modal = QApplication::activeModalWidget();
  return modal != nullptr ? modal : window;
}

void ShowMessageBox(QWidget* parent, int32_t severity, const QString& text) {
  QMessageBox box(IconOf(severity), "vxhost", text, QMessageBox::Ok, parent);
  box.setObjectName("message");
  KeepTitleWhole(box);
  ModalRuns::Current().Run(box);
}

int32_t AskYesNo(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Question, "vxhost", text, QMessageBox::Yes | QMessageBox::No, parent);
  box.setObjectName("question");
  KeepTitleWhole(box);
  box.setDefaultButton(QMessageBox::No);
  ModalRuns::Current().Run(box);
  return box.clickedButton() == box.button(QMessageBox::Yes) ? 1 : 2;
}

}  // namespace vxhost
