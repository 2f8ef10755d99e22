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

INSTANTIATE_TEST_SUITE_P(Kinds, PageList,
                         ::testing::Values(
                             PageListCase{
                                 .name = "InfiniBand", .probe = {}, .pages = kAllPages, .muxTemplate = 8100},
                             PageListCase{.name = "InfiniBandPatronal",
                                          .probe = InEnvironment({}, kPatronalEnvironment),
                                          .pages = {"Setup", "MUX", "Events", "Update FPGA"},
                                          .muxTemplate = 8100},
                             PageListCase{.name = "EnvironmentCaseMatters",
                                          .probe = InEnvironment({}, u"patronal"),
                                          .pages = kAllPages,
                                          .muxTemplate = 8100},
                             PageListCase{.name = "FirstGeneration",
                                          .probe = kFirstGenerationProbe,
                                          .pages = {"Setup", "MUX", "Events", "Update FPGA", "Debug"},
                                          .muxTemplate = 9004},
                             PageListCase{.name = "SerialAta",
                                          .probe = kSerialAtaProbe,
                                          .pages = {"Setup", "MUX", "Events", "Update FPGA", "Debug"},
                                          .muxTemplate = 8100},
                             PageListCase{.name = "WithoutMux",
                                          .probe = kWithoutMuxProbe,
                                          .pages = {"Setup", "Update FPGA", "Debug"},
                                          .muxTemplate = 0},
                             PageListCase{.name = "WithoutMuxPatronal",
                                          .probe = InEnvironment(kWithoutMuxProbe, kPatronalEnvironment),
                                          .pages = {"Setup", "Update FPGA"},
                                          .muxTemplate = 0}),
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
        TitleCase{"FirstGeneration", kFirstGenerationProbe, "V7104A PCI Express Packet Analysis Probe"},
        TitleCase{"InfiniBand", BenchProbe{}, "V7108A/B InfiniBand Packet Analysis Probe"},
        TitleCase{"InfiniBandOffline", Offline({}), "V7108A/B InfiniBand Packet Analysis Probe - Offline"},
        TitleCase{"BoardBOtherProtocol", kPciExpressBoardB, "V7104B Packet Analysis Probe"},
        TitleCase{"OtherKind", kSerialAtaProbe, "Tamber Probe"},
        TitleCase{"OtherKindOffline", Offline(kWithoutMuxProbe), "Tamber Probe - Offline"}),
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
    ::testing::Values(
        StartCase{.name = "Mux", .probe = {}, .startPage = 1, .shown = "MUX"},
        StartCase{.name = "Events", .probe = {}, .startPage = 2, .shown = "Events"},
        StartCase{.name = "Update", .probe = {}, .startPage = 3, .shown = "Update FPGA"},
        StartCase{.name = "Debug", .probe = {}, .startPage = 4, .shown = "Debug"},
        StartCase{.name = "Unknown", .probe = {}, .startPage = 7, .shown = "Setup"},
        StartCase{.name = "DebugInPatronal",
                  .probe = InEnvironment({}, kPatronalEnvironment),
                  .startPage = 4,
                  .shown = "Setup"},
        StartCase{.name = "MuxWithoutMux", .probe = kWithoutMuxProbe, .startPage = 1, .shown = "Setup"},
        StartCase{.name = "EventsWithoutMux", .probe = kWithoutMuxProbe, .startPage = 2, .shown = "Setup"},
        StartCase{
            .name = "FirstGenerationMux", .probe = kFirstGenerationProbe, .startPage = 1, .shown = "MUX"}),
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
    ::testing::Values(
        HelpCase{"InfiniBandSetup", BenchProbe{}, 0, u"Infiniband_Setup_Tab.htm"},
        HelpCase{"InfiniBandMux", BenchProbe{}, 1, u"Infiniband_MUX_Tab.htm"},
        HelpCase{"InfiniBandEvents", BenchProbe{}, 2, u"Infiniband_Events_Tab.htm"},
        HelpCase{"InfiniBandUpdate", BenchProbe{}, 3, u"Infiniband_FPGA_Update_Tab.htm"},
        HelpCase{"InfiniBandDebug", BenchProbe{}, 4, u"Infiniband_Setup_Tab.htm"},
        HelpCase{"InfiniBandStimulus", BenchProbe{}, 5, u"Infiniband_Setup_Tab.htm"},
        HelpCase{"FirstGenerationMux", kFirstGenerationProbe, 1, u"PCI_Express_MUX_Tab_V7104A.htm"},
        HelpCase{"BoardBMux", kPciExpressBoardB, 1, u"PCI_Express_MUX_Tab.htm"},
        HelpCase{"WithoutMuxUpdateTakesTheMuxTopic", kWithoutMuxProbe, 1, u"PCI_Express_MUX_Tab.htm"},
        HelpCase{"WithoutMuxDebug", kWithoutMuxProbe, 2, u"PCI_Express_Events_Tab.htm"},
        HelpCase{"PciExpressSetup", kSerialAtaProbe, 0, u"PCI_Express_Setup_Tab.htm"},
        HelpCase{"PciExpressUpdate", kSerialAtaProbe, 3, u"PCI_Express_FPGA_Update_Tab.htm"}),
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
  ASSERT_EQ(bench.connection.systemCommands.size(), 2u);
  EXPECT_EQ(bench.connection.systemCommands[0].first, u"DisplayHelp");
  EXPECT_EQ(TextToUtf8(bench.connection.systemCommands[0].second),
            helpFile.string() + "::/Infiniband_FPGA_Update_Tab.htm");
  EXPECT_EQ(TextToUtf8(bench.connection.systemCommands[1].second),
            helpFile.string() + "::/Infiniband_Setup_Tab.htm");

  std::filesystem::remove(helpFile);
  bench.Run([&](QDialog& sheet) {
    ASSERT_TRUE(SelectPage(sheet, "Events"));
    Click(Child<QPushButton>(sheet, "Help"));
    EXPECT_TRUE(sheet.isVisible());
  });
  ASSERT_EQ(bench.connection.MessageTexts().size(), 1u);
  EXPECT_EQ(bench.connection.MessageTexts()[0], u"Help file not found, can not display help\n\n");
  EXPECT_EQ(bench.connection.systemCommands.size(), 2u);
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
