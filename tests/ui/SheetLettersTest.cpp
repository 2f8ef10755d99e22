// The sheet's keyboard letters (Alt+letter): on every page, at the layouts that show the most
// controls, every labelled control has a letter and none repeats in the window as the user
// sees it, the button row and the tab bar beside the page shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest/QTest>

#include "platform/qt/Mnemonics.h"
#include "setup/CvxTamberSetup.h"
#include "setup/SetupCodes.h"
#include "tests/ui/support/LetterCheck.h"
#include "tests/ui/support/SheetBench.h"
#include "tests/ui/support/WidgetDriver.h"

namespace {

constexpr int kMidbusCable = 6;
constexpr int kX16Interposer = 4;

struct LetterCase {
  const char* name;
  int cable;
  LaneMode laneMode;
  int physMode;
};

// The group boxes whose title is the only label of what is in them.
const QStringList kBoxesWithLetters = {"Physical Group", "FPGA Versions", "Invert data on these lanes"};

// The button row and the tab bar, then the shown page's controls.
void ExpectOwnLetters(QDialog& sheet, const std::string& where) {
  WindowLetters letters(where);
  for (QAbstractButton* button : sheet.findChild<QDialogButtonBox*>("buttons")->buttons())
    if (button->isVisibleTo(&sheet)) letters.Claim(button->text());
  auto* pages = sheet.findChild<QTabWidget*>("pages");
  for (int i = 0; i < pages->count(); ++i) letters.Claim(pages->tabText(i));
  letters.ClaimControls(*pages->currentWidget(), kBoxesWithLetters);
}

class SheetLetters : public ::testing::TestWithParam<LetterCase> {
 protected:
  void SetUp() override {
    CvxTamberSetup& setup = *bench.working;
    setup.SetCableType(GetParam().cable);
    setup.SetLaneMode(Code(GetParam().laneMode));
    setup.SetPhysMode(GetParam().physMode);
  }
  SheetBench bench;
};

TEST_P(SheetLetters, EveryLabelledControlHasALetterOfItsOwnOnEveryPage) {
  bench.Run([&](QDialog& sheet) {
    const QStringList titles = PageTitles(sheet);
    ASSERT_EQ(titles.size(), 6);
    for (const QString& title : titles) {
      ASSERT_TRUE(SelectPage(sheet, title));
      ExpectOwnLetters(sheet, std::string(GetParam().name) + ", " + title.toStdString());
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Layouts, SheetLetters,
                         ::testing::Values(LetterCase{"1x", kMidbusCable, LaneMode::X1, 0},
                                           LetterCase{"4x", kMidbusCable, LaneMode::X4, 1},
                                           LetterCase{"16x", kX16Interposer, LaneMode::X16, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MatchCase {
  const char* name;
  QStringList texts;
  QString taken;
  QStringList marked;
};

// An earlier text gives up its first letter when a later one has no other; a literal '&'
// stays one; a text with nothing left keeps no letter rather than a taken one.
const MatchCase kMatchCases[] = {
    {"LaterTextTakesTheOnlyLetterItHas", {"Ab", "A"}, "", {"A&b", "&A"}},
    {"TakenLettersAreLeftAlone", {"Off", "On"}, "O", {"O&ff", "O&n"}},
    {"LiteralAmpersandStays", {"R&&D"}, "R", {"R&&&D"}},
    {"SameLettersInAnotherOrder", {"On", "No"}, "", {"&On", "&No"}},
    {"NoLetterWhenAllAreTaken", {"Ok", "Ko", "Oo"}, "", {"&Ok", "&Ko", "Oo"}},
    {"DigitsCount", {"8 bits", "16 bits"}, "BITS", {"&8 bits", "&16 bits"}},
};

TEST(SheetLettersMatching, GivesEachTextALetterOfItsOwnWhereAnyIsLeft) {
  for (const MatchCase& c : kMatchCases) EXPECT_EQ(WithMnemonics(c.texts, c.taken), c.marked) << c.name;
}

// The texts are the system's own apart from the mark, the object names stay as they were.
TEST(SheetLettersText, KeepTheTextsAndNames) {
  SheetBench bench;
  bench.Run([&](QDialog& sheet) {
    ASSERT_TRUE(SelectPage(sheet, "Debug"));
    for (const char* name : {"Peek", "Poke", "Execute Command File", "Browse...", "Manual Bit Twiddler"}) {
      QWidget* control = Child<QWidget>(sheet, name);
      ASSERT_NE(control, nullptr) << name;
    }
    EXPECT_EQ(WithoutMnemonic(Child<QPushButton>(sheet, "Execute Command File")->text()),
              "Execute Command File");
    EXPECT_EQ(WithoutMnemonic(Child<QPushButton>(sheet, "OK")->text()), "OK");
  });
}

// Alt and a set's letter puts the focus on its checked radio button.
TEST(SheetLettersKeys, AltAndARadioSetsLetterFocusesItsCheckedButton) {
  SheetBench bench;
  bench.working->SetAcqMode(1);
  bench.Run([&](QDialog& sheet) {
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    const QChar letter = MnemonicOf(Child<QGroupBox>(sheet, "Acquisition")->title());
    ASSERT_FALSE(letter.isNull());
    QTest::keyClick(&sheet, letter.toLower().toLatin1(), Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Child<QRadioButton>(sheet, "Pod ID"));
  });
}

// Alt and a label's letter puts the focus into the box it names.
TEST(SheetLettersKeys, AltAndALabelsLetterFocusesItsBox) {
  SheetBench bench;
  bench.Run([&](QDialog& sheet) {
    ASSERT_TRUE(SelectPage(sheet, "Debug"));
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    for (const char* name : {"Addr:", "Data:"}) {
      auto* box = Child<QLineEdit>(sheet, name);
      QLabel* label = nullptr;
      for (QLabel* candidate : sheet.findChildren<QLabel*>())
        if (candidate->buddy() == box) label = candidate;
      ASSERT_NE(label, nullptr) << name;
      const QChar letter = MnemonicOf(label->text());
      ASSERT_FALSE(letter.isNull()) << name;
      QTest::keyClick(&sheet, letter.toLower().toLatin1(), Qt::AltModifier);
      EXPECT_EQ(QApplication::focusWidget(), box) << name;
    }
  });
}

}  // namespace
