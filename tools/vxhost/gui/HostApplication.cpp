#include "tools/vxhost/gui/HostApplication.h"

#include <QApplication>
#include <QTimer>

#include "platform/Display.h"
#include "tools/vxhost/gui/HostWindow.h"

namespace vxhost {

std::shared_ptr<void> MakeHostApplication(std::string& error) {
  if (!platform::DisplayAvailable()) {
    error = "no display for the host window: DISPLAY and WAYLAND_DISPLAY are not set";
    return nullptr;
  }
  static int argc = 1;
  static char name[] = "vxhost";
  static char* argv[] = {name, nullptr};
  auto application = std::make_shared<QApplication>(argc, argv);
  QApplication::setApplicationName("vxhost");
  QApplication::setDesktopFileName("vxhost-gui");
  return application;
}

int RunHostWindow(HostSession& session, bool askQuestions) {
  HostWindow window(session, askQuestions);
  window.show();
  bool started = false;
  // Once the window shows, so that the add-in's first messages appear above it.
  QTimer::singleShot(0, &window, [&] {
    started = window.Start();
    window.Refresh();
  });
  QApplication::exec();
  // The add-in ends while the window still answers its last calls.
  session.EndInstance();
  return started ? 0 : 1;
}

}  // namespace vxhost
