// Renders the two link test dialogs to PNG files: vx_render_link_tests OUTPUT_FOLDER. The
// BIST dialog as the add-in opens it on the emulated host with the simulated probe, a second
// into a self test with errors on two lanes; the SERT dialog, which this probe never offers,
// in this process over a model with symbol counts.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "linktest/CvxTamberSertDialog.h"
#include "tests/linktest/support/LinkTestBench.h"
#include "tests/support/SimulatedSystem.h"
#include "tests/ui/support/WidgetDriver.h"

namespace {

uint64_t probeNow = 0;

bool Save(QDialog& dialog, const QString& path) {
  QApplication::processEvents();
  const bool saved = dialog.grab().save(path, "PNG");
  if (saved) std::printf("%s\n", path.toLocal8Bit().constData());
  return saved;
}

bool RenderBist(const QString& path) {
  sim_system::SimulatedSystem system(sim_system::NoDelayConfig([] { return probeNow; }));
  std::string error;
  if (!system.CreateInstance(error) || !system.instance->Initialize(sim_system::kModuleW).Ok()) {
    std::fprintf(stderr, "vx_render_link_tests: the add-in did not start: %s\n", error.c_str());
    return false;
  }
  bool saved = false;
  WhenModalRuns([&](QDialog& dialog) {
    Click(dialog.findChild<QPushButton*>("start stop"));
    probeNow += 1000;
    system.probe.faults().bistErrors[1][5] = 7;   // BIST errors on lane F
    system.probe.faults().bistErrors[2][12] = 2;  // 8B/10B errors on lane M
    if (auto* update = dialog.findChild<QPushButton*>("Update")) update->click();
    saved = Save(dialog, path);
  });
  system.instance->OpenWindow(system.instance->WindowHandle(u"Built-in Self Test"));
  return saved;
}

bool RenderSert(const QString& path) {
  LinkTestBench bench;
  bench.model->sert = true;
  for (int channel = 0; channel < 16; ++channel) bench.model->symbols[channel] = 2500000000ull + channel;
  bench.model->symbolErrors[3] = 12;
  bench.model->symbolErrors[10] = 1;
  bool saved = false;
  bench.Run<CvxTamberSertDialog>([&](CvxTamberSertDialog& dialog) {
    Click(dialog.findChild<QRadioButton*>("Enabled"));
    Click(dialog.findChild<QPushButton*>("start stop"));
    saved = Save(dialog, path);
  });
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vx_render_link_tests OUTPUT_FOLDER\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("VX_TIME_SCALE", "0", 1);
  QApplication application(argc, argv);
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.exists() && !QDir().mkpath(folder.path())) {
    std::fprintf(stderr, "vx_render_link_tests: cannot make %s\n", argv[1]);
    return 1;
  }
  const bool bist = RenderBist(folder.filePath("7-bist.png"));
  const bool sert = RenderSert(folder.filePath("8-sert.png"));
  if (!bist || !sert) std::fprintf(stderr, "vx_render_link_tests: not every dialog was rendered\n");
  return bist && sert ? 0 : 1;
}
