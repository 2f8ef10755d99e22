#include "platform/qt/MessageBoxService.h"

#include <QMessageBox>

#include "platform/qt/QtText.h"

namespace {

class QtMessageBoxes final : public MessageBoxService {
 public:
  void Show(QWidget* parent, const VxString& title, const VxString& text, Icon icon) override {
    QMessageBox box(IconOf(icon), ToQString(title), ToQString(text), QMessageBox::Ok, parent);
    box.exec();
  }

 private:
  static QMessageBox::Icon IconOf(Icon icon) {
    switch (icon) {
      case Icon::Information:
        return QMessageBox::Information;
      case Icon::Exclamation:
        return QMessageBox::Warning;
      case Icon::Error:
        break;
    }
    return QMessageBox::Critical;
  }
};

}  // namespace

MessageBoxService& MessageBoxService::Default() {
  static QtMessageBoxes boxes;
  return boxes;
}
