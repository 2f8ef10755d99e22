// vxhost gui's host window on the real add-in and the simulated probe, driven through its
// widgets offscreen: the pods and their labels, the host's question, message, progress and
// packet event editor dialogs, and the probe panel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>

#include "platform/Format.h"
#include "sim/host/Bstr.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/ui/support/WidgetDriver.h"
#include "tests/vxhost/support/HostWindowBench.h"
#include "tools/vxhost/gui/PacketEventDialog.h"

namespace {

constexpr const char* kLetters[] = {"W", "X", "Y", "Z"};

class HostWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(bench.Open(error)) << error;
    ASSERT_EQ(bench.dialogs.unexpected, 0);
  }
  void TearDown() override {
    EXPECT_EQ(bench.dialogs.Pending(), 0u) << "every scripted dialog came";
    EXPECT_TRUE(bench.session->Host().Record().Violations().empty());
  }

  QTreeWidget* Pods(int group) {
    auto* box = Child<QGroupBox>(*bench.window, QString("module Analyzer %1").arg(kLetters[group]));
    return box == nullptr ? nullptr : Child<QTreeWidget>(*box, "pods");
  }
  // What the panels show against what the add-in last gave the host, pod by pod.
  void ExpectPanelsShowTheHostsLabels() {
    const std::vector<sim::AnalyzerModule>& modules = bench.session->Host().Modules();
    ASSERT_EQ(modules.size(), 4u);
    for (int group = 0; group < 4; ++group) {
      QTreeWidget* pods = Pods(group);
      ASSERT_NE(pods, nullptr);
      ASSERT_EQ(pods->topLevelItemCount(), static_cast<int>(modules[group].pods.size()));
      for (int row = 0; row < pods->topLevelItemCount(); ++row) {
        const sim::HostPod& pod = modules[group].pods[row];
        EXPECT_EQ(pods->topLevelItem(row)->text(0).toStdU16String(), pod.text);
        for (int label = 0; label < 4; ++label)
          EXPECT_EQ(pods->topLevelItem(row)->text(1 + label).toStdU16String(), pod.labels[label])
              << kLetters[group] << " pod " << row << " label " << label;
      }
    }
  }
  QString ProbeState() { return Child<QLabel>(*bench.window, "state")->text(); }
  void Trigger(const QString& action) {
    QAction* found = bench.Action(action);
    ASSERT_NE(found, nullptr) << action.toStdString();
    found->trigger();
  }

  HostWindowBench bench;
};

TEST_F(HostWindowTest, TheWindowShowsTheHostsTitleAndEveryModuleWithItsGroup) {
  EXPECT_EQ(bench.window->windowTitle(), "vxhost - emulated logic analyzer host");
  for (int group = 0; group < 4; ++group) {
    auto* box = Child<QGroupBox>(*bench.window, QString("module Analyzer %1").arg(kLetters[group]));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title(), QString("Analyzer %1 - probe group %1").arg(kLetters[group]));
  }
  for (const char* window : {"Setup", "MUX", "Events", "Update FPGA", "Built-in Self Test"})
    EXPECT_NE(bench.Action(window), nullptr) << window;
}

TEST_F(HostWindowTest, PodsShowTheirLabelsAfterInitializeAndAfterASetupWith4xLanes) {
  ExpectPanelsShowTheHostsLabels();
  for (int group = 0; group < 4; ++group)
    for (int row = 0; row < 4; ++row)
      EXPECT_EQ(Pods(group)->topLevelItem(row)->text(2), QString("Pod %1").arg(4 * group + row + 1));

  VxString document = bench.Instance().Query(u"GetProperties").answer;
  for (const auto& [prefix, value] :
       {std::pair{u"<LaneMode Mode='", u"2"}, std::pair{u"<PhysMode Mode='", u"3"}}) {
    const size_t at = document.find(prefix);
    ASSERT_NE(at, VxString::npos);
    const size_t start = at + VxStringView(prefix).size();
    document.replace(start, document.find(u'\'', start) - start, value);
  }
  // Emptied, the panels fill again only from the add-in's SetPodLabels calls.
  for (int group = 0; group < 4; ++group) Pods(group)->clear();
  const size_t labelled = bench.session->Host().Record().Count(sim::HostMethod::SetPodLabels);
  ASSERT_TRUE(bench.Instance().SetProperties(document).Ok());
  EXPECT_GT(bench.session->Host().Record().Count(sim::HostMethod::SetPodLabels), labelled);
  ExpectPanelsShowTheHostsLabels();
  const VxString properties = bench.Instance().Query(u"GetProperties").answer;
  EXPECT_NE(properties.find(u"<LaneMode Mode='2'/>"), VxString::npos) << "4x lanes";
  for (int group = 0; group < 4; ++group)
    for (int row = 0; row < 4; ++row)
      EXPECT_EQ(Pods(group)->topLevelItem(row)->text(2), QString("Pod %1").arg(4 * group + row + 1));
}

struct QuestionCase {
  const char* name;
  QMessageBox::StandardButton button;
  int32_t answer;
};

class HostQuestion : public HostWindowTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(HostQuestion, IsAnsweredFromItsBox) {
  QString asked;
  bench.dialogs.Next([&](QDialog& dialog) {
    asked = static_cast<QMessageBox&>(dialog).text();
    return Press(GetParam().button)(dialog);
  });
  int32_t result = 0, answer = 0;
  bench.Instance().System().AskQuestion(&result, &answer, sim::MakeBstr(u"Update the probe?").release(), 0);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(answer, GetParam().answer);
  EXPECT_EQ(asked, "Update the probe?");
}

INSTANTIATE_TEST_SUITE_P(Buttons, HostQuestion,
                         ::testing::Values(QuestionCase{"No", QMessageBox::No, 2},
                                           QuestionCase{"Yes", QMessageBox::Yes, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HostQuestionGiven, TheAnswerOptionAnswersWithoutABox) {
  HostWindowBench bench(4, false);
  bench.options.defaultAnswer = 1;
  std::string error;
  ASSERT_TRUE(bench.Open(error)) << error;
  int32_t result = 0, answer = 0;
  bench.Instance().System().AskQuestion(&result, &answer, sim::MakeBstr(u"Sure?").release(), 0);
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(bench.dialogs.unexpected, 0);
}

TEST_F(HostWindowTest, AMessageOfEachSeverityIsInTheLogAndInABoxWithItsIcon) {
  const QMessageBox::Icon icons[] = {QMessageBox::Critical, QMessageBox::Critical, QMessageBox::Warning,
                                     QMessageBox::Information};
  const char* names[] = {"error", "error", "warning", "information"};
  const size_t before = bench.dialogs.boxes.size();
  for (int32_t severity = 0; severity < 4; ++severity) {
    int32_t result = 0;
    bench.Instance().System().ShowMessage(
        &result, severity, 0, sim::MakeBstr(FormatText(u"message %d\r\nline two", severity)).release());
    EXPECT_EQ(result, 1);
  }
  ASSERT_EQ(bench.dialogs.boxes.size(), before + 4);
  const QStringList lines = Child<QPlainTextEdit>(*bench.window, "message log")->toPlainText().split('\n');
  ASSERT_GE(lines.size(), 4);
  for (int severity = 0; severity < 4; ++severity) {
    EXPECT_EQ(bench.dialogs.boxes[before + severity].icon, icons[severity]);
    EXPECT_EQ(bench.dialogs.boxes[before + severity].text, QString("message %1\r\nline two").arg(severity));
    const QString line = lines[lines.size() - 4 + severity];
    EXPECT_TRUE(line.endsWith(QString("[%1] message %2 | line two").arg(names[severity]).arg(severity)))
        << line.toStdString();
  }
  Click(Child<QPushButton>(*bench.window, "Copy Log"));
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), bench.window->Services().Log().Text());
}

TEST_F(HostWindowTest, TheProgressDialogShowsTheFpgaUpdateStartedFromTheUpdatePage) {
  bench.dialogs.Next(Press(QMessageBox::Yes));  // the page asks before it updates
  std::vector<int> values;
  WhenModalRuns([&](QDialog& sheet) {
    Click(Child<QPushButton>(sheet, "Search for FPGA files"));
    Click(Child<QPushButton>(sheet, "Update FPGA"));
    Click(Child<QPushButton>(sheet, "OK"));
  });
  Trigger("Update FPGA");
  EXPECT_EQ(bench.session->Probe().EepromWord(2), 0x0107) << "the update ran";
  QProgressDialog* progress = bench.window->Services().Progress();
  ASSERT_NE(progress, nullptr);
  const std::vector<sim::ProgressStep> steps = bench.session->Host().Record().Of<sim::ProgressStep>();
  const sim::ProgressStep* begin = nullptr;
  const sim::ProgressStep* last = nullptr;
  for (const sim::ProgressStep& step : steps) {
    if (step.method == sim::HostMethod::BeginProgress) begin = &step;
    if (step.method == sim::HostMethod::UpdateProgress) last = &step;
  }
  ASSERT_TRUE(begin && last);
  EXPECT_EQ(progress->minimum(), begin->minimum);
  EXPECT_EQ(progress->maximum(), begin->maximum);
  EXPECT_EQ(progress->value(), last->position);
  EXPECT_GT(progress->value(), progress->minimum());
  EXPECT_FALSE(progress->isVisible()) << "closed at EndProgress";
  EXPECT_EQ(progress->findChild<QPushButton*>() != nullptr, begin->cancelable != 0)
      << "a Cancel button only for a cancelable progress";
  EXPECT_EQ(Child<QLabel>(*bench.window, "FPGA version")->text(), "1.07");
}

TEST_F(HostWindowTest, CancelInACancelableProgressAnswersCancel) {
  sim::ProbeSystemObject& system = bench.Instance().System();
  int32_t result = 0, cancel = -1;
  system.BeginProgress(&result, 1, sim::MakeBstr(u"Loading ...").release(), 0, 10);
  QProgressDialog* progress = bench.window->Services().Progress();
  ASSERT_NE(progress, nullptr);
  EXPECT_TRUE(progress->isVisible());
  system.UpdateProgress(&result, &cancel, sim::MakeBstr(u"Loading ...").release(), 3);
  EXPECT_EQ(cancel, 0);
  Click(Child<QPushButton>(*progress, QString()));
  system.UpdateProgress(&result, &cancel, sim::MakeBstr(u"Loading ...").release(), 4);
  EXPECT_EQ(cancel, 1);
  system.EndProgress(&result, &cancel);
  EXPECT_EQ(cancel, 1);
  EXPECT_FALSE(progress->isVisible());
}

TEST_F(HostWindowTest, APacketPickedInTheEditorReachesTheEventsPageAndTheRecognizer) {
  sim::SimProbe& probe = bench.session->Probe();
  const uint32_t writes = probe.RecognizerWriteCount(0, 2);
  QString title;
  bench.dialogs.Next([&](QDialog& editor) {
    title = editor.windowTitle();
    QPushButton* ok = Child<QPushButton>(editor, "OK");
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClicks(Child<QLineEdit>(editor, "packet name"), "TS1 Ordered Set");
    QTest::keyClicks(Child<QLineEdit>(editor, "pattern"), "bc 4a");
    EXPECT_TRUE(ok->isEnabled());
    Click(ok);
    return editor.result();
  });
  QString picked;
  WhenModalRuns([&](QDialog& sheet) {
    QWidget* page = Child<QWidget>(sheet, "Events");
    Click(Child<QPushButton>(*page, "Select Packet 2"));
    picked = Child<QPushButton>(*page, "Select Packet 2")->text();
    Click(Child<QPushButton>(sheet, "OK"));
  });
  Trigger("Events");
  EXPECT_EQ(title, "InfiniBand Packet Event Editor");
  EXPECT_EQ(picked, "TS1 Ordered Set");
  EXPECT_GT(probe.RecognizerWriteCount(0, 2), writes);
  EXPECT_FALSE(probe.RecognizerImage(0, 2).empty());
  EXPECT_NE(probe.RecognizerImage(0, 2), probe.RecognizerImage(0, 1));
  const VxString properties = bench.Instance().Query(u"GetProperties").answer;
  EXPECT_NE(properties.find(u"Data='BC4A' Mask='FFFF'"), VxString::npos);
}

TEST_F(HostWindowTest, AnUnpluggedProbeIsOfflineUntilFindProbeFindsItAgain) {
  EXPECT_EQ(ProbeState(), "online");
  const QString id = Child<QLabel>(*bench.window, "probe id")->text();
  EXPECT_EQ(id.toStdU16String(), FormatText(u"%u", bench.session->Probe().ProbeId()));
  const size_t boxes = bench.dialogs.boxes.size();
  Trigger("Unplug Probe");
  EXPECT_EQ(ProbeState(), "offline");
  EXPECT_EQ(Child<QLabel>(*bench.window, "probe id")->text(), "0");
  EXPECT_GT(bench.dialogs.boxes.size(), boxes) << "the add-in said it went offline";
  EXPECT_EQ(Child<QLabel>(*bench.window, "bench probe")->text(), "not answering (unplugged or failing)");
  Trigger("Replug Probe");
  EXPECT_EQ(ProbeState(), "offline") << "nothing looked for the probe yet";
  Click(Child<QPushButton>(*bench.window, "Find Probe"));
  EXPECT_EQ(ProbeState(), "online");
  EXPECT_EQ(Child<QLabel>(*bench.window, "probe id")->text(), id);
}

TEST_F(HostWindowTest, ThePropertiesDocumentIsShownIndentedAndReadOnly) {
  QString text;
  bool readOnly = false;
  bench.dialogs.Next([&](QDialog& viewer) {
    auto* document = Child<QPlainTextEdit>(viewer, "document");
    text = document->toPlainText();
    readOnly = document->isReadOnly();
    return int(QDialog::Rejected);
  });
  Trigger("Properties Document");
  EXPECT_TRUE(readOnly);
  EXPECT_TRUE(text.startsWith("<Properties>")) << text.left(200).toStdString();
  EXPECT_TRUE(text.contains("\n    <LaneMode Mode=")) << text.toStdString();
  EXPECT_TRUE(text.endsWith("</Properties>"));
}

// A file dialog answered with path, typed into its name field as a person does.
std::function<int(QDialog&)> ChooseFile(const std::filesystem::path& path) {
  return [path](QDialog& dialog) {
    auto* files = qobject_cast<QFileDialog*>(&dialog);
    EXPECT_NE(files, nullptr) << "a file dialog";
    if (files == nullptr) return int(QDialog::Rejected);
    files->setDirectory(QString::fromStdString(path.parent_path().string()));
    auto* name = files->findChild<QLineEdit*>("fileNameEdit");
    EXPECT_NE(name, nullptr);
    if (name == nullptr) return int(QDialog::Rejected);
    name->setText(QString::fromStdString(path.filename().string()));
    QMetaObject::invokeMethod(files, "accept");
    return files->result();
  };
}

TEST_F(HostWindowTest, ASavedConfigurationRestoresIntoANewInstanceOnline) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("vxhost-window-" + std::to_string(::getpid()) + ".cfg");
  bench.dialogs.Next(ChooseFile(file));
  const size_t boxes = bench.dialogs.boxes.size();
  Trigger("Save Configuration...");
  ASSERT_EQ(bench.dialogs.boxes.size(), boxes) << bench.dialogs.boxes.back().text.toStdString();
  ASSERT_TRUE(std::filesystem::is_regular_file(file))
      << bench.window->statusBar()->currentMessage().toStdString();
  const sim::AddInInstance* before = bench.session->Instance();
  bench.dialogs.Next(ChooseFile(file));
  Trigger("Restore Configuration...");
  std::filesystem::remove(file);
  ASSERT_NE(bench.session->Instance(), nullptr);
  EXPECT_NE(bench.session->Instance(), before) << "a new instance";
  EXPECT_EQ(ProbeState(), "online");
  QAction* events = bench.Action("Events");
  ASSERT_NE(events, nullptr) << "the restored instance keeps its windows";
  WhenModalRuns([](QDialog& sheet) { Click(Child<QPushButton>(sheet, "OK")); });
  events->trigger();
}

TEST_F(HostWindowTest, HelpIsNamedInAMessageAndOpenedWhenTheFileExists) {
  std::vector<QUrl> opened;
  bench.window->Services().SetHelpOpener([&](const QUrl& url) {
    opened.push_back(url);
    return true;
  });
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("vxhost-help-" + std::to_string(::getpid()) + ".chm");
  std::ofstream(file) << "help";
  for (const std::filesystem::path& path : {file, file.parent_path() / "missing.chm"}) {
    const size_t boxes = bench.dialogs.boxes.size();
    int32_t result = 0;
    bench.Instance().System().RunSystemCommand(
        &result, sim::MakeBstr(u"DisplayHelp").release(),
        sim::MakeBstr(Utf8ToText(path.string() + "::/setup.htm")).release());
    EXPECT_EQ(result, 1);
    ASSERT_EQ(bench.dialogs.boxes.size(), boxes + 1);
    const QString text = bench.dialogs.boxes.back().text;
    EXPECT_TRUE(text.contains("setup.htm") && text.contains(QString::fromStdString(path.string())))
        << text.toStdString();
  }
  std::filesystem::remove(file);
  ASSERT_EQ(opened.size(), 1u) << "only the file that exists is opened";
  EXPECT_EQ(opened[0].toLocalFile().toStdString(), file.string());
}

TEST_F(HostWindowTest, ThePropertiesDocumentSavedToAFileLoadsBack) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("vxhost-props-" + std::to_string(::getpid()) + ".xml");
  bench.dialogs.Next(ChooseFile(file));
  Trigger("Save Properties...");
  std::ifstream saved(file);
  std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  ASSERT_NE(text.find("<LaneMode Mode='0'/>"), std::string::npos) << text;
  text.replace(text.find("<LaneMode Mode='0'/>"), 20, "<LaneMode Mode='2'/>");
  std::ofstream(file, std::ios::trunc) << text;
  bench.dialogs.Next(ChooseFile(file));
  Trigger("Load Properties...");
  std::filesystem::remove(file);
  EXPECT_NE(bench.Instance().Query(u"GetProperties").answer.find(u"<LaneMode Mode='2'/>"), VxString::npos);
}

TEST_F(HostWindowTest, ExportCaptureWritesTheProbesTrafficInTheFormatOfTheName) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("vxhost-capture-" + std::to_string(::getpid()) + ".vcd");
  bench.dialogs.Next(ChooseFile(file));
  Trigger("Export Capture...");
  std::ifstream saved(file);
  const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  std::filesystem::remove(file);
  EXPECT_NE(text.find("$var"), std::string::npos) << "a value change dump";
  EXPECT_NE(text.find("SCL"), std::string::npos);
  EXPECT_GT(bench.session->Probe().log().Count(), 0u);
}

TEST_F(HostWindowTest, AFailedExportShowsABoxThatSaysWhy) {
  const TemporaryFolder folder("vxhost-export");
  const std::filesystem::path file = folder.path() / "capture.txt";
  const size_t before = bench.dialogs.boxes.size();
  bench.dialogs.Next(ChooseFile(file));
  Trigger("Export Capture...");
  ASSERT_EQ(bench.dialogs.boxes.size(), before + 1) << "one box";
  EXPECT_EQ(bench.dialogs.boxes[before].icon, QMessageBox::Warning);
  EXPECT_EQ(bench.dialogs.boxes[before].text.toStdString(),
            "cannot save the capture to '" + file.string() +
                "': unknown extension '.txt' (.vcd for a Value Change Dump, .sr for a sigrok session)");
  EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << "nothing is written";
}

// The titles of the Add-in menu's window entries: between the separators after "Settings...".
std::vector<std::string> WindowEntries(const HostWindowBench& bench) {
  std::vector<std::string> titles;
  QMenu* menu = nullptr;
  for (QMenu* candidate : bench.window->menuBar()->findChildren<QMenu*>())
    if (candidate->title() == "&Add-in") menu = candidate;
  if (menu == nullptr) return titles;
  int separators = 0;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator() && ++separators == 2) break;
    if (separators == 1 && !action->isSeparator()) titles.push_back(action->text().toStdString());
  }
  return titles;
}

TEST_F(HostWindowTest, TheAddInMenuListsWindowsInTheOrderTheyWereRegistered) {
  std::vector<std::string> registered;
  for (const sim::RecordEntry& entry : bench.session->Host().Record().Entries()) {
    if (const auto* window = std::get_if<sim::WindowRegistration>(&entry.event))
      registered.push_back(TextToUtf8(window->title));
  }
  ASSERT_FALSE(registered.empty());
  EXPECT_EQ(WindowEntries(bench), registered);
  // Two more, the later one first in the alphabet, and one registered again.
  for (const char16_t* title : {u"Zeta Window", u"Alpha Window", u"MUX"}) {
    int32_t result = 0, handle = 0;
    bench.Instance().System().RegisterWindow(&result, sim::MakeBstr(title).release(), &handle);
    EXPECT_EQ(result, 1);
  }
  registered.push_back("Zeta Window");
  registered.push_back("Alpha Window");
  EXPECT_EQ(WindowEntries(bench), registered) << "MUX registered again keeps its place";
}

// The editor's checks as a person types, on the dialog alone.
struct EditorCase {
  const char* name;
  const char* packet;
  const char* pattern;
  const char* mask;
  bool accepted;
  const char* patternText;  // the answer when accepted
};

class PacketEditorChecks : public ::testing::TestWithParam<EditorCase> {};

TEST_P(PacketEditorChecks, OkOnlyForAWholePatternAndAMaskNoLongerThanIt) {
  const EditorCase& c = GetParam();
  vxhost::PacketEventDialog editor("InfiniBand", "", nullptr);
  QTest::keyClicks(Child<QLineEdit>(editor, "packet name"), c.packet);
  QTest::keyClicks(Child<QLineEdit>(editor, "pattern"), c.pattern);
  QTest::keyClicks(Child<QLineEdit>(editor, "mask"), c.mask);
  EXPECT_EQ(Child<QPushButton>(editor, "OK")->isEnabled(), c.accepted);
  EXPECT_EQ(Child<QLabel>(editor, "problem")->text().isEmpty(), c.accepted);
  const std::optional<sim::EventSelection> selection = editor.Selection();
  ASSERT_EQ(selection.has_value(), c.accepted);
  if (selection) {
    EXPECT_EQ(TextToUtf8(*selection->patternText), c.patternText);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Typed, PacketEditorChecks,
    ::testing::Values(
        EditorCase{"Whole", "TS1", "BC4A", "FF0F", true, "<PatternData Value='BC4A' Mask='FF0F'/>"},
        EditorCase{"NoMask", "TS1", "bc 4a", "", true, "<PatternData Value='BC4A' Mask='FFFF'/>"},
        EditorCase{"ShorterMask", "TS1", "BC4A", "F0", true, "<PatternData Value='BC4A' Mask='F0FF'/>"},
        EditorCase{"NoName", "", "BC4A", "", false, nullptr},
        EditorCase{"HalfAByte", "TS1", "BC4", "", false, nullptr},
        EditorCase{"MaskHalfAByte", "TS1", "BC4A", "F", false, nullptr},
        EditorCase{"MaskLonger", "TS1", "BC", "FFFF", false, nullptr},
        EditorCase{"LettersAreNotTyped", "TS1", "xyzBC", "", true, "<PatternData Value='BC' Mask='FF'/>"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
