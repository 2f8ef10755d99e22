// The Debug and Stimulus pages on a sheet built in the test's process: their file dialogs,
// the trace that follows the log, the radio rules, and the stimulus rows.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTreeView>
#include <QtTest/QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "model/ProbeBus.h"
#include "platform/qt/QtText.h"
#include "setup/SetupCodes.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/ui/support/SheetBench.h"
#include "tests/ui/support/WidgetDriver.h"

namespace {

constexpr int kDebugPage = 4;

struct PageFiles {
  VxString Write(const std::string& name, const std::string& text) const {
    std::ofstream(path / name, std::ios::binary) << text;
    return Utf8ToText((path / name).string());
  }
  TemporaryFolder folder{"vx-pages"};
  const std::filesystem::path& path = folder.path();
};

class DebugPage : public ::testing::Test {
 protected:
  void SetUp() override { bench.connection.systemValues[u"GetUserSpecificBasePath"] = u"/home/analyst/vx"; }
  ScriptedFileDialogs dialogs;
  ScopedService<FileDialogService> scoped{dialogs};
  PageFiles folder;
  SheetBench bench;
};

TEST_F(DebugPage, OnlyTheFirstDialogStartsInTheHostsBasePath) {
  dialogs.answers = {u"", u"", u""};
  bench.Run(
      [&](QDialog& sheet) {
        Click(Child<QPushButton>(sheet, "Browse..."));
        Click(Child<QPushButton>(sheet, "Execute Command File"));
        Click(Child<QPushButton>(sheet, "Browse..."));
      },
      kDebugPage);
  ASSERT_EQ(dialogs.requests.size(), 3u);
  EXPECT_EQ(dialogs.requests[0].title, u"Select Log File");
  EXPECT_EQ(dialogs.requests[0].initialName, u"/home/analyst/vx");
  EXPECT_FALSE(dialogs.requests[0].mustExist);
  EXPECT_EQ(dialogs.requests[0].filter, u"All Files (*.*)|*.*||");
  EXPECT_EQ(dialogs.requests[1].title, u"Select Command File");
  EXPECT_EQ(dialogs.requests[1].initialName, u"");
  EXPECT_TRUE(dialogs.requests[1].mustExist);
  EXPECT_EQ(dialogs.requests[2].initialName, u"");
  EXPECT_EQ(dialogs.requests[1].folder, u"/home/analyst/vx") << "the folder last used";
  EXPECT_EQ(dialogs.requests[2].folder, u"/home/analyst/vx");
  EXPECT_TRUE(bench.connection.MessageTexts().empty()) << "a cancelled dialog changes nothing";
}

TEST_F(DebugPage, LaterDialogsStartInTheFolderOfTheLastChosenFile) {
  ASSERT_TRUE(std::filesystem::create_directory(folder.path / "logs"));
  dialogs.answers = {Utf8ToText((folder.path / "logs" / "trace.log").string()), u""};
  bench.Run(
      [&](QDialog& sheet) {
        Click(Child<QPushButton>(sheet, "Browse..."));
        Click(Child<QPushButton>(sheet, "Execute Command File"));
      },
      kDebugPage);
  ASSERT_EQ(dialogs.requests.size(), 2u);
  EXPECT_EQ(dialogs.requests[1].initialName, u"");
  EXPECT_EQ(dialogs.requests[1].folder, Utf8ToText((folder.path / "logs").string()));
}

TEST_F(DebugPage, PeekAndPokeLeaveTheVerifyRadiosOnTheStoredChoice) {
  bench.model->SetLogEnabled(true);
  bench.model->SetGroupModule(0, 12);
  bench.connection.transfersSucceed = true;
  bench.Run(
      [&](QDialog& sheet) {
        Child<QLineEdit>(sheet, "Addr:")->setText("18");
        for (const char* access : {"Peek", "Poke"}) {
          Click(Child<QPushButton>(sheet, access));
          EXPECT_FALSE(bench.model->Bus().VerifyOff());
          EXPECT_TRUE(Child<QRadioButton>(sheet, "I2C Verify On")->isChecked()) << access;
          EXPECT_FALSE(Child<QRadioButton>(sheet, "I2C Verify Off")->isChecked()) << access;
        }
        EXPECT_TRUE(Child<QPlainTextEdit>(sheet, "trace")->toPlainText().contains("Poke 18")) << "traced";
      },
      kDebugPage);
}

struct UnopenableCase {
  const char* name;
  const char* button;  // "Browse..." picks the log file, the other a command file
  const char* file;    // under the test's folder, or an absolute path
  bool fifo;           // the file is made a FIFO with no writer: opening it must not wait
};

constexpr UnopenableCase kUnopenable[] = {
    {"LogFileInAMissingFolder", "Browse...", "no-such-folder/trace.log", false},
    {"LogFileThatIsAPipe", "Browse...", "pipe", true},
    {"MissingCommandFile", "Execute Command File", "missing.cmd", false},
    {"CommandFileThatIsAFolder", "Execute Command File", ".", false},
    {"CommandFileThatIsAPipe", "Execute Command File", "pipe", true},
    {"CommandFileThatIsADevice", "Execute Command File", "/dev/zero", false},
};

class UnopenableFile : public DebugPage, public ::testing::WithParamInterface<UnopenableCase> {};

TEST_P(UnopenableFile, SaysOpenFailedOnceAndKeepsNoLogFile) {
  const UnopenableCase& row = GetParam();
  const std::filesystem::path file =
      row.file[0] == '/' ? std::filesystem::path(row.file) : (folder.path / row.file).lexically_normal();
  if (row.fifo) {
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  }
  dialogs.answers = {Utf8ToText(file.string())};
  bench.Run([&](QDialog& sheet) { Click(Child<QPushButton>(sheet, row.button)); }, kDebugPage);
  EXPECT_EQ(bench.connection.MessageTexts(), std::vector<VxString>{u"Open failed."});
  EXPECT_TRUE(bench.log.GetLogFileName().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, UnopenableFile, ::testing::ValuesIn(kUnopenable),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DebugPage, TheTraceFollowsACommandFileAsItRuns) {
  // A view registered after the page sees, at every new log line, that the trace box shows it.
  struct Watcher final : CvxViewBase {
    QPlainTextEdit* trace = nullptr;
    CvxTamberLog* log = nullptr;
    int checked = 0, behind = 0;
    void UpdateView() override {
      if (trace == nullptr) return;
      ++checked;
      if (trace->toPlainText() != ToQPlainText(log->GetLogText())) ++behind;
    }
  } watcher;
  dialogs.answers = {
      folder.Write("peeks.cmd", "Group 1\nLength 2\nPeek 18\nPoke 18 1234\nWAIT 1\nPeek 19\n")};
  bench.model->SetLogEnabled(true);
  bench.model->SetGroupModule(1, 12);
  // Every transfer succeeds (reads give zeros).
  bench.connection.transfersSucceed = true;
  bench.Run(
      [&](QDialog& sheet) {
        watcher.trace = Child<QPlainTextEdit>(sheet, "trace");
        watcher.log = &bench.log;
        bench.log.AddView(&watcher);
        Click(Child<QPushButton>(sheet, "Execute Command File"));
        bench.log.RemoveView(&watcher);
        const QString trace = watcher.trace->toPlainText();
        EXPECT_TRUE(trace.contains("Peek 18")) << trace.toStdString();
        EXPECT_TRUE(trace.contains("Poke 18 1234")) << trace.toStdString();
        EXPECT_TRUE(trace.contains("Peek 19")) << trace.toStdString();
        EXPECT_EQ(watcher.trace->verticalScrollBar()->value(), watcher.trace->verticalScrollBar()->maximum());
        EXPECT_TRUE(Child<QRadioButton>(sheet, "Group X")->isChecked());
        EXPECT_TRUE(Child<QRadioButton>(sheet, "16 bits")->isChecked());
      },
      kDebugPage);
  EXPECT_GT(watcher.checked, 3);
  EXPECT_EQ(watcher.behind, 0);
}

TEST_F(DebugPage, BrowseOpensTheLogFileAndEmptiesTheTrace) {
  const VxString logFile = Utf8ToText((folder.path / "trace.log").string());
  dialogs.answers = {logFile};
  bench.log.AppendLine(u"an old line");
  bench.Run(
      [&](QDialog& sheet) {
        EXPECT_TRUE(Child<QPlainTextEdit>(sheet, "trace")->toPlainText().contains("an old line"));
        Click(Child<QPushButton>(sheet, "Browse..."));
        EXPECT_EQ(Child<QPlainTextEdit>(sheet, "trace")->toPlainText(), "");
      },
      kDebugPage);
  EXPECT_EQ(bench.log.GetLogFileName(), logFile);
  EXPECT_TRUE(std::filesystem::exists(folder.path / "trace.log"));
}

TEST_F(DebugPage, SwitchesReachTheModel) {
  bench.Run(
      [&](QDialog& sheet) {
        Click(Child<QRadioButton>(sheet, "Loopback Enable"));
        EXPECT_TRUE(Child<QRadioButton>(sheet, "Loopback Disable")->isChecked());
        EXPECT_FALSE(Child<QRadioButton>(sheet, "Loopback Enable")->isChecked());
        Click(Child<QRadioButton>(sheet, "I2C Verify Off"));
        EXPECT_TRUE(bench.model->Bus().VerifyOff());
        Click(Child<QRadioButton>(sheet, "I2C Verify On"));
        EXPECT_FALSE(bench.model->Bus().VerifyOff());
        Click(Child<QCheckBox>(sheet, "Log Enable"));
        EXPECT_TRUE(bench.model->Bus().LogEnabled());
        Click(Child<QRadioButton>(sheet, "Group Z"));
        EXPECT_EQ(bench.model->DebugGroup(), 3);
        Click(Child<QRadioButton>(sheet, "64 bits"));
        EXPECT_EQ(bench.model->DebugLength(), 8);
        Click(Child<QRadioButton>(sheet, "BIST Start"));
        EXPECT_EQ(bench.modelSetup.GetAcqMode(), Code(AcqMode::SelfTest)) << "taken over at once";
        Click(Child<QRadioButton>(sheet, "BIST Stop"));
        EXPECT_EQ(bench.modelSetup.GetAcqMode(), Code(AcqMode::Analysis));
      },
      kDebugPage);
}

TEST_F(DebugPage, ShowsTheFpgaVersionsInAFixedPitchFont) {
  bench.model->SetIdentity(1, 0x0107, 42);
  bench.Run(
      [&](QDialog& sheet) {
        QPlainTextEdit* versions = Child<QPlainTextEdit>(sheet, "FPGA versions");
        EXPECT_EQ(versions->toPlainText(),
                  "Board Rev:\t1\nFPGA Bits Rev:\t1.07\nControl FPGA:\t0.00\nTrigger FPGA:\t0.00\n"
                  "Capture0 FPGA:\t0.00\nCapture1 FPGA:\t0.00");
        const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        QWidget* page = Child<QWidget>(sheet, "Debug");
        for (QPlainTextEdit* box : {versions, Child<QPlainTextEdit>(sheet, "trace")}) {
          // What the user sees: every character as wide as the next (a font database's
          // fixed-pitch flag is false for some fonts whose glyphs all have one width).
          const QFontMetrics metrics(box->font());
          const int width = metrics.horizontalAdvance(QChar('0'));
          EXPECT_GT(width, 0);
          for (const QChar c : QString("iWm.:1 \tBF")) {
            if (c == '\t') continue;
            EXPECT_EQ(metrics.horizontalAdvance(c), width) << "'" << QString(c).toStdString() << "'";
          }
          EXPECT_EQ(box->font().family().toStdString(), fixed.family().toStdString());
          EXPECT_EQ(QFontInfo(box->font()).pixelSize(), QFontInfo(page->font()).pixelSize())
              << "the size of the window's text";
        }
      },
      kDebugPage);
}

struct RowsCase {
  const char* name;
  uint32_t cable;
  uint32_t physMode;
  std::array<bool, 4> shown;
};

class StimulusRows : public ::testing::TestWithParam<RowsCase> {};

TEST_P(StimulusRows, ShowTheGroupsInUse) {
  SheetBench bench;
  bench.working->SetCableType(GetParam().cable);
  bench.working->SetPhysMode(GetParam().physMode);
  bench.Run([&](QDialog& sheet) {
    ASSERT_TRUE(SelectPage(sheet, "Stimulus"));
    const char* groups[] = {"W", "X", "Y", "Z"};
    for (int g = 0; g < 4; ++g) {
      EXPECT_EQ(Shown(Child<QPushButton>(sheet, QString("Group %1...").arg(groups[g]))), GetParam().shown[g])
          << groups[g];
      QLineEdit* path = Child<QLineEdit>(sheet, QString("Group %1 file").arg(groups[g]));
      EXPECT_EQ(Shown(path), GetParam().shown[g]) << groups[g];
      if (GetParam().shown[g]) {
        EXPECT_EQ(path->text(), "Default");
      }
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Layouts, StimulusRows,
                         ::testing::Values(RowsCase{"MidbusPhysModeZero", 6, 0, {true, false, false, false}},
                                           RowsCase{"MidbusPhysModeOne", 6, 1, {true, false, true, false}},
                                           RowsCase{"MidbusPhysModeThree", 6, 3, {true, true, true, true}},
                                           RowsCase{
                                               "HalfMidbusPhysModeTwo", 1, 2, {true, false, true, false}},
                                           RowsCase{"X16Interposer", 4, 0, {true, false, false, false}},
                                           RowsCase{"X4Interposer", 2, 0, {true, false, true, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StimulusPage, AChosenFileReachesTheModelOnlyWithOk) {
  ScriptedFileDialogs dialogs;
  ScopedService<FileDialogService> scoped(dialogs);
  SheetBench bench;
  bench.working->SetPhysMode(3);
  dialogs.answers = {u"/data/y-stimulus.txt", u"", u"/data/w-stimulus.txt"};
  bench.Run([&](QDialog& sheet) {
    ASSERT_TRUE(SelectPage(sheet, "Stimulus"));
    Click(Child<QPushButton>(sheet, "Group Y..."));
    EXPECT_EQ(Child<QLineEdit>(sheet, "Group Y file")->text(), "/data/y-stimulus.txt");
    Click(Child<QPushButton>(sheet, "Cancel"));
  });
  EXPECT_EQ(bench.modelSetup.GetStimulusFile(2), u"") << "Cancel drops the choice";
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].title, u"Select Stimulus (text) File");
  EXPECT_EQ(dialogs.requests[0].filter, u"Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
  EXPECT_TRUE(dialogs.requests[0].mustExist);
  EXPECT_EQ(dialogs.requests[0].initialName, u"");

  bench.Run([&](QDialog& sheet) {
    ASSERT_TRUE(SelectPage(sheet, "Stimulus"));
    Click(Child<QPushButton>(sheet, "Group X..."));  // cancelled
    EXPECT_EQ(Child<QLineEdit>(sheet, "Group X file")->text(), "Default");
    Click(Child<QPushButton>(sheet, "Group W..."));
    Click(Child<QPushButton>(sheet, "OK"));
  });
  EXPECT_EQ(bench.modelSetup.GetStimulusFile(0), u"/data/w-stimulus.txt");
  EXPECT_EQ(bench.modelSetup.GetStimulusFile(1), u"");
  ASSERT_EQ(dialogs.requests.size(), 3u);
  EXPECT_EQ(dialogs.requests[1].folder, u"") << "a new sheet starts where the platform does";
  EXPECT_EQ(dialogs.requests[2].folder, u"") << "the first dialog of that sheet was cancelled";
}

TEST(StimulusPage, TheNextDialogStartsInTheFolderOfTheLastChosenFile) {
  ScriptedFileDialogs dialogs;
  ScopedService<FileDialogService> scoped(dialogs);
  SheetBench bench;
  dialogs.answers = {u"/data/stimulus/w.txt", u""};
  bench.Run([&](QDialog& sheet) {
    ASSERT_TRUE(SelectPage(sheet, "Stimulus"));
    Click(Child<QPushButton>(sheet, "Group W..."));
    Click(Child<QPushButton>(sheet, "Group W..."));
  });
  ASSERT_EQ(dialogs.requests.size(), 2u);
  EXPECT_EQ(dialogs.requests[1].folder, u"/data/stimulus");
  EXPECT_EQ(dialogs.requests[1].initialName, u"");
}

}  // namespace

namespace {

// What the platform's own file dialog showed when it opened; it is then answered with path
// (chosen and accepted) or cancelled for an empty path.
struct ShownFileDialog {
  QString folder;
  QString nameBox;
  std::vector<std::pair<int, int>> columns;  // each column's width and the width its texts need
};

void WhenRealFileDialogOpens(ShownFileDialog& shown, const QString& path) {
  WhenFileDialogOpens(path, nullptr, [&shown, path](QFileDialog& dialog) {
    shown.folder = dialog.directory().absolutePath();
    if (auto* name = dialog.findChild<QLineEdit*>("fileNameEdit")) shown.nameBox = name->text();
    auto* view = dialog.findChild<QTreeView*>("treeView");
    if (view == nullptr || !path.isEmpty()) return;
    // The folder is read in the background; wait until its rows are there.
    for (int wait = 0; wait < 500 && view->model()->rowCount(view->rootIndex()) == 0; ++wait)
      QTest::qWait(10);
    for (int column = 0; column < view->header()->count(); ++column)
      shown.columns.emplace_back(view->header()->sectionSize(column),
                                 static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column));
  });
}

class RealFileDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder.path / "base");
    std::filesystem::create_directories(folder.path / "logs");
    folder.Write("base/commands.txt", "PEEK 18\n");
    folder.Write("logs/a-long-name-of-a-saved-trace-file.log", std::string(140000, 'x'));
    std::string base = (folder.path / "base").string();
    std::replace(base.begin(), base.end(), '/', '\\');
    bench.connection.systemValues[u"GetUserSpecificBasePath"] = Utf8ToText(base);
  }
  PageFiles folder;
  SheetBench bench;
};

// The host names its base path in the system's form, with backslashes.
TEST_F(RealFileDialog, StartsInTheBasePathThenInTheLastFolderAndShowsItsColumns) {
  ShownFileDialog first, second, third;
  const QString chosen =
      QString::fromStdString((folder.path / "logs" / "a-long-name-of-a-saved-trace-file.log").string());
  bench.Run(
      [&](QDialog& sheet) {
        WhenRealFileDialogOpens(first, "");
        Click(Child<QPushButton>(sheet, "Browse..."));
        WhenRealFileDialogOpens(second, chosen);
        Click(Child<QPushButton>(sheet, "Execute Command File"));
        WhenRealFileDialogOpens(third, "");
        Click(Child<QPushButton>(sheet, "Browse..."));
      },
      kDebugPage);
  EXPECT_EQ(first.folder.toStdString(), (folder.path / "base").string());
  EXPECT_EQ(first.nameBox.toStdString(), "") << "the base path is a folder, not a file name";
  EXPECT_EQ(second.folder.toStdString(), (folder.path / "base").string()) << "the folder last used";
  EXPECT_EQ(third.folder.toStdString(), (folder.path / "logs").string());
  ASSERT_FALSE(third.columns.empty());
  for (size_t column = 0; column < third.columns.size(); ++column)
    EXPECT_GE(third.columns[column].first, third.columns[column].second) << "column " << column << " is cut";
}

}  // namespace
