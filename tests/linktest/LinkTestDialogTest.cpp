// The link test dialogs built in the test's process over a model whose counters the test
// sets: the rows, the rates, start and stop, the timer (fired by the test), OK and Cancel
// with the restore copy, and help.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "linktest/CvxTamberBistDialog.h"
#include "linktest/CvxTamberSertDialog.h"
#include "platform/Format.h"
#include "platform/qt/QtText.h"
#include "tests/linktest/support/LinkTestBench.h"
#include "tests/support/TestRegistry.h"
#include "tests/ui/support/LetterCheck.h"
#include "tests/ui/support/WidgetDriver.h"

namespace {

QTableWidget* List(QDialog& dialog, int control) {
  return Child<QTableWidget>(dialog, QStringLiteral("list %1").arg(control));
}

QStringList Row(QTableWidget* list, int row) {
  QStringList texts;
  for (int column = 0; column < list->columnCount(); ++column) {
    const QTableWidgetItem* item = list->item(row, column);
    texts << (item ? item->text() : QString());
  }
  return texts;
}

// The column titles, each with the width it has at least.
QStringList Headers(QTableWidget* list, const std::vector<int>& widths) {
  QStringList texts;
  for (int column = 0; column < list->columnCount(); ++column) {
    const int least = column < static_cast<int>(widths.size()) ? widths[column] : 0;
    texts << list->horizontalHeaderItem(column)->text() +
                 (list->columnWidth(column) >= least ? " ok" : " narrow");
  }
  return texts;
}

constexpr const char* kChannels = "ABCDEFGHIJKLMNPQ";

// OK, Cancel, Help and the SERT dialog's Stimulus Out (its two choices share the box's letter):
// each a letter of its own. The start and stop button is a picture, with no text to take one
// from; Update is hidden once the dialog shows.
template <class Dialog>
int ClaimLettersOf(const std::string& where) {
  LinkTestBench bench;
  int claimed = 0;
  bench.Run<Dialog>([&](Dialog& dialog) {
    WindowLetters letters(where);
    letters.ClaimControls(dialog, {});
    claimed = letters.Claimed();
  });
  return claimed;
}

TEST(LinkTestDialogs, EveryLabelledControlHasALetterOfItsOwn) {
  EXPECT_EQ(ClaimLettersOf<CvxTamberBistDialog>("BIST"), 3);
  EXPECT_EQ(ClaimLettersOf<CvxTamberSertDialog>("SERT"), 4);
}

TEST(BistDialog, ListsTheFiveCountersOfEveryLaneInChannelOrder) {
  LinkTestBench bench;
  for (uint32_t lane = 0; lane < 16; ++lane)
    bench.model->counters[lane] = {1000000 + lane, lane, 100 + lane, 200 + lane, 300 + lane};
  bench.model->counters[7] = {4000000000u, 0, 0, 0, 0};
  bench.Run<CvxTamberBistDialog>([&](CvxTamberBistDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Built-In Self Test");
    EXPECT_EQ(Child<QLabel>(dialog, "heading")->text(), "Built-In Self Test for SERDES");
    QTableWidget* list = List(dialog, 9219);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Headers(list, {55, 65, 65, 75, 85, 80, 90}),
              QStringList({"Channel ok", "BIST Cycle ok", "BIST Error ok", "8B/10B Error ok",
                           "Disparity Error ok", "Rx FIFO Error ok", "Error Rate ok"}));
    EXPECT_TRUE(list->showGrid());
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
    ASSERT_EQ(list->rowCount(), 16);
    for (int lane = 0; lane < 16; ++lane) {
      if (lane == 7) continue;
      const QString n = QString::number(lane);
      EXPECT_EQ(Row(list, lane), QStringList({QString(QChar(kChannels[lane])),
                                              QString::number(1000000 + lane), n, QString::number(100 + lane),
                                              QString::number(200 + lane), QString::number(300 + lane),
                                              ToQString(FormatText(u"%e", lane / (1000000.0 + lane)))}))
          << lane;
    }
    EXPECT_EQ(Row(list, 7), QStringList({"H", "4000000000", "0", "0", "0", "0", "0.000000e+00"}));
    EXPECT_EQ(Row(list, 0).last(), "0.000000e+00") << "no errors, rate 0";
    EXPECT_EQ(Row(list, 1).last(), "9.999990e-07");
  });
}

TEST(BistDialog, TabLeavesTheTableForTheButtons) {
  LinkTestBench bench;
  bench.Run<CvxTamberBistDialog>([&](CvxTamberBistDialog& dialog) {
    QTableWidget* list = List(dialog, 9219);
    ASSERT_NE(list, nullptr);
    list->setFocus(Qt::TabFocusReason);
    list->setCurrentCell(0, 0);
    QStringList reached;
    for (int press = 0; press < 8; ++press) {
      QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
      if (dialog.focusWidget() == list) break;
      reached << dialog.focusWidget()->objectName();
    }
    EXPECT_EQ(list->currentColumn(), 0) << "Tab did not walk the cells";
    for (const char* button : {"start stop", "OK", "Help"})
      EXPECT_TRUE(reached.contains(button)) << button << " in " << reached.join(", ").toStdString();
  });
}

TEST(BistDialog, AnErrorOnOneLaneShowsInItsRowAndRateOnlyAfterTheNextTick) {
  LinkTestBench bench;
  for (LaneCounters& lane : bench.model->counters) lane = {1000000, 0, 0, 0, 0};
  bench.Run<CvxTamberBistDialog>([&](CvxTamberBistDialog& dialog) {
    Click(Child<QPushButton>(dialog, "start stop"));
    ASSERT_TRUE(dialog.TimerRunning());
    bench.model->counters[9] = {2000000, 5, 3, 2, 1};
    QTableWidget* list = List(dialog, 9219);
    EXPECT_EQ(Row(list, 9)[2], "0") << "nothing is read between ticks";
    const int reads = bench.model->reads;
    dialog.OnTimer(dialog.Test().timerId + 1);  // another window timer
    EXPECT_EQ(bench.model->reads, reads);
    dialog.OnTimer(dialog.Test().timerId);
    EXPECT_EQ(bench.model->reads, reads + 1);
    EXPECT_EQ(Row(list, 9), QStringList({"J", "2000000", "5", "3", "2", "1", "2.500000e-06"}));
    for (int lane : {0, 8, 10, 15}) EXPECT_EQ(Row(list, lane).last(), "0.000000e+00") << lane;
  });
}

TEST(BistDialog, ALaneWithoutCyclesHasRateZeroEvenWithErrors) {
  LinkTestBench bench;
  bench.model->counters[3] = {0, 12, 0, 0, 0};
  bench.Run<CvxTamberBistDialog>([&](CvxTamberBistDialog& dialog) {
    EXPECT_EQ(Row(List(dialog, 9219), 3), QStringList({"D", "0", "12", "0", "0", "0", "0.000000e+00"}));
  });
}

TEST(BistDialog, StartAndStopSwitchTheModeTheTimerAndThePictureAndHandTheSetupOverEachTime) {
  LinkTestBench bench;
  bench.Run<CvxTamberBistDialog>([&](CvxTamberBistDialog& dialog) {
    EXPECT_FALSE(dialog.TimerRunning());
    EXPECT_EQ(dialog.ButtonPicture(), 8073);
    EXPECT_FALSE(Shown(Child<QPushButton>(dialog, "Update")));
    QPushButton* button = Child<QPushButton>(dialog, "start stop");
    Click(button);
    EXPECT_EQ(bench.working->GetAcqMode(), 4u);
    EXPECT_TRUE(dialog.TimerRunning());
    EXPECT_EQ(dialog.ButtonPicture(), 8074);
    Click(button);
    EXPECT_EQ(bench.working->GetAcqMode(), 0u);
    EXPECT_FALSE(dialog.TimerRunning());
    EXPECT_EQ(dialog.ButtonPicture(), 8073);
    Click(Child<QPushButton>(dialog, "OK"));
  });
  ASSERT_EQ(bench.model->handedOver.size(), 2u);
  EXPECT_EQ(bench.model->handedOver[0].acqMode, 4u);
  EXPECT_EQ(bench.model->handedOver[1].acqMode, 0u);
  EXPECT_EQ(bench.result, QDialog::Accepted);
}

TEST(BistDialog, OpenedWhileTheTestRunsStartsTheTimerAtOnceWithTheStopPicture) {
  LinkTestBench bench;
  bench.modelSetup.SetAcqMode(4);
  bench.Run<CvxTamberBistDialog>([&](CvxTamberBistDialog& dialog) {
    EXPECT_TRUE(dialog.TimerRunning());
    EXPECT_EQ(dialog.ButtonPicture(), 8074);
  });
}

TEST(BistDialog, NothingIsReadBeforeTheDialogShows) {
  LinkTestBench bench;
  CvxTamberBistDialog dialog(bench.addIn.get(), bench.model.get(), &bench.modelSetup,
                             CLSID_vxProbeAddInV7108);
  dialog.UpdateView();
  bench.modelSetup.SetAcqMode(4);
  EXPECT_FALSE(dialog.Initialized());
  EXPECT_EQ(bench.model->reads, 0);
}

TEST(BistDialog, CancelHandsTheModelTheSetupFromBeforeTheDialogAndOkKeepsTheTestRunning) {
  struct Case {
    const char* button;
    uint32_t acqModeLast;  // handed to the model last
    size_t handOvers;
  };
  for (const Case& c : {Case{"Cancel", 0, 2}, Case{"OK", 4, 1}}) {
    LinkTestBench bench;
    bench.Run<CvxTamberBistDialog>([&](CvxTamberBistDialog& dialog) {
      Click(Child<QPushButton>(dialog, "start stop"));
      Click(Child<QPushButton>(dialog, c.button));
      EXPECT_FALSE(dialog.TimerRunning()) << c.button;
      EXPECT_FALSE(dialog.isVisible()) << c.button;
    });
    ASSERT_EQ(bench.model->handedOver.size(), c.handOvers) << c.button;
    EXPECT_EQ(bench.model->handedOver.back().acqMode, c.acqModeLast) << c.button;
    EXPECT_EQ(bench.modelSetup.GetAcqMode(), c.acqModeLast) << c.button;
  }
}

TEST(BistDialog, TheProbeLostDuringTheTestShowsZerosOnEveryLane) {
  LinkTestBench bench;
  for (LaneCounters& lane : bench.model->counters) lane = {500, 5, 1, 1, 1};
  bench.Run<CvxTamberBistDialog>([&](CvxTamberBistDialog& dialog) {
    Click(Child<QPushButton>(dialog, "start stop"));
    QTableWidget* list = List(dialog, 9219);
    EXPECT_EQ(Row(list, 0)[1], "500");
    bench.model->readFails = true;
    dialog.OnTimer(dialog.Test().timerId);
    ASSERT_EQ(list->rowCount(), 16);
    for (int lane = 0; lane < 16; ++lane)
      EXPECT_EQ(Row(list, lane).mid(1), QStringList({"0", "0", "0", "0", "0", "0.000000e+00"})) << lane;
    EXPECT_TRUE(dialog.TimerRunning()) << "the next tick tries again";
  });
}

struct HelpCase {
  const char* name;
  bool sert;
  int32_t probeKind;
  const char16_t* topic;
};

class LinkTestHelp : public ::testing::TestWithParam<HelpCase> {};

TEST_P(LinkTestHelp, ShowsTheTopicOfTheProbeThroughTheHost) {
  // Its own file: ctest runs the cases side by side.
  const std::filesystem::path helpFile =
      std::filesystem::temp_directory_path() /
      ("vx-linktest-help-" + std::string(GetParam().name) + "-" + std::to_string(getpid()) + ".chm");
  std::ofstream(helpFile) << "help";
  TestRegistry registry(
      "[HKEY_CLASSES_ROOT\\CLSID\\{5BB612DB-48AE-4125-B317-05914BCB7728}\\HelpFileName]\r\n@=\"" +
      helpFile.string() + "\"\r\n");
  LinkTestBench bench(GetParam().probeKind);
  auto steps = [&](QDialog& dialog) { Click(Child<QPushButton>(dialog, "Help")); };
  if (GetParam().sert)
    bench.Run<CvxTamberSertDialog>(steps);
  else
    bench.Run<CvxTamberBistDialog>(steps);
  ASSERT_EQ(bench.connection.systemCommands.size(), 1u);
  EXPECT_EQ(bench.connection.systemCommands[0].first, u"DisplayHelp");
  EXPECT_EQ(bench.connection.systemCommands[0].second,
            Utf8ToText(helpFile.string()) + u"::/" + GetParam().topic);
  std::filesystem::remove(helpFile);
}

INSTANTIATE_TEST_SUITE_P(Topics, LinkTestHelp,
                         ::testing::Values(HelpCase{"BistInfiniBand", false, 2, u"PCI_Express_BIST_Tab.htm"},
                                           HelpCase{"BistFirstGeneration", false, 1,
                                                    u"PCI_Express_BIST_Tab.htm"},
                                           HelpCase{"BistSerialAta", false, 3, u"Serial_ATA_BIST_Tab.htm"},
                                           HelpCase{"SertInfiniBand", true, 2, u"PCI_Express_SERT_Tab.htm"},
                                           HelpCase{"SertSerialAta", true, 3, u"Serial_ATA_SERT_Tab.htm"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LinkTestHelpKey, WithoutAHelpFileEntryTheUserIsToldAndTheDialogStays) {
  LinkTestBench bench;
  bench.Run<CvxTamberBistDialog>([&](CvxTamberBistDialog& dialog) {
    QApplication::setActiveWindow(&dialog);
    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_TRUE(dialog.isVisible());
  });
  ASSERT_EQ(bench.connection.MessageTexts().size(), 1u);
  EXPECT_EQ(bench.connection.MessageTexts()[0],
            u"Help file information not found in registry\nCan not display help\n");
  EXPECT_TRUE(bench.connection.systemCommands.empty());
}

TEST(SertDialog, AModelWithoutTheTestShowsZerosOnEveryChannel) {
  LinkTestBench bench;
  bench.Run<CvxTamberSertDialog>([&](CvxTamberSertDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Symbol Error Rate Test");
    EXPECT_EQ(Child<QLabel>(dialog, "heading")->text(),
              "Monitor PCI Express Test Instrument Compliance Pattern and Report Symbol Error Rate");
    QTableWidget* list = List(dialog, 9217);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Headers(list, {70, 100, 100, 100}),
              QStringList({"Channel ok", "Symbol Count ok", "Error Count ok", "Error Rate ok"}));
    ASSERT_EQ(list->rowCount(), 16);
    for (int channel = 0; channel < 16; ++channel)
      EXPECT_EQ(Row(list, channel),
                QStringList({QString(QChar(kChannels[channel])), "0", "0", "0.000000e+00"}));
    EXPECT_FALSE(Shown(Child<QPushButton>(dialog, "Update")));
    EXPECT_EQ(dialog.ButtonPicture(), 8071);
  });
}

TEST(SertDialog, ShowsSixtyFourBitSymbolCountsAndTheirErrorRate) {
  LinkTestBench bench;
  bench.model->sert = true;
  bench.model->symbols[2] = (uint64_t{3} << 32) | 7;
  bench.model->symbolErrors[2] = 12884901;
  bench.model->symbolErrors[5] = 4;  // no symbols: rate 0
  bench.Run<CvxTamberSertDialog>([&](CvxTamberSertDialog& dialog) {
    QTableWidget* list = List(dialog, 9217);
    EXPECT_EQ(Row(list, 2), QStringList({"C", "12884901895", "12884901",
                                         ToQString(FormatText(u"%e", 12884901 / 12884901895.0))}));
    EXPECT_EQ(Row(list, 5), QStringList({"F", "0", "4", "0.000000e+00"}));
  });
}

TEST(SertDialog, EnabledWhileStoppedChangesOnlyTheWorkingSetupUntilStart) {
  LinkTestBench bench;
  bench.Run<CvxTamberSertDialog>([&](CvxTamberSertDialog& dialog) {
    EXPECT_TRUE(Child<QRadioButton>(dialog, "Disabled")->isChecked());
    Click(Child<QRadioButton>(dialog, "Enabled"));
    EXPECT_EQ(bench.working->GetStimOutMode(), 1u);
    EXPECT_TRUE(bench.model->handedOver.empty());
    EXPECT_EQ(bench.modelSetup.GetStimOutMode(), 0u);
    Click(Child<QPushButton>(dialog, "start stop"));
    EXPECT_TRUE(dialog.TimerRunning());
    EXPECT_EQ(dialog.ButtonPicture(), 8072);
    Click(Child<QPushButton>(dialog, "OK"));
  });
  ASSERT_EQ(bench.model->handedOver.size(), 1u);
  EXPECT_EQ(bench.model->handedOver[0].acqMode, 3u);
  EXPECT_EQ(bench.model->handedOver[0].stimOutMode, 1u);
}

TEST(SertDialog, TheRadioButtonsFollowTheSetupAndOtherValuesCheckNeither) {
  LinkTestBench bench;
  bench.Run<CvxTamberSertDialog>([&](CvxTamberSertDialog& dialog) {
    bench.working->SetStimOutMode(1);
    EXPECT_TRUE(Child<QRadioButton>(dialog, "Enabled")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(dialog, "Disabled")->isChecked());
    bench.working->SetAcqMode(3);  // started elsewhere: the picture follows, the timer does not
    EXPECT_EQ(dialog.ButtonPicture(), 8072);
    EXPECT_FALSE(dialog.TimerRunning());
  });
}

TEST(SertDialog, CancelAfterStartHandsTheModelTheSetupFromBefore) {
  LinkTestBench bench;
  bench.Run<CvxTamberSertDialog>([&](CvxTamberSertDialog& dialog) {
    Click(Child<QRadioButton>(dialog, "Enabled"));
    Click(Child<QPushButton>(dialog, "start stop"));
    EXPECT_EQ(dialog.Test().timerId, 9216);
    Click(Child<QPushButton>(dialog, "Cancel"));
    EXPECT_FALSE(dialog.TimerRunning());
  });
  ASSERT_EQ(bench.model->handedOver.size(), 2u);
  EXPECT_EQ(bench.model->handedOver[1].acqMode, 0u);
  EXPECT_EQ(bench.model->handedOver[1].stimOutMode, 0u);
  EXPECT_EQ(bench.result, QDialog::Rejected);
}

TEST(LinkTestChannelNames, SkipTheLetterO) {
  VxString names;
  for (int channel = 0; channel < kLinkTestChannels; ++channel) names += LinkTestChannelName(channel);
  EXPECT_EQ(names, u"ABCDEFGHIJKLMNPQ");
  EXPECT_EQ(LinkTestChannelName(16), u"");
  EXPECT_EQ(LinkTestChannelName(-1), u"");
}

}  // namespace
