#pragma once
// What the screenshot programs share (vx_render_pages, vx_render_link_tests, the host
// window's): their main, their screen and the saving of a shown dialog.
#include <QDialog>
#include <QDir>
#include <QSize>
#include <QString>
#include <filesystem>
#include <functional>

// The offscreen platform with a desktop's screen (1920x1200) rather than its small default, so
// that windows, which keep within their screen, open at the size they ask for. Made before the
// application; the screen's description file goes with it.
class DesktopScreen {
 public:
  // A screen of that many pixels of its own (the window system's, before any scale factor).
  explicit DesktopScreen(QSize pixels = QSize(1920, 1200));
  ~DesktopScreen();
  DesktopScreen(const DesktopScreen&) = delete;
  DesktopScreen& operator=(const DesktopScreen&) = delete;

 private:
  std::filesystem::path file_;
};

// PROGRAM OUTPUT_FOLDER: on the offscreen platform with a desktop's screen, without waiting, with the folder
// made, runs render, which answers whether every picture was saved. Exit code 0 when it was, 1 when not, 2
// for a bad command line.
int RenderMain(int argc, char** argv, const char* program,
               const std::function<bool(const QDir& folder)>& render);

// Saves the dialog as it is shown now to a PNG file and names the file on standard output.
bool SaveDialog(QDialog& dialog, const QString& path);
