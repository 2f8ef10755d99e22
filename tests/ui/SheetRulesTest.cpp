// The sheet's rules over probe kinds, protocols and environments, on a sheet built in the
// test's process.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>

#include "platform/qt/QtText.h"
#include "tests/support/TestRegistry.h"
#include "tests/ui/support/SheetBench.h"
#include "tests/ui/support/WidgetDriver.h"

namespace {

struct PageListCase {
  const char* name;
  BenchProbe probe;
  QStringList pages;
  int32_t muxTemplate;  // 0: no MUX page
};

class PageList : public ::testing::TestWithParam<PageListCase> {};

TEST_P(PageList, FollowsProbeKindAndEnvironment) {
  SheetBench bench(GetParam().probe);
  bench.Run([&](QDialog& sheet) {
    EXPECT_EQ(PageTitles(sheet), GetParam().pages);
    const CvxTamberMainDialog& main = *bench.Sheet();
    int32_t muxTemplate = 0;
    for (int i = 0; i < main.PageCount(); ++i)
      if (main.PageAt(i)->Title() == "MUX") muxTemplate = main.PageAt(i)->TemplateId();
    EXPECT_EQ(muxTemplate, GetParam().muxTemplate);
  });
}

const QStringList kAllPages = {"Setup", "MUX", "Events", "Update FPGA", "Debug", "Stimulus"};

INSTANTIATE_TEST_SUITE_P(
    Kinds, PageList,
    ::testing::Values(
        PageListCase{"InfiniBand", {2, 2}, kAllPages, 8100},
        PageListCase{
            "InfiniBandPatronal", {2, 2, true, u"Patronal"}, {"Setup", "MUX", "Events", "Update FPGA"}, 8100},
        PageListCase{"EnvironmentCaseMatters", {2, 2, true, u"patronal"}, kAllPages, 8100},
        PageListCase{"FirstGeneration", {1, 1}, {"Setup", "MUX", "Events", "Update FPGA", "Debug"}, 9004},
        PageListCase{"SerialAta", {3, 1}, {"Setup", "MUX", "Events", "Update FPGA", "Debug"}, 8100},
        PageListCase{"WithoutMux", {4, 1}, {"Setup", "Update FPGA", "Debug"}, 0},
        PageListCase{"WithoutMuxPatronal", {4, 1, true, u"Patronal"}, {"Setup", "Update FPGA"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct TitleCase {
  const char* name;
  BenchProbe probe;
  const char* title;
};

class Title : public ::testing::TestWithParam<TitleCase> {};

TEST_P(Title, NamesTheProbeAndItsState) {
  SheetBench bench(GetParam().probe);
  bench.Run([&](QDialog& sheet) { EXPECT_EQ(sheet.windowTitle(), GetParam().title); });
}

INSTANTIATE_TEST_SUITE_P(
    Probes, Title,
    ::testing::Values(
        TitleCase{"FirstGeneration", {1, 1}, "V7104A PCI Express Packet Analysis Probe"},
        TitleCase{"InfiniBand", {2, 2}, "V7108A/B InfiniBand Packet Analysis Probe"},
        TitleCase{"InfiniBandOffline", {2, 2, false}, "V7108A/B InfiniBand Packet Analysis Probe - Offline"},
        TitleCase{"BoardBOtherProtocol", {2, 1}, "V7104B Packet Analysis Probe"},
        TitleCase{"OtherKind", {3, 1}, "Tamber Probe"},
        TitleCase{"OtherKindOffline", {4, 1, false}, "Tamber Probe - Offline"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SheetWithoutModel, IsTheOfflineTamberProbeWithTheListMuxPage) {
  SheetBench bench;
  StepsModalRun run([](QDialog& sheet) {
    EXPECT_EQ(sheet.windowTitle(), "Tamber Probe - Offline");
    EXPECT_EQ(PageTitles(sheet), QStringList({"Setup", "MUX", "Events", "Update FPGA", "Debug"}));
  });
  ScopedService<ModalRunService> scoped(run);
  CvxTamberMainDialog sheet(VxString(), bench.addIn.get(), nullptr, bench.working.get(), nullptr, GUID{});
  sheet.RunModal();
}

struct StartCase {
  const char* name;
  BenchProbe probe;
  int startPage;
  const char* shown;
};

class StartPage : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartPage, OpensTheChosenPageOrTheFirst) {
  SheetBench bench(GetParam().probe);
  bench.Run(
      [&](QDialog& sheet) {
        EXPECT_TRUE(Shown(Child<QWidget>(sheet, GetParam().shown)));
        EXPECT_TRUE(bench.Sheet()->PageAt(bench.Sheet()->ActivePosition())->Initialized());
      },
      GetParam().startPage);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, StartPage,
    ::testing::Values(StartCase{"Mux", {2, 2}, 1, "MUX"}, StartCase{"Events", {2, 2}, 2, "Events"},
                      StartCase{"Update", {2, 2}, 3, "Update FPGA"}, StartCase{"Debug", {2, 2}, 4, "Debug"},
                      StartCase{"Unknown", {2, 2}, 7, "Setup"},
                      StartCase{"DebugInPatronal", {2, 2, true, u"Patronal"}, 4, "Setup"},
                      StartCase{"MuxWithoutMux", {4, 1}, 1, "Setup"},
                      StartCase{"EventsWithoutMux", {4, 1}, 2, "Setup"},
                      StartCase{"FirstGenerationMux", {1, 1}, 1, "MUX"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SheetPages, OnlyTheStartPageIsInitializedUntilAnotherIsSelected) {
  SheetBench bench;
  bench.Run(
      [&](QDialog& sheet) {
        CvxTamberMainDialog& main = *bench.Sheet();
        EXPECT_TRUE(main.PageAt(1)->Initialized());
        EXPECT_FALSE(main.PageAt(0)->Initialized());
        ASSERT_TRUE(SelectPage(sheet, "Setup"));
        EXPECT_TRUE(main.PageAt(0)->Initialized());
      },
      1);
}

struct HelpCase {
  const char* name;
  BenchProbe probe;
  int position;
  const char16_t* topic;
};

class HelpTopic : public ::testing::TestWithParam<HelpCase> {};

TEST_P(HelpTopic, FollowsThePagePosition) {
  SheetBench bench(GetParam().probe);
  bench.Run([&](QDialog&) { EXPECT_EQ(bench.Sheet()->HelpTopic(GetParam().position), GetParam().topic); });
}

INSTANTIATE_TEST_SUITE_P(
    Positions, HelpTopic,
    ::testing::Values(HelpCase{"InfiniBandSetup", {2, 2}, 0, u"Infiniband_Setup_Tab.htm"},
                      HelpCase{"InfiniBandMux", {2, 2}, 1, u"Infiniband_MUX_Tab.htm"},
                      HelpCase{"InfiniBandEvents", {2, 2}, 2, u"Infiniband_Events_Tab.htm"},
                      HelpCase{"InfiniBandUpdate", {2, 2}, 3, u"Infiniband_FPGA_Update_Tab.htm"},
                      HelpCase{"InfiniBandDebug", {2, 2}, 4, u"Infiniband_Setup_Tab.htm"},
                      HelpCase{"InfiniBandStimulus", {2, 2}, 5, u"Infiniband_Setup_Tab.htm"},
                      HelpCase{"FirstGenerationMux", {1, 1}, 1, u"PCI_Express_MUX_Tab_V7104A.htm"},
                      HelpCase{"BoardBMux", {2, 1}, 1, u"PCI_Express_MUX_Tab.htm"},
                      HelpCase{"WithoutMuxUpdateTakesTheMuxTopic", {4, 1}, 1, u"PCI_Express_MUX_Tab.htm"},
                      HelpCase{"WithoutMuxDebug", {4, 1}, 2, u"PCI_Express_Events_Tab.htm"},
                      HelpCase{"PciExpressSetup", {3, 1}, 0, u"PCI_Express_Setup_Tab.htm"},
                      HelpCase{"PciExpressUpdate", {3, 1}, 3, u"PCI_Express_FPGA_Update_Tab.htm"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SheetHelp, ShowsTheActivePageTopicThroughTheHost) {
  const std::filesystem::path helpFile = std::filesystem::temp_directory_path() / "vx-ui-help.chm";
  std::ofstream(helpFile) << "help";
  TestRegistry registry(
      "[HKEY_CLASSES_ROOT\\CLSID\\{5BB612DB-48AE-4125-B317-05914BCB7728}\\HelpFileName]\r\n@=\"" +
      helpFile.string() + "\"\r\n");
  SheetBench bench;
  bench.Run([&](QDialog& sheet) {
    ASSERT_TRUE(SelectPage(sheet, "Update FPGA"));
    Click(Child<QPushButton>(sheet, "Help"));
  });
  // The Debug page has no Help button, but the help key still shows a topic.
  bench.Run(
      [&](QDialog& sheet) {
        EXPECT_FALSE(Shown(Child<QPushButton>(sheet, "Help")));
        QApplication::setActiveWindow(&sheet);
        QTest::keyClick(&sheet, Qt::Key_F1);
      },
      4);
  ASSERT_EQ(bench.systemCommands.size(), 2u);
  EXPECT_EQ(bench.systemCommands[0].first, u"DisplayHelp");
  EXPECT_EQ(TextToUtf8(bench.systemCommands[0].second),
            helpFile.string() + "::/Infiniband_FPGA_Update_Tab.htm");
  EXPECT_EQ(TextToUtf8(bench.systemCommands[1].second), helpFile.string() + "::/Infiniband_Setup_Tab.htm");

  std::filesystem::remove(helpFile);
  bench.Run([&](QDialog& sheet) {
    ASSERT_TRUE(SelectPage(sheet, "Events"));
    Click(Child<QPushButton>(sheet, "Help"));
    EXPECT_TRUE(sheet.isVisible());
  });
  ASSERT_EQ(bench.messages.size(), 1u);
  EXPECT_EQ(bench.messages[0], u"Help file not found, can not display help\n\n");
  EXPECT_EQ(bench.systemCommands.size(), 2u);
}

TEST(SheetCancel, KeepsOnlyTheEventEditorStateText) {
  SheetBench bench;
  bench.modelSetup.SetEventEditorState(u"before");
  bench.working->SetEventEditorState(u"edited in the host");
  bench.Run([&](QDialog& sheet) {
    Click(Child<QRadioButton>(sheet, "10B"));
    Click(Child<QRadioButton>(sheet, "Pod ID"));
    Click(Child<QPushButton>(sheet, "Cancel"));
  });
  EXPECT_EQ(bench.modelSetup.GetEventEditorState(), u"edited in the host");
  EXPECT_EQ(bench.modelSetup.GetDataMode(), 0u);
  EXPECT_EQ(bench.modelSetup.GetAcqMode(), 0u);
}

TEST(SheetCancel, EscapeIsCancel) {
  SheetBench bench;
  bench.working->SetEventEditorState(u"");
  bench.modelSetup.SetEventEditorState(u"kept until the sheet closes");
  bench.Run([&](QDialog& sheet) {
    Click(Child<QRadioButton>(sheet, "10B"));
    QTest::keyClick(&sheet, Qt::Key_Escape);
    EXPECT_FALSE(sheet.isVisible());
  });
  EXPECT_EQ(bench.modelSetup.GetEventEditorState(), u"");
  EXPECT_EQ(bench.modelSetup.GetDataMode(), 0u);
}

TEST(SheetApply, HandsTheSetupToTheModelAndReloadsEveryPage) {
  SheetBench bench;
  bench.Run([&](QDialog& sheet) {
    Click(Child<QRadioButton>(sheet, "10B"));
    Click(Child<QPushButton>(sheet, "Apply"));
    EXPECT_EQ(bench.modelSetup.GetDataMode(), 1u);
    EXPECT_TRUE(sheet.isVisible());
    Click(Child<QRadioButton>(sheet, "8B"));
  });
  EXPECT_EQ(bench.modelSetup.GetDataMode(), 1u) << "the edit after Apply was cancelled";
}

}  // namespace
