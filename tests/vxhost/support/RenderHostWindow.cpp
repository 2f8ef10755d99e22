// Renders vxhost gui's host window and its service dialogs to PNG files, on the real add-in
// and the simulated probe: vxhost_render_window OUTPUT_FOLDER.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest/QTest>
#include <cstdio>
#include <cstdlib>

#include "tests/ui/support/RenderProgram.h"
#include "tests/ui/support/WidgetDriver.h"
#include "tests/vxhost/support/HostWindowBench.h"

namespace {

int failures = 0;

void Save(QWidget& widget, const QDir& folder, const char* file) {
  QApplication::processEvents();
  if (!widget.grab().save(folder.filePath(file), "PNG")) {
    std::fprintf(stderr, "vxhost_render_window: %s not rendered\n", file);
    ++failures;
  }
}

// The Update FPGA page's update: its question box pictured, then answered Yes.
void UpdateFpga(HostWindowBench& bench, const QDir& folder) {
  bench.dialogs.Next([&](QDialog& question) {
    Save(question, folder, "7d-host-question.png");
    return Press(QMessageBox::Yes)(question);
  });
  WhenModalRuns([](QDialog& sheet) {
    if (auto* search = sheet.findChild<QPushButton*>("Search for FPGA files")) search->click();
    if (auto* update = sheet.findChild<QPushButton*>("Update FPGA")) update->click();
    if (auto* ok = sheet.findChild<QPushButton*>("OK")) ok->click();
  });
  if (QAction* open = bench.Action("Update FPGA")) open->trigger();
}

// The progress dialog as it stood halfway through the update's write pass: that pass's
// Begin and middle Update calls shown again.
void ProgressHalfway(HostWindowBench& bench, const QDir& folder) {
  const sim::RecordEntry* begin = nullptr;
  std::vector<const sim::RecordEntry*> updates;
  for (const sim::RecordEntry& entry : bench.session->Host().Record().Entries()) {
    const auto* step = std::get_if<sim::ProgressStep>(&entry.event);
    if (step == nullptr) continue;
    const bool writing = step->text.find(u"writing") != VxString::npos;
    if (step->method == sim::HostMethod::BeginProgress && writing) begin = &entry;
    if (step->method == sim::HostMethod::UpdateProgress && writing) updates.push_back(&entry);
  }
  if (begin == nullptr || updates.empty()) {
    std::fprintf(stderr, "vxhost_render_window: the update showed no write pass\n");
    ++failures;
    return;
  }
  bench.window->Services().OnCall(*begin);
  bench.window->Services().OnCall(*updates[updates.size() / 2]);
  if (QProgressDialog* progress = bench.window->Services().Progress()) {
    Save(*progress, folder, "7b-host-progress.png");
    progress->hide();
  }
}

// A packet typed into the host's editor from the Events page, pictured before OK.
void PickPacket(HostWindowBench& bench, const QDir& folder) {
  bench.dialogs.Next([&](QDialog& editor) {
    QTest::keyClicks(editor.findChild<QLineEdit*>("packet name"), "TS1 Ordered Set");
    QTest::keyClicks(editor.findChild<QLineEdit*>("pattern"), "BC 4A 4A 4A");
    QTest::keyClicks(editor.findChild<QLineEdit*>("mask"), "FF FF");
    Save(editor, folder, "7c-packet-event-editor.png");
    editor.findChild<QPushButton*>("OK")->click();
    return editor.result();
  });
  WhenModalRuns([](QDialog& sheet) {
    if (auto* pick = sheet.findChild<QPushButton*>("Select Packet 0")) pick->click();
    if (auto* ok = sheet.findChild<QPushButton*>("OK")) ok->click();
  });
  if (QAction* open = bench.Action("Events")) open->trigger();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vxhost_render_window OUTPUT_FOLDER\n");
    return 2;
  }
  const DesktopScreen screen;
  QApplication application(argc, argv);
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.exists() && !QDir().mkpath(folder.path())) {
    std::fprintf(stderr, "vxhost_render_window: cannot make %s\n", argv[1]);
    return 1;
  }
  HostWindowBench bench;
  std::string error;
  if (!bench.Open(error)) {
    std::fprintf(stderr, "vxhost_render_window: %s\n", error.c_str());
    return 1;
  }
  UpdateFpga(bench, folder);
  ProgressHalfway(bench, folder);
  PickPacket(bench, folder);
  // The probe lost and found again, as the log then tells.
  for (const char* step : {"Unplug Probe", "Replug Probe", "Find Probe"})
    if (QAction* action = bench.Action(step)) action->trigger();
  Save(*bench.window, folder, "7a-host-window.png");
  return failures == 0 && bench.dialogs.unexpected == 0 ? 0 : 1;
}
