// Renders every page of the settings window to PNG files, as the add-in shows them on the
// emulated host with the simulated probe: vx_render_pages OUTPUT_FOLDER.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSize>
#include <cstdio>
#include <string>

#include "sim/host/EmulatedHost.h"
#include "tests/support/SimulatedSystem.h"
#include "tests/support/TestRegistry.h"
#include "tests/ui/support/RenderProgram.h"
#include "tests/ui/support/WidgetDriver.h"

namespace {

// The layout a shot shows, set up on the Setup page first.
struct Layout {
  const char* cable;     // chosen in the cable list; null keeps the sensed cable
  const char* laneMode;  // chosen in the lane mode list; null keeps the lane mode
  int groupRow;          // the physical group row clicked; -1 clicks none
};

// What a person did on the page before the picture: a search for update files; a peek and a
// poke with the trace on.
void SearchUpdateFiles(QDialog& sheet) {
  if (auto* search = sheet.findChild<QPushButton*>("Search for FPGA files")) search->click();
}
void PeekAndPoke(QDialog& sheet) {
  auto* log = sheet.findChild<QCheckBox*>("Log Enable");
  auto* address = sheet.findChild<QLineEdit*>("Addr:");
  auto* data = sheet.findChild<QLineEdit*>("Data:");
  if (log == nullptr || address == nullptr || data == nullptr) return;
  log->click();
  address->setText("41");
  data->setText("1234");
  if (auto* length = sheet.findChild<QRadioButton*>("16 bits")) length->click();
  if (auto* poke = sheet.findChild<QPushButton*>("Poke")) poke->click();
  if (auto* peek = sheet.findChild<QPushButton*>("Peek")) peek->click();
}

// The MUX page after one lane of the first group went back to "n/c".
void UnassignLane(QDialog& sheet) { PickEntry(sheet.findChild<QComboBox*>("Lane 1"), "n/c"); }
// The Update FPGA page's version list, searched and opened.
void OpenVersionList(QDialog& sheet) {
  SearchUpdateFiles(sheet);
  if (auto* versions = sheet.findChild<QComboBox*>("Select FPGA Version:")) versions->showPopup();
}

struct Shot {
  const char* file;
  const char* page;
  Layout layout;
  bool assignLanes = false;             // every group in use gets the first "Set All Lanes:" order
  bool pickEvents = false;              // the first group picks a packet for recognizer 0 and triggers on it
  QSize size = {};                      // the sheet resized to it first; empty keeps the default size
  void (*prepare)(QDialog&) = nullptr;  // what a person did on the page before the picture
};

constexpr Layout kAsSensed = {nullptr, nullptr, -1};
constexpr Layout kOneLaneFourGroups = {nullptr, "1x", 3};
constexpr Layout kFourLanesTwoGroups = {nullptr, "4x", 1};
constexpr Layout kFourLaneInterposer = {"V7137A x4 Slot Interposer", "4x", -1};
constexpr Layout kSixteenLanes = {nullptr, nullptr, -1};  // the lane mode comes from properties

constexpr Shot kShots[] = {
    {"1-setup.png", "Setup", kAsSensed},
    {"1a-setup-half-midbus.png", "Setup", {"V7133A Half Midbus Compression Cable", nullptr, -1}},
    {"1b-setup-x4-interposer.png", "Setup", {"V7137A x4 Slot Interposer", nullptr, -1}},
    {"1c-setup-x16-interposer.png", "Setup", {"V7135A x16 Slot Interposer PER (HSI)", nullptr, -1}},
    {"1d-setup-resized.png", "Setup", kAsSensed, false, false, QSize(860, 640)},
    {"2a-mux-1x-four-groups.png", "MUX", kOneLaneFourGroups, true},
    {"2b-mux-4x.png", "MUX", kFourLanesTwoGroups, true},
    {"2c-mux-4x-interposer.png", "MUX", kFourLaneInterposer, true},
    {"2e-mux-4x-resized.png", "MUX", kFourLanesTwoGroups, true, false, QSize(980, 680)},
    {"2f-mux-incomplete.png", "MUX", kFourLanesTwoGroups, true, false, {}, UnassignLane},
    {"3a-events-1x-four-groups.png", "Events", kOneLaneFourGroups},
    {"3b-events-4x.png", "Events", kFourLanesTwoGroups, false, true},
    {"3c-events-4x-interposer.png", "Events", kFourLaneInterposer},
    {"4-update-fpga.png", "Update FPGA", kAsSensed, false, false, {}, SearchUpdateFiles},
    {"5-debug.png", "Debug", kAsSensed, false, false, {}, PeekAndPoke},
    {"6-stimulus.png", "Stimulus", kAsSensed},
    {"6a-stimulus-four-groups.png", "Stimulus", kOneLaneFourGroups},
};
// On an install with twelve versions for the probe.
constexpr Shot kTwelveVersionShots[] = {
    {"4a-update-versions-open.png", "Update FPGA", kAsSensed, false, false, {}, OpenVersionList},
};
// After the Properties document set 16x, which the probe's own lane mode list does not offer.
constexpr Shot kSixteenLaneShots[] = {
    {"2d-mux-16x.png", "MUX", kSixteenLanes, true},
    {"3d-events-16x.png", "Events", kSixteenLanes},
};

bool SetUpLayout(QDialog& sheet, const Layout& layout) {
  if (!SelectPage(sheet, "Setup")) return false;
  if (layout.cable != nullptr && !PickEntry(sheet.findChild<QComboBox*>("cable list"), layout.cable))
    return false;
  if (layout.laneMode != nullptr && !PickEntry(sheet.findChild<QComboBox*>("Lane Mode:"), layout.laneMode))
    return false;
  if (layout.groupRow >= 0) {
    auto* row = sheet.findChild<QRadioButton*>(QString("group radio %1").arg(layout.groupRow));
    if (row == nullptr) return false;
    Click(row);
  }
  return true;
}

// Every analyzer of the page, last to first, so that the page ends on the first.
bool AssignLanes(QWidget& page) {
  auto* analyzers = page.findChild<QComboBox*>("Select Analyzer:");
  auto* patterns = page.findChild<QComboBox*>("Set All Lanes:");
  if (analyzers == nullptr || patterns == nullptr) return false;
  for (int entry = analyzers->count() - 1; entry >= 0; --entry) {
    if (!PickEntry(analyzers, analyzers->itemText(entry))) return false;
    if (patterns->count() > 0 && !PickEntry(patterns, patterns->itemText(0))) return false;
  }
  return true;
}

bool PickEvents(QWidget& page, sim::EmulatedHost& host) {
  sim::EventSelection selection;
  selection.eventText = u"<Event Name='TS1 Ordered Set'/>";
  selection.patternText = u"<PatternData Value='BC4A' Mask='FFFF'/>";
  host.ScriptEventSelection(selection);
  auto* pick = page.findChild<QPushButton*>("Select Packet 0");
  auto* trigger = page.findChild<QCheckBox*>("Trigger on 0");
  if (pick == nullptr || trigger == nullptr) return false;
  Click(pick);
  Click(trigger);
  return true;
}

bool Prepare(QDialog& sheet, const Shot& shot, sim::EmulatedHost& host) {
  if (!SetUpLayout(sheet, shot.layout)) return false;
  if (!shot.size.isEmpty()) sheet.resize(shot.size);
  if (!SelectPage(sheet, shot.page)) return false;
  QWidget* page = sheet.findChild<QWidget*>(shot.page);
  if (page == nullptr) return false;
  if (shot.assignLanes && !AssignLanes(*page)) return false;
  if (shot.pickEvents && !PickEvents(*page, host)) return false;
  if (shot.prepare != nullptr) shot.prepare(sheet);
  return true;
}

// The add-in's own Properties document with the lane mode set to 16x.
bool SetSixteenLanes(sim::AddInInstance& instance) {
  const auto properties = instance.Query(u"GetProperties");
  if (!properties.Ok()) return false;
  VxString text = properties.answer;
  const size_t at = text.find(u"<LaneMode Mode='");
  if (at == VxString::npos) return false;
  const size_t value = at + VxStringView(u"<LaneMode Mode='").size();
  text.replace(value, text.find(u'\'', value) - value, u"5");
  return instance.SetProperties(text).Ok();
}

// An add-ins tree whose FPGA folder describes twelve versions for the simulated probe.
bool WriteTwelveVersions(const QDir& addIns) {
  const QString fpga = addIns.filePath("Corvane/V7108/FPGA");
  if (!QDir().mkpath(fpga)) return false;
  for (int minor = 6; minor < 18; ++minor) {
    const QString name = QStringLiteral("V7108_R1_01%1").arg(minor, 2, 10, QChar('0'));
    QFile description(fpga + "/" + name + ".ver");
    QFile release(fpga + "/" + name + ".txt");
    if (!description.open(QIODevice::WriteOnly) || !release.open(QIODevice::WriteOnly)) return false;
    description.write(QStringLiteral("V7108 1.%1\r\nProbeType 2\r\nBoardRev 1\r\n%2.txt\r\n%2.hex\r\n")
                          .arg(minor, 2, 10, QChar('0'))
                          .arg(name)
                          .toLatin1());
    release.write(
        QStringLiteral("Release 1.%1 of the V7108 FPGA bits.\r\n").arg(minor, 2, 10, QChar('0')).toLatin1());
  }
  return true;
}

// The pages as the add-in shows them on the simulated install: the build tree's add-ins
// folder with the shipped update files.
bool RenderAll(const QDir& folder) {
  const TestRegistry registry(
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Corvane Technologies\\Logic Analyzer\\1.0\\Locations]\r\n"
      "\"AddIns\"=\"" VX_SHIPPED_ADDINS "\"\r\n");
  sim_system::SimulatedSystem system;
  std::string error;
  if (!system.CreateInstance(error) || !system.instance->Initialize(sim_system::kModuleW).Ok()) {
    std::fprintf(stderr, "vx_render_pages: the add-in did not start: %s\n", error.c_str());
    return false;
  }

  int failures = 0;
  auto render = [&](const Shot& shot) {
    WhenModalRuns([&](QDialog& sheet) {
      const QString path = folder.filePath(shot.file);
      if (!Prepare(sheet, shot, system.host) || !SaveDialog(sheet, path)) {
        std::fprintf(stderr, "vx_render_pages: %s not rendered\n", shot.file);
        ++failures;
      }
    });
    system.instance->ShowDialog(0);
  };
  for (const Shot& shot : kShots) render(shot);
  const QDir twelve(QDir::temp().filePath(QStringLiteral("vx-render-addins-%1").arg(getpid())));
  if (!WriteTwelveVersions(twelve)) {
    std::fprintf(stderr, "vx_render_pages: no install with twelve versions\n");
    ++failures;
  } else {
    const TestRegistry twelveVersions(
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Corvane Technologies\\Logic Analyzer\\1.0\\Locations]\r\n"
        "\"AddIns\"=\"" +
        twelve.path().toStdString() + "\"\r\n");
    for (const Shot& shot : kTwelveVersionShots) render(shot);
  }
  QDir(twelve).removeRecursively();
  if (!SetSixteenLanes(*system.instance)) {
    std::fprintf(stderr, "vx_render_pages: the add-in refused 16x lanes\n");
    ++failures;
  } else {
    for (const Shot& shot : kSixteenLaneShots) render(shot);
  }
  system.instance.reset();
  return failures == 0;
}

}  // namespace

int main(int argc, char** argv) {
  return RenderMain(argc, argv, "vx_render_pages", [](const QDir& folder) { return RenderAll(folder); });
}
