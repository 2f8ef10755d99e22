// The Update FPGA page's search, list, release text, question and version line, on a sheet
// built in the test's process with an install of the test's own.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <filesystem>
#include <string>

#include "tests/support/AddInsTree.h"
#include "tests/ui/support/SheetBench.h"
#include "tests/ui/support/WidgetDriver.h"

namespace {

using addins_test::AddInsTree;

constexpr int kUpdatePage = 3;
constexpr char16_t kNoLocation[] =
    u"FPGA file location was not found in the registry.\r\nYou may need to re-install the product.";
constexpr char16_t kNoFiles[] = u"No FPGA update files found for this probe.";

// The bench's probe is a PCI Express B board (its files lie under Corvane\V7104B) of board
// revision 0.
class UpdatePage : public ::testing::Test {
 protected:
  std::filesystem::path Folder() const { return tree.Fpga().parent_path().parent_path() / "V7104B" / "FPGA"; }
  void WriteVersion(const std::string& file, const std::string& content,
                    const std::string& releaseText = "") {
    std::filesystem::create_directories(Folder());
    AddInsTree::Write(Folder() / file, content);
    if (!releaseText.empty()) AddInsTree::Write(Folder() / (file + ".txt"), releaseText);
  }
  void WriteFitting(const std::string& file, const std::string& version,
                    const std::string& releaseText = "") {
    WriteVersion(file, version + "\r\nProbeType 2\r\nBoardRev 0\r\n" + file + ".txt\r\n" + file + ".hex\r\n",
                 releaseText);
  }
  QComboBox* Versions(QDialog& sheet) { return Child<QComboBox>(sheet, "Select FPGA Version:"); }
  QString ReleaseText(QDialog& sheet) { return Child<QPlainTextEdit>(sheet, "release text")->toPlainText(); }

  AddInsTree tree;
  SheetBench bench{kPciExpressBoardB};
};

TEST_F(UpdatePage, ListsTheFittingVersionsNewestFirstWithTheFirstReleaseText) {
  WriteFitting("V7104B_R0_0108.ver", "V7104B 1.08", "first line\r\nsecond line\r\n");
  WriteFitting("V7104B_R0_0110.ver", "V7104B 1.10", "the newest\r\n");
  WriteFitting("V7104B_R0_0109.ver", "V7104B 1.09");
  WriteVersion("Other_kind.ver", "V7104B 9.99\r\nProbeType x\r\nBoardRev 0\r\na.txt\r\na.hex\r\n");
  WriteVersion("Other_board.ver", "V7104B 9.98\r\nProbeType 2\r\nBoardRev 1\r\na.txt\r\na.hex\r\n");
  WriteVersion("Empty.ver", "");
  bench.Run(
      [&](QDialog& sheet) {
        EXPECT_TRUE(Entries(Versions(sheet)).isEmpty()) << "nothing before the first search";
        Click(Child<QPushButton>(sheet, "Search for FPGA files"));
        EXPECT_EQ(Entries(Versions(sheet)), QStringList({"V7104B 1.10", "V7104B 1.09", "V7104B 1.08"}));
        EXPECT_EQ(Versions(sheet)->currentIndex(), 0);
        EXPECT_EQ(ReleaseText(sheet), "the newest\n");
        EXPECT_TRUE(ChooseEntry(Versions(sheet), "V7104B 1.08"));
        EXPECT_EQ(ReleaseText(sheet), "first line\nsecond line\n");
        EXPECT_TRUE(ChooseEntry(Versions(sheet), "V7104B 1.09"));
        EXPECT_EQ(ReleaseText(sheet), "") << "a missing release text leaves the box empty";
      },
      kUpdatePage);
  EXPECT_TRUE(bench.connection.MessageTexts().empty());
}

TEST_F(UpdatePage, TwelveVersionsShowEightAtATime) {
  for (int i = 10; i < 22; ++i)
    WriteFitting(std::string(1, 'V').append(std::to_string(i)).append(".ver"),
                 std::string("V7104B 1.").append(std::to_string(i)));
  bench.Run(
      [&](QDialog& sheet) {
        Click(Child<QPushButton>(sheet, "Search for FPGA files"));
        QComboBox* versions = Versions(sheet);
        EXPECT_EQ(versions->count(), 12);
        EXPECT_EQ(versions->currentText(), "V7104B 1.21");
        versions->showPopup();
        QAbstractItemView* shown = versions->view();
        int whole = 0;
        for (int row = 0; row < versions->count(); ++row) {
          const QRect entry = shown->visualRect(shown->model()->index(row, 0));
          if (entry.top() >= 0 && entry.bottom() < shown->viewport()->height()) ++whole;
        }
        EXPECT_EQ(whole, 8) << "rows shown whole in the opened list";
        EXPECT_TRUE(shown->verticalScrollBar()->isVisible());
        versions->hidePopup();
      },
      kUpdatePage);
}

TEST_F(UpdatePage, WithoutFilesItSaysSo) {
  bench.Run([&](QDialog& sheet) { Click(Child<QPushButton>(sheet, "Search for FPGA files")); }, kUpdatePage);
  EXPECT_EQ(bench.connection.MessageTexts(), std::vector<VxString>({kNoFiles}));
}

TEST(UpdatePageWithoutInstall, ReportsTheMissingLocationAndTheEmptyList) {
  AddInsTree tree(false);
  SheetBench bench;
  bench.Run(
      [&](QDialog& sheet) {
        Click(Child<QPushButton>(sheet, "Search for FPGA files"));
        EXPECT_TRUE(Entries(Child<QComboBox>(sheet, "Select FPGA Version:")).isEmpty());
      },
      kUpdatePage);
  EXPECT_EQ(bench.connection.MessageTexts(), std::vector<VxString>({kNoLocation, kNoFiles}));
}

TEST_F(UpdatePage, UpdateWithoutAVersionSaysSoAndAsksNothing) {
  bench.Run([&](QDialog& sheet) { Click(Child<QPushButton>(sheet, "Update FPGA")); }, kUpdatePage);
  EXPECT_TRUE(bench.connection.questions.empty());
  EXPECT_EQ(bench.connection.MessageTexts(), std::vector<VxString>({u"No version selected."}));
}

TEST_F(UpdatePage, AnsweringNoStartsNothing) {
  WriteFitting("V7104B_R0_0110.ver", "V7104B 1.10");
  bench.connection.questionAnswer = Code(QuestionAnswer::No);
  bench.Run(
      [&](QDialog& sheet) {
        Click(Child<QPushButton>(sheet, "Search for FPGA files"));
        Click(Child<QPushButton>(sheet, "Update FPGA"));
      },
      kUpdatePage);
  EXPECT_EQ(
      bench.connection.questions,
      std::vector<VxString>({u"You are about to update the FPGA in your Analysis Probe\r\n\nThis process "
                             u"can take up to 60 minutes and is NOT interruptible.\r\n\nDo you want to "
                             u"start the update?"}));
  EXPECT_EQ(bench.connection.progressBegun, 0);
  EXPECT_TRUE(bench.connection.MessageTexts().empty());
}

TEST_F(UpdatePage, VersionLineShowsTheBitsVersionAndTheProbeId) {
  bench.model->SetIdentity(0, 0x0109, 12345);
  bench.Run(
      [&](QDialog& sheet) {
        EXPECT_EQ(Child<QLabel>(sheet, "current version")->text(),
                  "Current FPGA Version: 1.09    Probe ID: 00012345");
      },
      kUpdatePage);
}

}  // namespace
