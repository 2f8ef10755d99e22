// vxhost gui's host window on the real add-in and the simulated probe, driven through its
// widgets offscreen: the pods and their labels, the host's question, message, progress and
// packet event editor dialogs, and the probe panel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/Format.h"
#include "sim/host/Bstr.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/ui/support/WidgetDriver.h"
#include "tests/vxhost/support/HostWindowBench.h"
#include "tools/vxhost/gui/PacketEventDialog.h"

namespace {

// A group number from 0 to 3 is used as an index here and into Host().Modules(), so the order of
// the letters has to match the order of the modules: group 2 is the box "module Analyzer Y" and
// modules[2].
constexpr const char* kLetters[] = {"W", "X", "Y", "Z"};

// GoogleTest builds a new fixture for each test, so each one starts with a bench of its own and
// shares no add-in, probe or dialog script with the others. The checks in TearDown therefore hold
// for every test based on this class.
class HostWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A failed ASSERT in SetUp keeps the test body from running, so the tests can use the window
    // and the session without checking that they were opened.
    ASSERT_TRUE(bench.Open(error)) << error;
    ASSERT_EQ(bench.dialogs.unexpected, 0);
  }
  void TearDown() override {
    // A script queued with dialogs.Next() that no dialog used up fails the test here. That is why
    // a test that queues an answer need not check separately that its dialog appeared.
    EXPECT_EQ(bench.dialogs.Pending(), 0u) << "every scripted dialog came";
    EXPECT_TRUE(bench.session->Host().Record().Violations().empty());
  }

  QTreeWidget* Pods(int group) {
    // The box is looked up by a name that is not its title: "module Analyzer W" is titled
    // "Analyzer W - probe group W". The result is null when the box or the tree in it is missing,
    // so callers that must not crash have to test it.
    auto* box = Child<QGroupBox>(*bench.window, QString("module Analyzer %1").arg(kLetters[group]));
    return box == nullptr ? nullptr : Child<QTreeWidget>(*box, "pods");
  }
  // What the panels show against what the add-in last gave the host, pod by pod.
  void ExpectPanelsShowTheHostsLabels() {
    const std::vector<sim::AnalyzerModule>& modules = bench.session->Host().Modules();
    // The ASSERTs guard the indexing below. When one fails it leaves only this helper, and the
    // calling test goes on with its next line.
    ASSERT_EQ(modules.size(), 4u);
    for (int group = 0; group < 4; ++group) {
      QTreeWidget* pods = Pods(group);
      ASSERT_NE(pods, nullptr);
      ASSERT_EQ(pods->topLevelItemCount(), static_cast<int>(modules[group].pods.size()));
      for (int row = 0; row < pods->topLevelItemCount(); ++row) {
        const sim::HostPod& pod = modules[group].pods[row];
        // Column 0 holds the pod's text and columns 1 to 4 hold its labels, so labels[0] is in
        // column 1 and labels[3] in column 4.
        EXPECT_EQ(pods->topLevelItem(row)->text(0).toStdU16String(), pod.text);
        for (int label = 0; label < 4; ++label)
          EXPECT_EQ(pods->topLevelItem(row)->text(1 + label).toStdU16String(), pod.labels[label])
              << kLetters[group] << " pod " << row << " label " << label;
      }
    }
  }
  QString ProbeState() { return Child<QLabel>(*bench.window, "state")->text(); }
  // trigger() runs the action's slots before it returns, including the event loop of a modal
  // dialog they open. Answers and sheet scripts therefore have to be queued before this call, and
  // what they stored can be read right after it.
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
    // A single arg() fills both %1 marks, because QString replaces each occurrence of the lowest
    // numbered mark: group 0 gives "Analyzer W - probe group W".
    EXPECT_EQ(box->title(), QString("Analyzer %1 - probe group %1").arg(kLetters[group]));
  }
  for (const char* window : {"Setup", "MUX", "Events", "Update FPGA", "Built-in Self Test"})
    EXPECT_NE(bench.Action(window), nullptr) << window;
}

TEST_F(HostWindowTest, TheWindowFitsTheScreenAndOpensWhereItWasClosed) {
  const QRect screen = bench.window->screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(bench.window->frameGeometry()))
      << bench.window->width() << "x" << bench.window->height() << " on " << screen.width() << "x"
      << screen.height();
  // An explicit position and size tell a restored geometry from the one a new window gets by
  // default.
  bench.window->setGeometry(40, 30, 620, 410);
  QApplication::processEvents();
  // The geometry is read back after the events ran and is not assumed to be 40, 30, 620, 410,
  // since the window's layout or the platform may adjust what was asked for.
  const QRect closedAt = bench.window->geometry();
  bench.window->close();
  // The second window is built on the same session after the first one closed, so the geometry can
  // reach it only through what the first one stored.
  vxhost::HostWindow next(*bench.session, true);
  next.show();
  QApplication::processEvents();
  EXPECT_EQ(next.geometry(), closedAt);
  QSettings("vxhost", "gui").clear();  // the next test's window opens as new
  bench.window->show();
}

// The letter after a single '&'; 0 when the text has none.
QChar MnemonicOf(const QString& text) {
  // Qt writes a literal ampersand as "&&", so a doubled one is stepped over as a pair by searching
  // on from at + 2. In "A && &b" the pair at 2 is skipped and the '&' at 5 gives 'B'. A lone '&'
  // at the end ends the loop, as no letter follows it. Upper case makes 'b' and 'B' count as the
  // same letter.
  for (qsizetype at = text.indexOf('&'); at >= 0 && at + 1 < text.size(); at = text.indexOf('&', at + 2))
    if (text[at + 1] != '&') return text[at + 1].toUpper();
  return QChar();
}

// Every entry of a menu has a letter of its own.
void ExpectOwnLetters(QMenu* menu, const std::string& where) {
  // The set belongs to one menu level. A submenu gets a new set through the recursive call below,
  // so it may reuse a letter of its parent, because the two are not chosen from at the same time.
  QSet<QChar> letters;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator() || action->text().isEmpty()) continue;
    const QChar letter = MnemonicOf(action->text());
    EXPECT_FALSE(letter.isNull()) << where << ": " << action->text().toStdString();
    EXPECT_FALSE(letters.contains(letter))
        << where << ": " << action->text().toStdString() << " repeats a letter";
    letters.insert(letter);
    if (action->menu() != nullptr)
      ExpectOwnLetters(action->menu(), where + " > " + action->text().toStdString());
  }
}

TEST_F(HostWindowTest, EveryMenuEntryAndLabelledControlHasALetterOfItsOwn) {
  // Menu titles, buttons and labels share one set because Alt with the letter reaches all of them
  // from the same window. The entries inside a menu are checked apart, each menu against itself.
  QSet<QChar> windowLetters;
  auto claim = [&](const QString& text) {
    const QChar letter = MnemonicOf(text);
    EXPECT_FALSE(letter.isNull()) << text.toStdString();
    EXPECT_FALSE(windowLetters.contains(letter)) << text.toStdString() << " repeats a letter of the window";
    windowLetters.insert(letter);
  };
  for (QAction* top : bench.window->menuBar()->actions()) {
    claim(top->text());
    ExpectOwnLetters(top->menu(), top->text().toStdString());
  }
  // isVisibleTo() asks whether the button would show if the window did, so buttons hidden on
  // purpose make no claim on a letter. Buttons without text, such as icon buttons, have no place
  // for one.
  for (QAbstractButton* button : bench.window->findChildren<QAbstractButton*>())
    if (!button->text().isEmpty() && button->isVisibleTo(bench.window.get())) claim(button->text());
  // A label's letter moves the focus to its buddy. Only labels whose buddy can be reached with Tab
  // are held to the rule; for the others a letter would lead nowhere useful.
  for (QLabel* label : bench.window->findChildren<QLabel*>())
    if (label->buddy() != nullptr && (label->buddy()->focusPolicy() & Qt::TabFocus)) claim(label->text());
}

struct ShortcutCase {
  // The action is named by its menu text without the '&' that marks its letter.
  const char* action;
  QKeySequence keys;
};

TEST_F(HostWindowTest, TheFrequentMenuEntriesHaveShortcuts) {
  const ShortcutCase cases[] = {{"Save Configuration...", QKeySequence(Qt::CTRL | Qt::Key_S)},
                                {"Restore Configuration...", QKeySequence(Qt::CTRL | Qt::Key_O)},
                                {"Quit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
                                {"Refresh", QKeySequence(Qt::Key_F5)},
                                {"Properties Document", QKeySequence(Qt::CTRL | Qt::Key_D)},
                                {"Settings...", QKeySequence(Qt::CTRL | Qt::Key_Comma)},
                                {"Find Probe", QKeySequence(Qt::CTRL | Qt::Key_F)}};
  for (const ShortcutCase& c : cases) {
    QAction* action = bench.Action(c.action);
    ASSERT_NE(action, nullptr) << c.action;
    // An action may carry several shortcuts, so the test asks whether the expected one is among
    // them and leaves room for more.
    EXPECT_TRUE(action->shortcuts().contains(c.keys)) << c.action;
  }
}

TEST_F(HostWindowTest, PodsShowTheirLabelsAfterInitializeAndAfterASetupWith4xLanes) {
  ExpectPanelsShowTheHostsLabels();
  // Column 2 is the second label. Pods are numbered from 1 through all groups, four to a group:
  // group 2, row 3 must read "Pod 12", as 4 * 2 + 3 + 1 = 12.
  for (int group = 0; group < 4; ++group)
    for (int row = 0; row < 4; ++row)
      EXPECT_EQ(Pods(group)->topLevelItem(row)->text(2), QString("Pod %1").arg(4 * group + row + 1));

  VxString document = bench.Instance().Query(u"GetProperties").answer;
  // Each pass overwrites one attribute value in the document's text. The value starts right behind
  // the prefix, which ends with the opening quote, and runs to the next quote, so <LaneMode
  // Mode='0'/> becomes <LaneMode Mode='2'/> and a value of another length would be replaced whole
  // as well.
  for (const auto& [prefix, value] :
       {std::pair{u"<LaneMode Mode='", u"2"}, std::pair{u"<PhysMode Mode='", u"3"}}) {
    const size_t at = document.find(prefix);
    ASSERT_NE(at, VxString::npos);
    // The pair holds plain pointers, not arrays, so the prefix's length has to be counted through
    // a string view.
    const size_t start = at + VxStringView(prefix).size();
    document.replace(start, document.find(u'\'', start) - start, value);
  }
  // Emptied, the panels fill again only from the add-in's SetPodLabels calls.
  for (int group = 0; group < 4; ++group) Pods(group)->clear();
  // The count is taken before the change because Initialize has already made such calls; only a
  // higher count afterwards shows that the new setup made its own.
  const size_t labelled = bench.session->Host().Record().Count(sim::HostMethod::SetPodLabels);
  ASSERT_TRUE(bench.Instance().SetProperties(document).Ok());
  EXPECT_GT(bench.session->Host().Record().Count(sim::HostMethod::SetPodLabels), labelled);
  ExpectPanelsShowTheHostsLabels();
  // The document is asked for again to show that the add-in really took the lane mode. Labels
  // alone could not show it, as the second label reads the same before and after.
  const VxString properties = bench.Instance().Query(u"GetProperties").answer;
  EXPECT_NE(properties.find(u"<LaneMode Mode='2'/>"), VxString::npos) << "4x lanes";
  for (int group = 0; group < 4; ++group)
    for (int row = 0; row < 4; ++row)
      EXPECT_EQ(Pods(group)->topLevelItem(row)->text(2), QString("Pod %1").arg(4 * group + row + 1));
}

struct QuestionCase {
  const char* name;
  QMessageBox::StandardButton button;
  // What the add-in receives: 1 for Yes and 2 for No.
  int32_t answer;
};

// WithParamInterface is added beside the fixture because TestWithParam is itself derived from
// testing::Test, and the class would then have two Test bases.
class HostQuestion : public HostWindowTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(HostQuestion, IsAnsweredFromItsBox) {
  QString asked;
  // The script gets the open dialog and returns its result code. Press() makes such a script for a
  // button; it is called by hand here so that the question's text can be read before the box
  // closes.
  bench.dialogs.Next([&](QDialog& dialog) {
    asked = static_cast<QMessageBox&>(dialog).text();
    return Press(GetParam().button)(dialog);
  });
  int32_t result = 0, answer = 0;
  // The call returns only after the box was answered. result tells whether the call itself worked
  // and answer which button was chosen. release() gives up the test's hold on the string, so
  // nothing here may use or free it afterwards.
  bench.Instance().System().AskQuestion(&result, &answer, sim::MakeBstr(u"Update the probe?").release(), 0);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(answer, GetParam().answer);
  EXPECT_EQ(asked, "Update the probe?");
}

// The name of each case becomes the end of the test's name. GoogleTest accepts only letters,
// digits and underscores there, and each name must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Buttons, HostQuestion,
                         ::testing::Values(QuestionCase{"No", QMessageBox::No, 2},
                                           QuestionCase{"Yes", QMessageBox::Yes, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST with its own bench, because the fixture opens the bench in SetUp and the default
// answer is to be set before that.
TEST(HostQuestionGiven, TheAnswerOptionAnswersWithoutABox) {
  HostWindowBench bench(4, false);
  bench.options.defaultAnswer = 1;
  std::string error;
  ASSERT_TRUE(bench.Open(error)) << error;
  int32_t result = 0, answer = 0;
  bench.Instance().System().AskQuestion(&result, &answer, sim::MakeBstr(u"Sure?").release(), 0);
  EXPECT_EQ(answer, 1);
  // The fixture's TearDown does not run for this test, so it checks by itself that no unplanned
  // box came up.
  EXPECT_EQ(bench.dialogs.unexpected, 0);
}

TEST_F(HostWindowTest, AMessageOfEachSeverityIsInTheLogAndInABoxWithItsIcon) {
  // Both tables are indexed by severity. Severities 0 and 1 share the critical icon and the word
  // "error"; 2 is a warning and 3 is information.
  const QMessageBox::Icon icons[] = {QMessageBox::Critical, QMessageBox::Critical, QMessageBox::Warning,
                                     QMessageBox::Information};
  const char* names[] = {"error", "error", "warning", "information"};
  // Opening the bench may already have raised boxes, so the test counts from here: boxes[before +
  // severity] is the box of that message.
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
    // The log may hold older lines, so only the last four are read: with six lines, severity 0 is
    // at index 2 and severity 3 at index 5.
    const QString line = lines[lines.size() - 4 + severity];
    // The box keeps the message's CR LF, while the log joins the two lines with " | ". One message
    // thus takes one log line, which the counting from the end relies on.
    EXPECT_TRUE(line.endsWith(QString("[%1] message %2 | line two").arg(names[severity]).arg(severity)))
        << line.toStdString();
  }
  Click(Child<QPushButton>(*bench.window, "Copy Log"));
  // The clipboard is compared with the log kept by the services and not with the text in the
  // widget, which may be filtered.
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), bench.window->Services().Log().Text());
}

TEST_F(HostWindowTest, TheLogShowsTheChosenSeveritiesAndIsCleared) {
  auto* log = Child<QPlainTextEdit>(*bench.window, "message log");
  auto say = [&](int32_t severity, const char16_t* text) {
    int32_t result = 0;
    bench.Instance().System().ShowMessage(&result, severity, 0, sim::MakeBstr(text).release());
  };
  say(1, u"an error");
  say(2, u"a warning");
  say(3, u"a note");
  auto* filter = Child<QComboBox>(*bench.window, "log filter");
  // The three lines were written before the filter was chosen, so picking an entry has to hide or
  // bring back lines that are already in the log.
  ASSERT_TRUE(PickEntry(filter, "Errors"));
  EXPECT_TRUE(log->toPlainText().contains("an error"));
  EXPECT_FALSE(log->toPlainText().contains("a warning"));
  EXPECT_FALSE(log->toPlainText().contains("a note"));
  ASSERT_TRUE(PickEntry(filter, "Warnings and Errors"));
  EXPECT_TRUE(log->toPlainText().contains("an error") && log->toPlainText().contains("a warning"));
  EXPECT_FALSE(log->toPlainText().contains("a note"));
  // "another note" does not contain "a note", nor "another warning" "a warning", so the checks of
  // the new lines cannot be met by the old ones.
  say(3, u"another note");
  say(2, u"another warning");
  EXPECT_FALSE(log->toPlainText().contains("another note")) << "new lines are filtered too";
  EXPECT_TRUE(log->toPlainText().contains("another warning"));

  // The log is cleared while the filter hides the notes. The empty Lines() below shows that hidden
  // lines are removed too and do not come back when all messages are shown again.
  Click(Child<QPushButton>(*bench.window, "Clear Log"));
  EXPECT_EQ(log->toPlainText(), "");
  EXPECT_TRUE(bench.window->Services().Log().Lines().empty()) << "Copy Log copies what is left";
  ASSERT_TRUE(PickEntry(filter, "All Messages"));
  say(3, u"after clearing");
  // No line break means exactly one line, so nothing from before the clearing returned with the
  // wider filter.
  EXPECT_EQ(log->toPlainText().count('\n'), 0) << log->toPlainText().toStdString();
  EXPECT_TRUE(log->toPlainText().endsWith("after clearing"));
}

TEST_F(HostWindowTest, TheProgressDialogShowsTheFpgaUpdateStartedFromTheUpdatePage) {
  bench.dialogs.Next(Press(QMessageBox::Yes));  // the page asks before it updates
  std::vector<int> values;
  QString versionWhileOpen;
  // This runs inside the sheet's event loop, which starts when Trigger() opens the sheet. The
  // clicks follow the page's order: the files are searched for, then the update is started, and OK
  // closes the sheet so that Trigger() can return.
  WhenModalRuns([&](QDialog& sheet) {
    Click(Child<QPushButton>(sheet, "Search for FPGA files"));
    Click(Child<QPushButton>(sheet, "Update FPGA"));
    // Click() has returned by now and the update is over, but the sheet is still open. Read after
    // Trigger(), the label could not show whether the panel had followed in the meantime.
    versionWhileOpen = Child<QLabel>(*bench.window, "FPGA version")->text();
    Click(Child<QPushButton>(sheet, "OK"));
  });
  Trigger("Update FPGA");
  EXPECT_EQ(versionWhileOpen, "1.07") << "the probe panel follows the update while the sheet is open";
  // The version word keeps the major number in its high byte and the minor in its low byte: 0x0107
  // is shown as "1.07".
  EXPECT_EQ(bench.session->Probe().EepromWord(2), 0x0107) << "the update ran";
  QProgressDialog* progress = bench.window->Services().Progress();
  ASSERT_NE(progress, nullptr);
  const std::vector<sim::ProgressStep> steps = bench.session->Host().Record().Of<sim::ProgressStep>();
  const sim::ProgressStep* begin = nullptr;
  const sim::ProgressStep* last = nullptr;
  // Each hit overwrites the one before, so the pointers end at the last BeginProgress and the last
  // UpdateProgress. They point into steps, which must stay unchanged while they are used.
  for (const sim::ProgressStep& step : steps) {
    if (step.method == sim::HostMethod::BeginProgress) begin = &step;
    if (step.method == sim::HostMethod::UpdateProgress) last = &step;
  }
  ASSERT_TRUE(begin && last);
  EXPECT_EQ(progress->minimum(), begin->minimum);
  EXPECT_EQ(progress->maximum(), begin->maximum);
  // This check gives the next one its meaning: as the add-in stops short of the maximum, a full
  // bar can only be the host's doing.
  EXPECT_LT(last->position, begin->maximum) << "the add-in's last step is short of the end";
  EXPECT_EQ(progress->value(), progress->maximum()) << "filled to its end at EndProgress";
  EXPECT_FALSE(progress->isVisible()) << "closed at EndProgress";
  EXPECT_EQ(progress->findChild<QPushButton*>() != nullptr, begin->cancelable != 0)
      << "a Cancel button only for a cancelable progress";
  EXPECT_EQ(Child<QLabel>(*bench.window, "FPGA version")->text(), "1.07");
}

// An update's progress cannot be closed (Esc, the window's close), and while the progress
// loop runs no input reaches the sheet behind it: a second click on "Update FPGA", Esc on
// the sheet and a click through the window system all do nothing.
TEST_F(HostWindowTest, TheProgressOfAnUpdateCannotBeClosedAndLetsNoInputThrough) {
  bench.dialogs.Next(Press(QMessageBox::Yes));  // the one question
  bool tried = false, shownAfterEscape = false, shownAfterClose = false;
  QTimer inTheProgressLoop;  // fires at every turn of an event loop until the progress shows
  inTheProgressLoop.setInterval(0);
  WhenModalRuns([&](QDialog& sheet) {
    Click(Child<QPushButton>(sheet, "Search for FPGA files"));
    QPushButton* update = Child<QPushButton>(sheet, "Update FPGA");
    // Update FPGA does not return until the update is over, so whatever has to happen during it
    // must come from a timer. update is a local of this script and is captured by value, so the
    // slot does not refer to a variable that ends with the script.
    QObject::connect(&inTheProgressLoop, &QTimer::timeout, [&, update] {
      QProgressDialog* progress = bench.window->Services().Progress();
      // Before the update there may be no progress dialog yet, or one that is not showing; the
      // timer then simply tries again at its next turn.
      if (progress == nullptr || !progress->isVisible()) return;
      // The timer is stopped first because the steps below may run events themselves, and a timer
      // still active would start them a second time.
      inTheProgressLoop.stop();
      tried = true;
      QTest::keyClick(progress, Qt::Key_Escape);
      shownAfterEscape = progress->isVisible();
      progress->close();
      shownAfterClose = progress->isVisible();
      // Three ways in are tried: a click and a key sent straight to the widgets, then a mouse
      // click sent to the sheet's native window, which takes the route of real input. For that one
      // the button's centre is converted to the sheet's coordinates.
      Click(update);
      QTest::keyClick(&sheet, Qt::Key_Escape);
      QTest::mouseClick(sheet.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                        update->mapTo(&sheet, update->rect().center()));
    });
    // It has to be started before the click below, which only comes back when the update is done.
    inTheProgressLoop.start();
    Click(update);
    EXPECT_TRUE(sheet.isVisible()) << "Esc did not reach the sheet";
    Click(Child<QPushButton>(sheet, "OK"));
  });
  Trigger("Update FPGA");
  EXPECT_TRUE(tried) << "the steps ran inside the progress loop";
  EXPECT_TRUE(shownAfterEscape);
  EXPECT_TRUE(shownAfterClose);
  // One erase of the flash for one update: a second click that got through would have started
  // another.
  EXPECT_EQ(bench.session->Probe().Flash().erases, 1u);
  EXPECT_EQ(bench.session->Probe().EepromWord(2), 0x0107);
  EXPECT_EQ(bench.window->Services().Log().Text().find("busy"), std::string::npos)
      << "no click reached the page: " << bench.window->Services().Log().Text();
}

TEST_F(HostWindowTest, BoxesTheSheetRaisesSitOverTheSheetAndOthersOverTheHostWindow) {
  QWidget* sheetShown = nullptr;
  QWidget* questionOver = nullptr;
  bench.dialogs.Next([&](QDialog& question) {
    // The parent is read before No is pressed, while the question is still open.
    questionOver = question.parentWidget();
    return Press(QMessageBox::No)(question);
  });
  const size_t before = bench.dialogs.boxes.size();
  // Help raises its box first, so that box is boxes[before]. The question of the update comes
  // later and is answered by the script queued above.
  WhenModalRuns([&](QDialog& sheet) {
    sheetShown = &sheet;
    Click(Child<QPushButton>(sheet, "Help"));
    ASSERT_TRUE(SelectPage(sheet, "Update FPGA"));
    Click(Child<QPushButton>(sheet, "Search for FPGA files"));
    Click(Child<QPushButton>(sheet, "Update FPGA"));
  });
  Trigger("Setup");
  ASSERT_NE(sheetShown, nullptr);
  ASSERT_GT(bench.dialogs.boxes.size(), before) << "Help said something";
  // The parent is only compared as an address, as the sheet is no longer open at this point.
  EXPECT_EQ(bench.dialogs.boxes[before].parent, sheetShown) << bench.dialogs.boxes[before].text.toStdString();
  EXPECT_EQ(questionOver, sheetShown);

  int32_t result = 0;
  bench.Instance().System().ShowMessage(&result, 3, 0, sim::MakeBstr(u"No window is open").release());
  // With no sheet open the same kind of message has to fall back to the host window as its parent.
  EXPECT_EQ(bench.dialogs.boxes.back().parent, bench.window.get());
}

TEST_F(HostWindowTest, ABoxOfAShortTextIsWideEnoughForItsTitle) {
  int width = 0, wanted = 0;
  // The width is measured while the box is shown, since ShowMessage returns only after it has
  // closed. The wanted width is 36 average characters in the box's own font, so the check does not
  // depend on the font in use.
  bench.dialogs.SetOnShow([&](QDialog& box) {
    width = box.width();
    wanted = box.fontMetrics().averageCharWidth() * 36;
  });
  int32_t result = 0;
  bench.Instance().System().ShowMessage(&result, 1, 0, sim::MakeBstr(u"Open failed.").release());
  // The callback writes to local variables of this test, so it has to be taken out before they go
  // out of scope.
  bench.dialogs.SetOnShow(nullptr);
  EXPECT_GE(width, wanted);
}

TEST_F(HostWindowTest, CancelInACancelableProgressAnswersCancel) {
  sim::ProbeSystemObject& system = bench.Instance().System();
  // cancel starts at -1, which is neither answer, so the 0 expected below must have been written
  // by the call.
  int32_t result = 0, cancel = -1;
  // The progress can be cancelled and runs from 0 to 10. Unlike a question this call returns at
  // once, and the dialog stays open until EndProgress.
  system.BeginProgress(&result, 1, sim::MakeBstr(u"Loading ...").release(), 0, 10);
  QProgressDialog* progress = bench.window->Services().Progress();
  ASSERT_NE(progress, nullptr);
  EXPECT_TRUE(progress->isVisible());
  system.UpdateProgress(&result, &cancel, sim::MakeBstr(u"Loading ...").release(), 3);
  EXPECT_EQ(cancel, 0);
  // The click itself tells the add-in nothing. It learns of the cancel from its next
  // UpdateProgress, and EndProgress reports it once more.
  Click(Child<QPushButton>(*progress, QString()));
  system.UpdateProgress(&result, &cancel, sim::MakeBstr(u"Loading ...").release(), 4);
  EXPECT_EQ(cancel, 1);
  system.EndProgress(&result, &cancel);
  EXPECT_EQ(cancel, 1);
  EXPECT_FALSE(progress->isVisible());
}

TEST_F(HostWindowTest, APacketPickedInTheEditorReachesTheEventsPageAndTheRecognizer) {
  sim::SimProbe& probe = bench.session->Probe();
  // The recognizer may have been written when the bench was opened, so only a count above this one
  // shows that the pick reached the probe.
  const uint32_t writes = probe.RecognizerWriteCount(0, 2);
  QString title;
  bench.dialogs.Next([&](QDialog& editor) {
    title = editor.windowTitle();
    QPushButton* ok = Child<QPushButton>(editor, "OK");
    // OK stays disabled until both a name and a pattern are typed.
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClicks(Child<QLineEdit>(editor, "packet name"), "TS1 Ordered Set");
    QTest::keyClicks(Child<QLineEdit>(editor, "pattern"), "bc 4a");
    EXPECT_TRUE(ok->isEnabled());
    Click(ok);
    // The click on OK has already finished the editor, so the script passes on the result the
    // editor has and does not choose one.
    return editor.result();
  });
  QString picked;
  WhenModalRuns([&](QDialog& sheet) {
    QWidget* page = Child<QWidget>(sheet, "Events");
    // The editor opens from this click and is answered by the script queued above, so the button
    // carries the packet's name by the time the click returns.
    Click(Child<QPushButton>(*page, "Select Packet 2"));
    picked = Child<QPushButton>(*page, "Select Packet 2")->text();
    Click(Child<QPushButton>(sheet, "OK"));
  });
  Trigger("Events");
  EXPECT_EQ(title, "InfiniBand Packet Event Editor");
  EXPECT_EQ(picked, "TS1 Ordered Set");
  EXPECT_GT(probe.RecognizerWriteCount(0, 2), writes);
  EXPECT_FALSE(probe.RecognizerImage(0, 2).empty());
  // Packet 1 was left alone, so a different image shows that the pattern went to packet 2 and is
  // not the same content for both.
  EXPECT_NE(probe.RecognizerImage(0, 2), probe.RecognizerImage(0, 1));
  const VxString properties = bench.Instance().Query(u"GetProperties").answer;
  // The typed "bc 4a" is stored in upper case without the space, and the mask that was left empty
  // becomes FFFF, so each bit of both bytes is compared.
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
  // Replugging only makes the probe answer again. The add-in keeps its offline state until a
  // search is started, which is what the button does.
  Trigger("Replug Probe");
  EXPECT_EQ(ProbeState(), "offline") << "nothing looked for the probe yet";
  Click(Child<QPushButton>(*bench.window, "Find Probe"));
  EXPECT_EQ(ProbeState(), "online");
  EXPECT_EQ(Child<QLabel>(*bench.window, "probe id")->text(), id);
}

TEST_F(HostWindowTest, NoToTheLinkTestQuestionSaysNoWindowOpened) {
  VxString document = bench.Instance().Query(u"GetProperties").answer;
  const size_t at = document.find(u"<AcqMode Mode='0'/>");
  ASSERT_NE(at, VxString::npos);
  // 19 is the length of the element searched for. The new text is just as long, so the rest of the
  // document stays where it was.
  document.replace(at, 19, u"<AcqMode Mode='4'/>");
  ASSERT_TRUE(bench.Instance().SetProperties(document).Ok());
  bool opened = false;
  bench.dialogs.Next([&](QDialog& question) {
    // No is pressed first, and the zero timer fires at the next turn of an event loop. If a sheet
    // opened after the answer, the timer would run in that sheet's loop, note it and close it, and
    // the test would fail without hanging in the sheet.
    const int answer = Press(QMessageBox::No)(question);
    // Whatever opens after the answer is closed again, and noted.
    QTimer::singleShot(0, [&] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        opened = true;
        dialog->reject();
      }
    });
    return answer;
  });
  Trigger("MUX");
  FinishWatch();
  EXPECT_FALSE(opened);
  const QString status = bench.window->statusBar()->currentMessage();
  EXPECT_TRUE(status.contains("opened no window")) << status.toStdString();
  EXPECT_FALSE(status.contains("done")) << status.toStdString();
}

TEST_F(HostWindowTest, ClearFaultsShowsTheProbeAnsweringAtOnce) {
  // From the first transfer on each one fails. The label shows this only after Refresh(), whereas
  // no Refresh() follows Clear Faults below: the action has to update the label by itself.
  bench.session->Probe().FailFromNthTransfer(1);
  bench.window->Refresh();
  EXPECT_EQ(Child<QLabel>(*bench.window, "bench probe")->text(), "not answering (unplugged or failing)");
  Trigger("Clear Faults");
  EXPECT_EQ(Child<QLabel>(*bench.window, "bench probe")->text(), "answering");
}

TEST_F(HostWindowTest, NothingMovesWhenTheProbeGoesOffline) {
  // Pending layout work is finished first, so that a late first layout is not mistaken for a move.
  QApplication::processEvents();
  auto* find = Child<QPushButton>(*bench.window, "Find Probe");
  auto* firstModule = Child<QGroupBox>(*bench.window, "module Analyzer W");
  const QPoint findAt = find->mapTo(bench.window.get(), QPoint());
  const QRect moduleAt = firstModule->geometry();
  Trigger("Unplug Probe");
  QApplication::processEvents();
  // The positions are worth comparing only if the panel really shows the offline state.
  ASSERT_EQ(ProbeState(), "offline");
  EXPECT_EQ(find->mapTo(bench.window.get(), QPoint()), findAt);
  EXPECT_EQ(firstModule->geometry(), moduleAt);
}

TEST_F(HostWindowTest, ThePropertiesDocumentIsShownIndentedAndReadOnly) {
  QString text;
  bool readOnly = false;
  // The viewer's content is copied inside the script, as the dialog may be gone once Trigger()
  // returns. Rejected closes it as a person would who has finished reading.
  bench.dialogs.Next([&](QDialog& viewer) {
    auto* document = Child<QPlainTextEdit>(viewer, "document");
    text = document->toPlainText();
    readOnly = document->isReadOnly();
    return int(QDialog::Rejected);
  });
  Trigger("Properties Document");
  EXPECT_TRUE(readOnly);
  EXPECT_TRUE(text.startsWith("<Properties>")) << text.left(200).toStdString();
  // A nested element starts on a line of its own, four spaces in.
  EXPECT_TRUE(text.contains("\n    <LaneMode Mode=")) << text.toStdString();
  EXPECT_TRUE(text.endsWith("</Properties>"));
}

// A file dialog answered with path, typed into its name field as a person does, after the file
// type was picked from its list when one is given.
std::function<int(QDialog&)> ChooseFile(const std::filesystem::path& path, const char* fileType = nullptr) {
  // The path is captured by value, because the script runs later, when the dialog opens, and a
  // temporary path given by the caller is gone by then.
  return [path, fileType](QDialog& dialog) {
    auto* files = qobject_cast<QFileDialog*>(&dialog);
    EXPECT_NE(files, nullptr) << "a file dialog";
    // A wrong dialog is rejected so that it closes and the test goes on to fail, where an
    // unanswered one would keep it waiting.
    if (files == nullptr) return int(QDialog::Rejected);
    // Only the file name is typed below, so the folder has to be set on the dialog first.
    files->setDirectory(QString::fromStdString(path.parent_path().string()));
    if (fileType != nullptr) {
      EXPECT_TRUE(PickEntry(files->findChild<QComboBox*>("fileTypeCombo"), fileType)) << fileType;
    }
    // These are the object names inside Qt's own file dialog; a native dialog of the platform has
    // no such child widgets.
    auto* name = files->findChild<QLineEdit*>("fileNameEdit");
    EXPECT_NE(name, nullptr);
    if (name == nullptr) return int(QDialog::Rejected);
    name->setText(QString::fromStdString(path.filename().string()));
    // accept() is protected in QFileDialog, so it is called by name as a slot. It runs the
    // dialog's own checks on the name, which is why the result is then read from the dialog and
    // not taken to be Accepted.
    QMetaObject::invokeMethod(files, "accept");
    return files->result();
  };
}

TEST_F(HostWindowTest, ASavedConfigurationRestoresIntoANewInstanceOnline) {
  // The process id in the name keeps test runs at the same time from using each other's file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("vxhost-window-" + std::to_string(::getpid()) + ".cfg");
  QString labelsBefore[4][4];
  for (int group = 0; group < 4; ++group)
    for (int row = 0; row < 4; ++row) labelsBefore[group][row] = Pods(group)->topLevelItem(row)->text(1);
  bench.dialogs.Next(ChooseFile(file));
  const size_t boxes = bench.dialogs.boxes.size();
  Trigger("Save Configuration...");
  ASSERT_EQ(bench.dialogs.boxes.size(), boxes) << bench.dialogs.boxes.back().text.toStdString();
  ASSERT_TRUE(std::filesystem::is_regular_file(file))
      << bench.window->statusBar()->currentMessage().toStdString();
  // The old instance is remembered only to be compared by address; it must not be used once the
  // restore has replaced it.
  const sim::AddInInstance* before = bench.session->Instance();
  bench.dialogs.Next(ChooseFile(file));
  Trigger("Restore Configuration...");
  std::filesystem::remove(file);
  ASSERT_NE(bench.session->Instance(), nullptr);
  EXPECT_NE(bench.session->Instance(), before) << "a new instance";
  EXPECT_EQ(ProbeState(), "online");
  ExpectPanelsShowTheHostsLabels();
  for (int group = 0; group < 4; ++group)
    for (int row = 0; row < 4; ++row)
      EXPECT_EQ(Pods(group)->topLevelItem(row)->text(1), labelsBefore[group][row])
          << kLetters[group] << " pod " << row << ": the restored labels are the saved ones";
  // The action is looked up again after the restore, since the window entries come from the new
  // instance.
  QAction* events = bench.Action("Events");
  ASSERT_NE(events, nullptr) << "the restored instance keeps its windows";
  // OK closes the sheet; without it events->trigger() would not return.
  WhenModalRuns([](QDialog& sheet) { Click(Child<QPushButton>(sheet, "OK")); });
  events->trigger();
}

TEST_F(HostWindowTest, HelpIsNamedInAMessageAndOpenedWhenTheFileExists) {
  std::vector<QUrl> opened;
  // The opener is replaced so that no real viewer starts. It records the URL and returns true,
  // which stands for a viewer that was started.
  bench.window->Services().SetHelpOpener([&](const QUrl& url) {
    opened.push_back(url);
    return true;
  });
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("vxhost-help-" + std::to_string(::getpid()) + ".chm");
  std::ofstream(file) << "help";
  // The first path exists and the second does not. Both must give one message that names the page
  // and the file, but only the first may reach the opener.
  for (const std::filesystem::path& path : {file, file.parent_path() / "missing.chm"}) {
    const size_t boxes = bench.dialogs.boxes.size();
    int32_t result = 0;
    // The command's argument is the help file's path followed by "::/" and the page in it, the
    // usual form for a page of a compiled help file.
    bench.Instance().System().RunSystemCommand(
        &result, sim::MakeBstr(u"DisplayHelp").release(),
        sim::MakeBstr(Utf8ToText(path.string() + "::/setup.htm")).release());
    EXPECT_EQ(result, 1);
    ASSERT_EQ(bench.dialogs.boxes.size(), boxes + 1);
    const QString text = bench.dialogs.boxes.back().text;
    EXPECT_TRUE(text.contains("setup.htm") && text.contains(QString::fromStdString(path.string())))
        << text.toStdString();
  }
  // The file is removed before the ASSERT below, which could leave the test early.
  std::filesystem::remove(file);
  ASSERT_EQ(opened.size(), 1u) << "only the file that exists is opened";
  EXPECT_EQ(opened[0].toLocalFile().toStdString(), file.string());
}

TEST_F(HostWindowTest, AHelpViewerThatCannotStartIsSaidInTheWindow) {
  bench.window->Services().SetHelpOpener([](const QUrl&) { return false; });
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("vxhost-noviewer-" + std::to_string(::getpid()) + ".chm");
  std::ofstream(file) << "help";
  const size_t boxes = bench.dialogs.boxes.size();
  int32_t result = 0;
  bench.Instance().System().RunSystemCommand(
      &result, sim::MakeBstr(u"DisplayHelp").release(),
      sim::MakeBstr(Utf8ToText(file.string() + "::/setup.htm")).release());
  std::filesystem::remove(file);
  // Two boxes: the message that names the help, as in a run that works, and then the warning that
  // the viewer did not start. The warning is the last one and is read through back().
  ASSERT_EQ(bench.dialogs.boxes.size(), boxes + 2);
  const ShownBox& said = bench.dialogs.boxes.back();
  EXPECT_EQ(said.icon, QMessageBox::Warning);
  EXPECT_TRUE(
      said.text.startsWith("No help viewer could be started for " + QString::fromStdString(file.string())))
      << said.text.toStdString();
  EXPECT_TRUE(Child<QPlainTextEdit>(*bench.window, "message log")->toPlainText().contains("No help viewer"));
}

TEST_F(HostWindowTest, ThePropertiesDocumentSavedToAFileLoadsBack) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("vxhost-props-" + std::to_string(::getpid()) + ".xml");
  bench.dialogs.Next(ChooseFile(file));
  Trigger("Save Properties...");
  // Opened as binary so that the line ends are read just as they were written, which the CR LF
  // checks need.
  std::ifstream saved(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  // The ASSERT also covers the replace() below, which needs a position that was found. 20 there is
  // the length of the element.
  ASSERT_NE(text.find("<LaneMode Mode='0'/>"), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with("</Properties>\r\n")) << "one line end after the last line";
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'))
      << "every line ends CR LF, as the document's own lines do";
  text.replace(text.find("<LaneMode Mode='0'/>"), 20, "<LaneMode Mode='2'/>");
  // The stream is a temporary, so the file is written and closed at the end of this line, before
  // the load reads it.
  std::ofstream(file, std::ios::trunc) << text;
  bench.dialogs.Next(ChooseFile(file));
  Trigger("Load Properties...");
  std::filesystem::remove(file);
  EXPECT_NE(bench.Instance().Query(u"GetProperties").answer.find(u"<LaneMode Mode='2'/>"), VxString::npos);
}

TEST_F(HostWindowTest, ExportCaptureWritesTheProbesTrafficInTheFormatOfTheName) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("vxhost-capture-" + std::to_string(::getpid()) + ".vcd");
  // No file type is picked, so the .vcd in the name is what asks for a value change dump.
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
  // The ASSERT has to come before boxes[before] is read, which would be out of range if no box had
  // come.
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
  // The menu is found by its title with the letter mark still in it, so another mark in the title
  // would make the list come back empty.
  for (QMenu* candidate : bench.window->menuBar()->findChildren<QMenu*>())
    if (candidate->title() == "&Add-in") menu = candidate;
  if (menu == nullptr) return titles;
  int separators = 0;
  for (QAction* action : menu->actions()) {
    // The count goes up only at a separator, as the left side of the && is tested first. After the
    // first separator the entries are collected, and the second one ends the loop.
    if (action->isSeparator() && ++separators == 2) break;
    if (separators == 1 && !action->isSeparator())
      titles.push_back(action->text().remove(QChar('&')).toStdString());  // without its letter mark
  }
  return titles;
}

TEST_F(HostWindowTest, TheAddInMenuListsWindowsInTheOrderTheyWereRegistered) {
  std::vector<std::string> registered;
  // The record holds events of several kinds in the order they came; only the window registrations
  // are taken, so registered is the order the menu has to show.
  for (const sim::RecordEntry& entry : bench.session->Host().Record().Entries()) {
    if (const auto* window = std::get_if<sim::WindowRegistration>(&entry.event))
      registered.push_back(TextToUtf8(window->title));
  }
  // Two empty lists would be equal as well, so the comparison below proves something only if there
  // are windows.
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

TEST_F(HostWindowTest, TheHostsFileDialogsAreSizedAsTheAddInsWithWholeColumns) {
  QSize hostSize;
  // The starting value differs from the expected one, so the check fails if the dialog has no tree
  // view to read.
  QHeaderView::ResizeMode sizeColumn = QHeaderView::Interactive;
  bench.dialogs.Next([&](QDialog& dialog) {
    hostSize = dialog.size();
    if (auto* view = dialog.findChild<QTreeView*>("treeView"))
      sizeColumn = view->header()->sectionResizeMode(1);
    return int(QDialog::Rejected);
  });
  Trigger("Save Properties...");
  QSize addInSize;
  WhenModalRuns([&](QDialog& sheet) {
    ASSERT_TRUE(SelectPage(sheet, "Debug"));
    // This has to be set up before the click on Browse..., which does not return while the file
    // dialog is open.
    WhenFileDialogOpens("", nullptr, [&](QFileDialog& dialog) { addInSize = dialog.size(); });
    Click(Child<QPushButton>(sheet, "Browse..."));
  });
  Trigger("Debug");
  EXPECT_EQ(sizeColumn, QHeaderView::ResizeToContents) << "the size column is never cut";
  EXPECT_FALSE(addInSize.isEmpty());
  EXPECT_EQ(hostSize, addInSize);
  // expandedTo() takes the larger of each dimension, so the result equals the screen's size only
  // if the dialog is larger in neither. On 800x600 a dialog of 700x500 leaves 800x600, while
  // 900x500 gives 900x600 and fails.
  EXPECT_TRUE(bench.window->screen()->availableGeometry().size().expandedTo(hostSize) ==
              bench.window->screen()->availableGeometry().size())
      << "no larger than the screen";
}

// Debug and Stimulus open the sheet on their page, whatever letter its tab carries.
TEST_F(HostWindowTest, DebugAndStimulusOpenTheSheetOnTheirPage) {
  // Each name serves both as the menu entry to trigger and as the tab text expected, once the
  // tab's letter mark is taken out.
  for (const char* page : {"Debug", "Stimulus"}) {
    QString shown;
    // Read once the host has picked the page, which it does as the sheet starts to run.
    WhenModalRuns([&](QDialog& sheet) {
      QApplication::processEvents();
      if (auto* pages = sheet.findChild<QTabWidget*>("pages"))
        shown = pages->tabText(pages->currentIndex()).remove('&');
    });
    Trigger(page);
    EXPECT_EQ(shown, page);
  }
}

struct SaveCase {
  // It is the end of the test's name and also part of the folder's name, so each case saves into a
  // folder of its own.
  const char* name;
  const char* action;
  const char* fileType;  // picked from the dialog's list; null: the first, as it opens
  const char* typed;
  const char* written;
};

class SaveDialog : public HostWindowTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveDialog, ANameWithoutExtensionGetsTheChosenFileTypes) {
  const SaveCase& c = GetParam();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vxhost-save-" + std::to_string(::getpid()) + c.name);
  std::filesystem::create_directories(folder);
  bench.dialogs.Next(ChooseFile(folder / c.typed, c.fileType));
  const size_t boxes = bench.dialogs.boxes.size();
  Trigger(c.action);
  std::vector<std::string> written;
  // The whole folder is listed, so an additional file, such as one under the bare name, fails the
  // test as much as a missing one.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    written.push_back(entry.path().filename().string());
  // The folder is removed before the checks, so a failure leaves nothing behind.
  std::filesystem::remove_all(folder);
  EXPECT_EQ(bench.dialogs.boxes.size(), boxes) << bench.dialogs.boxes.back().text.toStdString();
  EXPECT_EQ(written, std::vector<std::string>{c.written});
}

// An extension is added only when the typed name has none and the chosen file type has one:
// "trace" becomes trace.sr for sigrok sessions, "props.txt" stays as typed, and with "All Files
// (*)" "props" gets nothing.
INSTANTIATE_TEST_SUITE_P(
    Files, SaveDialog,
    ::testing::Values(
        SaveCase{"Configuration", "Save Configuration...", nullptr, "conf1", "conf1.cfg"},
        SaveCase{"Properties", "Save Properties...", nullptr, "props", "props.xml"},
        SaveCase{"OwnExtension", "Save Properties...", nullptr, "props.txt", "props.txt"},
        SaveCase{"Capture", "Export Capture...", "Value Change Dumps (*.vcd)", "trace", "trace.vcd"},
        SaveCase{"SigrokCapture", "Export Capture...", "sigrok Sessions (*.sr)", "trace", "trace.sr"},
        SaveCase{"AnyName", "Save Properties...", "All Files (*)", "props", "props"}),
    [](const auto& info) { return std::string(info.param.name); });

// The editor's checks as a person types, on the dialog alone.
struct EditorCase {
  const char* name;
  const char* packet;
  const char* pattern;
  const char* mask;
  bool accepted;
  // It is null in the refused cases, so it may be read only after a selection was returned.
  const char* patternText;  // the answer when accepted
};

// Derived from TestWithParam alone, as the editor needs no host window, add-in or probe.
class PacketEditorChecks : public ::testing::TestWithParam<EditorCase> {};

TEST_P(PacketEditorChecks, OkOnlyForAWholePatternAndAMaskNoLongerThanIt) {
  const EditorCase& c = GetParam();
  // The dialog is neither shown nor run; its fields take the keys and Selection() answers all the
  // same.
  vxhost::PacketEventDialog editor("InfiniBand", "", nullptr);
  // The texts are typed key by key because setText() bypasses a line edit's input validator, and
  // one case depends on keys being refused.
  QTest::keyClicks(Child<QLineEdit>(editor, "packet name"), c.packet);
  QTest::keyClicks(Child<QLineEdit>(editor, "pattern"), c.pattern);
  QTest::keyClicks(Child<QLineEdit>(editor, "mask"), c.mask);
  EXPECT_EQ(Child<QPushButton>(editor, "OK")->isEnabled(), c.accepted);
  // The problem label, the OK button and Selection() have to agree: a refused input gives a
  // reason, a disabled button and no selection.
  EXPECT_EQ(Child<QLabel>(editor, "problem")->text().isEmpty(), c.accepted);
  const std::optional<sim::EventSelection> selection = editor.Selection();
  ASSERT_EQ(selection.has_value(), c.accepted);
  if (selection) {
    EXPECT_EQ(TextToUtf8(*selection->patternText), c.patternText);
  }
}

// Mask bytes that are missing count as FF: F0 on the two bytes BC4A becomes F0FF. Half a byte is
// refused in the pattern and in the mask, and so is a mask of two bytes on a pattern of one. In
// "xyzBC" the first three keys are not hex digits and leave no trace, so BC is accepted.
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
