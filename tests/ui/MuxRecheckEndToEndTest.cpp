// Query Probe Cable with a narrower cable than the setup's, with the MUX page already shown:
// on the simulated probe through the add-in, the lanes the new cable does not wire to a group
// show and hold "n/c", the others keep their channels.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

#include "tests/support/ProbeRig.h"
#include "tests/ui/support/ShownSheet.h"
#include "tests/ui/support/WidgetDriver.h"

namespace {

class MuxRecheckEndToEnd : public ShownSheet {};

QStringList LaneTexts(QDialog& sheet) {
  QStringList texts;
  for (int lane = 0; lane < 4; ++lane)
    texts << Child<QComboBox>(sheet, QStringLiteral("Lane %1").arg(lane))->currentText();
  return texts;
}

TEST_F(MuxRecheckEndToEnd, QueryProbeCableWithANarrowerCableDropsTheLanesItDoesNotWire) {
  constexpr uint8_t kX1Interposer = 0;
  Show([&](QDialog& sheet) {
    ASSERT_TRUE(ChooseEntry(Child<QComboBox>(sheet, "cable list"), "V7131A Midbus Compression Cable"));
    ASSERT_TRUE(PickEntry(Child<QComboBox>(sheet, "Lane Mode:"), "4x"));
    Click(Child<QRadioButton>(sheet, "group radio 1"));  // W and Y side by side: W offers A to H
    ASSERT_TRUE(SelectPage(sheet, "MUX"));
    for (int lane = 0; lane < 4; ++lane)
      ASSERT_TRUE(PickEntry(Child<QComboBox>(sheet, QStringLiteral("Lane %1").arg(lane)),
                            QString(QChar(u"HGFE"[lane]))));
    ASSERT_EQ(LaneTexts(sheet), QStringList({"H", "G", "F", "E"}));
    // The x1 interposer wires one lane to W (A) and one to Y (B): 1x, and W's lane 0 on H
    // is no lane of it. Lanes 1 to 3 are beyond its lane count and keep theirs.
    rig.probe.config().cable = kX1Interposer;
    ASSERT_TRUE(SelectPage(sheet, "Setup"));
    Click(Child<QPushButton>(sheet, "Query Probe Cable"));
    ASSERT_TRUE(SelectPage(sheet, "MUX"));
    EXPECT_EQ(Child<QComboBox>(sheet, "Lane 0")->currentText(), "n/c");
    EXPECT_FALSE(Shown(Child<QComboBox>(sheet, "Lane 1")));
    // The earlier layout again: what the narrow cable did not need to drop is back.
    ASSERT_TRUE(SelectPage(sheet, "Setup"));
    ASSERT_TRUE(ChooseEntry(Child<QComboBox>(sheet, "cable list"), "V7131A Midbus Compression Cable"));
    ASSERT_TRUE(PickEntry(Child<QComboBox>(sheet, "Lane Mode:"), "4x"));
    Click(Child<QRadioButton>(sheet, "group radio 1"));
    ASSERT_TRUE(SelectPage(sheet, "MUX"));
    EXPECT_EQ(LaneTexts(sheet), QStringList({"n/c", "G", "F", "E"}));
    Click(Child<QPushButton>(sheet, "OK"));
  });
  const std::string properties = TextToUtf8(rig.Answer(u"GetProperties"));
  EXPECT_NE(properties.find("<MuxValue Group='0' Value='FF 6 5 4 "), std::string::npos) << properties;
}

}  // namespace
