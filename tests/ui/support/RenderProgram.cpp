#include "tests/ui/support/RenderProgram.h"

#include <unistd.h>

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

DesktopScreen::DesktopScreen(QSize pixels)
    : file_(std::filesystem::temp_directory_path() /
            ("vx-render-screen-" + std::to_string(::getpid()) + ".json")) {
  std::ofstream(file_) << R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": )" << pixels.width()
                       << R"(, "height": )" << pixels.height()
                       << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
  setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + file_.string()).c_str(), 1);
}

DesktopScreen::~DesktopScreen() {
  std::error_code ignored;
  std::filesystem::remove(file_, ignored);
}

int RenderMain(int argc, char** argv, const char* program,
               const std::function<bool(const QDir& folder)>& render) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", program);
    return 2;
  }
  const DesktopScreen screen;
  setenv("VX_TIME_SCALE", "0", 1);
  QApplication application(argc, argv);
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.exists() && !QDir().mkpath(folder.path())) {
    std::fprintf(stderr, "%s: cannot make %s\n", program, argv[1]);
    return 1;
  }
  if (render(folder)) return 0;
  std::fprintf(stderr, "%s: not every picture was rendered\n", program);
  return 1;
}

bool SaveDialog(QDialog& dialog, const QString& path) {
  QApplication::processEvents();
  // An open drop-down list is a window of its own: drawn where it shows over the dialog.
  QPixmap picture = dialog.grab();
  if (QWidget* popup = QApplication::activePopupWidget()) {
    QPainter painter(&picture);
    painter.drawPixmap(dialog.mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
    painter.end();
    popup->hide();
  }
  const bool saved = picture.save(path, "PNG");
  if (saved) std::printf("%s\n", path.toLocal8Bit().constData());
  return saved;
}
