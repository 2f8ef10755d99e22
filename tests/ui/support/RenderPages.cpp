// Renders every page of the settings window to PNG files, as the add-in shows them on the
// emulated host with the simulated probe: vx_render_pages OUTPUT_FOLDER.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QSize>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Format.h"
#include "sim/host/EmulatedHost.h"
#include "sim/probe/SimProbe.h"
#include "tests/ui/support/WidgetDriver.h"

namespace {

constexpr int32_t kModules[] = {11, 12, 13, 14};

struct Shot {
  const char* file;
  const char* page;
  const char* cable;  // chosen in the cable list first; null keeps the sensed cable
  QSize size = {};    // the sheet resized to it first; empty keeps the default size
};

constexpr Shot kShots[] = {
    {"1-setup.png", "Setup", nullptr},
    {"1a-setup-half-midbus.png", "Setup", "V7133A Half Midbus Compression Cable"},
    {"1b-setup-x4-interposer.png", "Setup", "V7137A x4 Slot Interposer"},
    {"1c-setup-x16-interposer.png", "Setup", "V7135A x16 Slot Interposer PER (HSI)"},
    {"1d-setup-resized.png", "Setup", nullptr, QSize(860, 640)},
    {"2-mux.png", "MUX", nullptr},
    {"3-events.png", "Events", nullptr},
    {"4-update-fpga.png", "Update FPGA", nullptr},
    {"5-debug.png", "Debug", nullptr},
    {"6-stimulus.png", "Stimulus", nullptr},
};

bool Save(QDialog& sheet, const QString& path) {
  QApplication::processEvents();
  return sheet.grab().save(path, "PNG");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vx_render_pages OUTPUT_FOLDER\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("VX_TIME_SCALE", "0", 1);
  QApplication application(argc, argv);
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.exists() && !QDir().mkpath(folder.path())) {
    std::fprintf(stderr, "vx_render_pages: cannot make %s\n", argv[1]);
    return 1;
  }

  sim::ProbeConfig config;
  config.moduleGroups = {{11, 0}, {12, 1}, {13, 2}, {14, 3}};
  config.clock = [] { return uint64_t{0}; };
  config.fpgaLoadMs = 0;
  config.eepromWriteMs = 0;
  config.flashRecordMs = 0;
  sim::SimProbe probe(config);
  sim::EmulatedHost host;
  for (int32_t module : kModules)
    host.AddModule(module, FormatText(u"Module %d", module), sim::MakePods(4, module * 100 + 1));
  host.PlugDevice(&probe);
  std::string error;
  auto library = sim::AddInLibrary::Load(VX_ADDIN_PATH, error);
  if (!library) {
    std::fprintf(stderr, "vx_render_pages: %s\n", error.c_str());
    return 1;
  }
  auto instance = host.CreateInstance(*library, u"V7108", error);
  if (!instance || !instance->Initialize(kModules[0]).Ok()) {
    std::fprintf(stderr, "vx_render_pages: the add-in did not start: %s\n", error.c_str());
    return 1;
  }

  int failures = 0;
  for (const Shot& shot : kShots) {
    WhenModalRuns([&](QDialog& sheet) {
      const bool chosen =
          shot.cable == nullptr || ChooseEntry(sheet.findChild<QComboBox*>("cable list"), shot.cable);
      if (!shot.size.isEmpty()) sheet.resize(shot.size);
      const QString path = folder.filePath(shot.file);
      if (!chosen || !SelectPage(sheet, shot.page) || !Save(sheet, path)) {
        std::fprintf(stderr, "vx_render_pages: %s not rendered\n", shot.file);
        ++failures;
      } else {
        std::printf("%s\n", path.toLocal8Bit().constData());
      }
    });
    instance->ShowDialog(0);
  }
  instance.reset();
  return failures == 0 ? 0 : 1;
}
