// Renders the two link test dialogs to PNG files: vx_render_link_tests OUTPUT_FOLDER. The
// BIST dialog as the add-in opens it on the emulated host with the simulated probe, a second
// into a self test with errors on two lanes; the SERT dialog, which this probe never offers,
// in this process over a model with symbol counts.
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <string>

#include "linktest/CvxTamberSertDialog.h"
#include "tests/linktest/support/LinkTestBench.h"
#include "tests/support/SimulatedSystem.h"
#include "tests/ui/support/RenderProgram.h"
#include "tests/ui/support/WidgetDriver.h"

namespace {

uint64_t probeNow = 0;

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
    saved = SaveDialog(dialog, path);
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
    saved = SaveDialog(dialog, path);
  });
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  return RenderMain(argc, argv, "vx_render_link_tests", [](const QDir& folder) {
    const bool bist = RenderBist(folder.filePath("7-bist.png"));
    const bool sert = RenderSert(folder.filePath("8-sert.png"));
    return bist && sert;
  });
}
