// The Update FPGA and Debug pages as the add-in opens them, on the emulated host with the
// simulated probe: an FPGA update with the shipped update files, and a trace saved by the
// Debug page's log replayed as a command file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <fstream>

#include "platform/Format.h"
#include "tests/support/HostCallHook.h"
#include "tests/support/ProbeRig.h"
#include "tests/support/TestRegistry.h"
#include "tests/ui/support/WidgetDriver.h"

namespace {

using e2e_model::kModuleW;
using e2e_model::Rig;
namespace fs = std::filesystem;

sim::ProbeConfig UpdateConfig() {
  sim::ProbeConfig config = e2e_model::RigConfig();
  config.flashEraseMs = 0;
  return config;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The simulated install: the build tree's add-ins folder with the shipped update files.
class UpdateDebugPagesEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder);
    ASSERT_TRUE(rig.instance->Initialize(kModuleW).Ok());
    rig.host.Record().Clear();
  }
  void TearDown() override { fs::remove_all(folder); }
  void OpenOn(int32_t handle, std::function<void(QDialog&)> steps) {
    WhenModalRuns(std::move(steps));
    EXPECT_EQ(rig.instance->OpenWindow(handle), S_OK);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
  void Show(const QString& page, std::function<void(QDialog&)> steps) {
    WhenModalRuns([page, steps = std::move(steps)](QDialog& sheet) {
      ASSERT_TRUE(SelectPage(sheet, page));
      steps(sheet);
    });
    EXPECT_EQ(rig.instance->ShowDialog(0), S_OK);
  }

  TestRegistry registry{
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Corvane Technologies\\Logic Analyzer\\1.0\\Locations]\r\n"
      "\"AddIns\"=\"" VX_SHIPPED_ADDINS "\"\r\n"};
  fs::path folder = fs::temp_directory_path() / ("vx-pages-e2e-" + std::to_string(::getpid()));
  Rig rig{UpdateConfig()};
};

TEST_F(UpdateDebugPagesEndToEnd, TheUpdatePageUpdatesTheProbeWithTheNewestShippedVersion) {
  const int32_t handle = rig.instance->WindowHandle(u"Update FPGA");
  ASSERT_NE(handle, 0);
  rig.host.ScriptAnswers({1});
  OpenOn(handle, [&](QDialog& sheet) {
    EXPECT_TRUE(Shown(Child<QWidget>(sheet, "Update FPGA")));
    QLabel* version = Child<QLabel>(sheet, "current version");
    EXPECT_TRUE(version->text().startsWith("Current FPGA Version: 1.05    Probe ID: "))
        << version->text().toStdString();
    Click(Child<QPushButton>(sheet, "Search for FPGA files"));
    EXPECT_EQ(Entries(Child<QComboBox>(sheet, "Select FPGA Version:")),
              QStringList({"V7108 1.07", "V7108 1.06"}));
    EXPECT_FALSE(Child<QPlainTextEdit>(sheet, "release text")->toPlainText().isEmpty());
    Click(Child<QPushButton>(sheet, "Update FPGA"));
    EXPECT_TRUE(version->text().startsWith("Current FPGA Version: 1.07    Probe ID: "))
        << version->text().toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait cursor is gone";
  });
  EXPECT_EQ(rig.host.PendingAnswers(), 0u) << "the question was asked";
  bool began = false, updated = false, ended = false;
  for (const sim::ProgressStep& step : rig.host.Record().Of<sim::ProgressStep>()) {
    began |= step.method == sim::HostMethod::BeginProgress;
    updated |= step.method == sim::HostMethod::UpdateProgress;
    ended |= step.method == sim::HostMethod::EndProgress;
  }
  EXPECT_TRUE(began && updated && ended) << "the host showed the progress";
  bool succeeded = false;
  for (const sim::Message& message : rig.host.Record().Messages())
    succeeded |= message.severity == 3 &&
                 TextToUtf8(message.text).find("successfully downloaded") != std::string::npos;
  EXPECT_TRUE(succeeded);
  EXPECT_EQ(rig.probe.EepromWord(2), 0x0107) << "the version word the probe now stores";
}

// Every button of the sheet that reaches the probe, pressed while the update runs, starts
// nothing inside it: each says once that the probe is busy, the sheet stays open, and the one
// update ends as it would.
TEST_F(UpdateDebugPagesEndToEnd, PageButtonsPressedDuringTheUpdateAreRefused) {
  const int32_t handle = rig.instance->WindowHandle(u"Update FPGA");
  ASSERT_NE(handle, 0);
  rig.host.ScriptAnswers({1, 1});
  constexpr const char* kButtons[] = {"Update FPGA",
                                      "Search for FPGA files",
                                      "Group W...",
                                      "Find Probe",
                                      "Query Probe Cable",
                                      "Query Lane Inversion",
                                      "Peek",
                                      "Poke",
                                      "Execute Command File",
                                      "Apply",
                                      "OK"};
  size_t pressed = 0;
  OpenOn(handle, [&](QDialog& sheet) {
    Click(Child<QPushButton>(sheet, "Search for FPGA files"));
    HostCallHook clicks(HostCallHook::UpdateProgress(), [&] {
      for (const char* name : kButtons) {
        QPushButton* button = sheet.findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        button->click();
        ++pressed;
      }
      EXPECT_TRUE(sheet.isVisible()) << "OK did not close the sheet";
    });
    rig.host.SetListener(&clicks);
    Click(Child<QPushButton>(sheet, "Update FPGA"));
    rig.host.SetListener(nullptr);
  });
  EXPECT_EQ(pressed, std::size(kButtons));
  EXPECT_EQ(rig.host.PendingAnswers(), 1u) << "one question: the second update was not asked for";
  std::vector<std::string> messages;
  for (const sim::Message& message : rig.host.Record().Messages())
    messages.push_back(TextToUtf8(message.text));
  const std::string busy = "The probe is busy: wait until the running update or load has ended.";
  std::vector<std::string> expected(std::size(kButtons), busy);
  expected.push_back("New FPGA configuration bits\r\n  successfully downloaded.");
  EXPECT_EQ(messages, expected);
  EXPECT_EQ(rig.probe.Flash().erases, 1u);
  EXPECT_EQ(rig.probe.EepromWord(2), 0x0107);
}

TEST_F(UpdateDebugPagesEndToEnd, AnUpdateOfAnOfflineProbeSaysWhyItDoesNotStart) {
  rig.probe.Unplug();
  rig.instance->Query(u"ReadRefClkLos");  // the host notices the lost probe
  const size_t before = rig.host.Record().Messages().size();
  Show("Update FPGA", [&](QDialog& sheet) {
    Click(Child<QPushButton>(sheet, "Search for FPGA files"));
    Click(Child<QPushButton>(sheet, "Update FPGA"));
  });
  const std::vector<sim::Message> messages = rig.host.Record().Messages();
  ASSERT_EQ(messages.size(), before + 1);
  EXPECT_EQ(messages.back().severity, 2);
  EXPECT_EQ(TextToUtf8(messages.back().text),
            "The probe is offline, so its FPGA cannot be updated. Press Find Probe on the Setup page, then "
            "update again.");
  EXPECT_TRUE(rig.host.Record().Of<sim::Question>().empty()) << "nothing is asked that cannot be done";
  EXPECT_EQ(rig.probe.EepromWord(2), 0x0105);
}

TEST_F(UpdateDebugPagesEndToEnd, ATraceSavedByTheDebugPageReplaysAsACommandFile) {
  const fs::path logFile = folder / "trace.log";
  const fs::path commandFile = folder / "replay.cmd";
  QString trace;
  Show("Debug", [&](QDialog& sheet) {
    Click(Child<QCheckBox>(sheet, "Log Enable"));
    WhenFileDialogOpens(QString::fromStdString(logFile.string()));
    Click(Child<QPushButton>(sheet, "Browse..."));
    Click(Child<QRadioButton>(sheet, "16 bits"));
    Child<QLineEdit>(sheet, "Addr:")->setText("41");
    Child<QLineEdit>(sheet, "Data:")->setText("1234");
    Click(Child<QPushButton>(sheet, "Poke"));
    Child<QLineEdit>(sheet, "Data:")->clear();
    Click(Child<QPushButton>(sheet, "Peek"));
    EXPECT_EQ(Child<QLineEdit>(sheet, "Data:")->text(), "1234");
    trace = Child<QPlainTextEdit>(sheet, "trace")->toPlainText();
  });
  EXPECT_TRUE(trace.contains("Poke 41 1234")) << trace.toStdString();
  EXPECT_TRUE(trace.contains("@  = 1234")) << trace.toStdString();
  const std::string saved = ReadFile(logFile);
  ASSERT_NE(saved.find("Poke 41 1234"), std::string::npos) << saved;
  fs::copy_file(logFile, commandFile);

  const uint32_t writes = rig.probe.WriteCount(65);
  Show("Debug", [&](QDialog& sheet) {
    Child<QLineEdit>(sheet, "Addr:")->setText("41");
    Child<QLineEdit>(sheet, "Data:")->setText("0");
    Click(Child<QPushButton>(sheet, "Poke"));
    EXPECT_EQ(rig.probe.TriggerWord(), 0);
    WhenFileDialogOpens(QString::fromStdString(commandFile.string()));
    Click(Child<QPushButton>(sheet, "Execute Command File"));
    EXPECT_EQ(rig.probe.TriggerWord(), 0x1234) << "the poke replayed";
    const QString replayed = Child<QPlainTextEdit>(sheet, "trace")->toPlainText();
    EXPECT_EQ(replayed.count("Poke 41 1234"), 2) << replayed.toStdString();
    EXPECT_EQ(replayed.count("Peek 41"), 2) << replayed.toStdString();
  });
  EXPECT_EQ(rig.probe.WriteCount(65), writes + 2);
}

TEST_F(UpdateDebugPagesEndToEnd, TheOpenLogFileRunAsACommandFileEnds) {
  const fs::path logFile = folder / "trace.log";
  Show("Debug", [&](QDialog& sheet) {
    Click(Child<QCheckBox>(sheet, "Log Enable"));
    WhenFileDialogOpens(QString::fromStdString(logFile.string()));
    Click(Child<QPushButton>(sheet, "Browse..."));
    Child<QLineEdit>(sheet, "Addr:")->setText("41");
    Child<QLineEdit>(sheet, "Data:")->setText("55");
    Click(Child<QPushButton>(sheet, "Poke"));
    WhenFileDialogOpens(QString::fromStdString(logFile.string()));
    Click(Child<QPushButton>(sheet, "Execute Command File"));  // appends to the file it reads
    EXPECT_EQ(Child<QPlainTextEdit>(sheet, "trace")->toPlainText().count("Poke 41 55"), 2);
  });
}

}  // namespace
