#include "tools/vxhost/gui/PageTabs.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <memory>

namespace vxhost {
namespace {

// The host's window application, made once and kept for the life of the program (the add-in
// then makes none of its own).
void EnsureApplication() {
  static int argc = 1;
  static char name[] = "vxhost";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QApplication> application;
  if (QCoreApplication::instance() == nullptr) application = std::make_unique<QApplication>(argc, argv);
}

}  // namespace

std::shared_ptr<bool> SelectTabWhenShown(const std::string& title) {
  EnsureApplication();
  auto found = std::make_shared<bool>(false);
  QTimer::singleShot(0, [title = QString::fromStdString(title), found] {
    QWidget* window = QApplication::activeModalWidget();
    auto* tabs = window != nullptr ? window->findChild<QTabWidget*>("pages") : nullptr;
    if (tabs == nullptr) return;
    for (int i = 0; i < tabs->count(); ++i) {
      // The tab's keyboard letter is marked with '&' in its text.
      if (QString(tabs->tabText(i)).remove(u'&') != title) continue;
      tabs->setCurrentIndex(i);
      *found = true;
    }
  });
  return found;
}

}  // namespace vxhost
