/*
 * Checks the lookup tables behind the lane pages: lane letters, multiplexer codes, inversion bit
 * positions, cable classes and the lane orders offered for a LaneMode, PhysMode, cable and group.
 * The order lists are tested three ways: chosen cases through a parameterized fixture, a full
 * sweep against a second copy of the table, and structural rules that hold for every order. Orders
 * turns the library's views into strings for the first two. ExpectedOrders applies the selection
 * rule to SourceTable, so a change to the product table must be made there too.
 */
#include "model/LaneTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Copies each view into an owned string, so that whole lists can be compared with the expected
// vectors.
std::vector<VxString> Orders(uint32_t laneMode, uint32_t physMode, uint32_t cable, int group) {
  std::vector<VxString> list;
  for (VxStringView order : LaneOrderList(laneMode, physMode, cable, group)) list.emplace_back(order);
  return list;
}

// Each letter of an order names a physical lane; every order is a lane arrangement without repeats.
TEST(LaneNames, LettersSkipOAndMapToPhysicalLanes) {
  // Index 0 is the unassigned entry, so lane values run one behind the index: index 15 is lane 14.
  // Skipping O makes that lane P and not O.
  EXPECT_EQ(LaneName(0), u"n/c");
  EXPECT_EQ(LaneValue(0), kUnassignedLane);
  EXPECT_EQ(LaneName(1), u"A");
  EXPECT_EQ(LaneValue(1), 0);
  EXPECT_EQ(LaneName(14), u"N");
  EXPECT_EQ(LaneName(15), u"P");
  EXPECT_EQ(LaneValue(15), 14);
  EXPECT_EQ(LaneName(16), u"Q");
  EXPECT_EQ(LaneValue(16), 15);
  // Indexes outside 0 to 16, negative ones included, give an empty name and the unassigned value.
  for (int index : {17, 100, -1}) {
    EXPECT_EQ(LaneName(index), u"");
    EXPECT_EQ(LaneValue(index), kUnassignedLane);
  }
}

TEST(LaneCodes, EvenLanesFirstThenOdd) {
  // The code is lane / 2, plus 8 for odd lanes: lane 6 gives 3 and lane 7 gives 3 + 8 = 11.
  const uint8_t expected[16] = {0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15};
  for (int lane = 0; lane < 16; ++lane) EXPECT_EQ(LaneCode(lane), expected[lane]) << lane;
}

TEST(LaneBits, PositionsRepeatPerHalf) {
  // Within each half of eight lanes, odd lanes take bits 0 to 3 and even lanes bits 4 to 7. Lanes
  // 2 and 10 both give bit 5, so the half must be selected separately.
  const uint8_t expected[8] = {4, 0, 5, 1, 6, 2, 7, 3};
  for (int lane = 0; lane < 16; ++lane) EXPECT_EQ(LaneBitPosition(lane), expected[lane % 8]) << lane;
}

TEST(BoardRev0Exchange, RewiresFiveHighLanesOnly) {
  // Lanes 9 and 12 swap, but 11, 14 and 15 form a cycle (11 to 14, 14 to 15, 15 to 11). Applying
  // the exchange twice therefore does not restore those three.
  EXPECT_EQ(BoardRev0Exchange(9), 12);
  EXPECT_EQ(BoardRev0Exchange(12), 9);
  EXPECT_EQ(BoardRev0Exchange(11), 14);
  EXPECT_EQ(BoardRev0Exchange(14), 15);
  EXPECT_EQ(BoardRev0Exchange(15), 11);
  for (int lane : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 13}) EXPECT_EQ(BoardRev0Exchange(lane), lane);
  // The multiplexer sees the code of lane 12 for lane 9 and the other way round.
  EXPECT_EQ(LaneCode(BoardRev0Exchange(9)), 6);
  EXPECT_EQ(LaneCode(BoardRev0Exchange(12)), 12);
}

TEST(CableClasses, SlotInterposersHaveTheirOwnClass) {
  // The array index is the cable number: cable 2 has class 4 and cable 3 has class 3.
  const int expected[] = {6, 0, 4, 3, 2, 1, 0, 0, 0, 0, 0};
  for (uint32_t cable = 0; cable < std::size(expected); ++cable)
    EXPECT_EQ(CableClass(cable), expected[cable]);
  // Unknown cables share class 0 with the midbus cables, which leaves the lane orders to PhysMode.
  EXPECT_EQ(CableClass(12345), 0);
}

TEST(CableNames, CodesThenOfflineThenNothing) {
  EXPECT_EQ(CableName(0), u"V7139A x1 Slot Interposer");
  EXPECT_EQ(CableName(1), u"V7133A Half Midbus Compression Cable");
  EXPECT_EQ(CableName(4), u"V7135A x16 Slot Interposer PET (HSO)");
  EXPECT_EQ(CableName(5), u"V7135A x16 Slot Interposer PER (HSI)");
  EXPECT_EQ(CableName(7), u"V7132A x16 Split Midbus Compression Cable");
  EXPECT_EQ(CableName(8), u"NO CABLE!");
  EXPECT_EQ(CableName(9), u"UNKNOWN!");
  EXPECT_EQ(CableName(10), u"OFFLINE");
  EXPECT_EQ(CableName(11), u"");
  // The largest unsigned value is what -1 becomes when passed as a cable number; it must give an
  // empty name too.
  EXPECT_EQ(CableName(0xFFFFFFFFu), u"");
}

// One query and the list it must return, in order; an empty list means that no orders are offered.
struct LaneOrderCase {
  uint32_t laneMode, physMode, cable;
  int group;
  std::vector<VxString> orders;
};

// Adds nothing to the base; it only carries the parameter, so each case below runs as a test of
// its own.
class LaneOrderLists : public testing::TestWithParam<LaneOrderCase> {};

TEST_P(LaneOrderLists, FollowTheSelectionRule) {
  const LaneOrderCase& c = GetParam();
  EXPECT_EQ(Orders(c.laneMode, c.physMode, c.cable, c.group), c.orders);
}

// Cables: 1 and 6 midbus (class 0), 0 x1 slot (6), 2 x4 slot (4), 3 x8 slot (3), 4 PET (2), 5 PER (1).
INSTANTIATE_TEST_SUITE_P(
    Table, LaneOrderLists,
    testing::Values(
        // The midbus cable leaves the choice to PhysMode.
        LaneOrderCase{3, 1, 6, 2, {u"IJKLMNPQ", u"QPNMLKJI"}}, LaneOrderCase{3, 1, 6, 1, {}},
        LaneOrderCase{3, 1, 6, 0, {u"ABCDEFGH", u"HGFEDCBA"}},
        LaneOrderCase{0, 3, 1, 3, {u"J", u"Q", u"L", u"N"}},
        LaneOrderCase{0, 0, 1, 0, {u"A", u"Q", u"B", u"P"}}, LaneOrderCase{0, 0, 1, 1, {}},
        LaneOrderCase{2, 3, 6, 1, {u"IKMP", u"PMKI"}},
        // An x16 slot interposer offers its interleaved orders for group 0 alone.
        LaneOrderCase{5, 0, 4, 0, {u"ACEGIKMPBDFHJLNQ", u"QNLJHFDBPMKIGECA"}}, LaneOrderCase{5, 0, 5, 2, {}},
        // Without cable rows for the class, PhysMode decides: x16 PhysMode 0 serves every group.
        LaneOrderCase{5,
                      0,
                      6,
                      3,
                      {u"ABCDEFGHIJKLMNPQ", u"QPNMLKJIHGFEDCBA", u"BDFHJLNQACEGIKMP", u"PMKIGECAQNLJHFDB",
                       u"ACEGIKMPBDFHJLNQ", u"QNLJHFDBPMKIGECA"}},
        // Cable rows decide alone, including "no list" for a group they do not name.
        LaneOrderCase{0, 3, 3, 2, {u"B", u"Q"}}, LaneOrderCase{0, 3, 3, 1, {}},
        LaneOrderCase{0, 0, 0, 2, {u"B"}}, LaneOrderCase{1, 0, 2, 2, {u"BD", u"HF", u"DB", u"FH"}},
        LaneOrderCase{2, 0, 4, 0, {u"ACEG", u"QNLJ", u"GECA", u"JLNQ"}},
        // x8 has no rows for the x4 slot (class 4) or the x1 slot (class 6): PhysMode rows apply.
        LaneOrderCase{3, 2, 2, 2, {u"BDFHJLNQ", u"QNLJHFDB"}},
        LaneOrderCase{
            3, 0, 0, 0, {u"ABCDEFGH", u"QPNMLKJI", u"BDFHJLNQ", u"PMKIGECA", u"ACEGIKMP", u"QNLJHFDB"}},
        LaneOrderCase{3, 3, 6, 0, {}},
        // x12: one list for every group and cable, with PhysMode 0.
        LaneOrderCase{4,
                      0,
                      3,
                      2,
                      {u"ABCDEFGHIJKL", u"LKJIHGFEDCBA", u"BDFHJLACEGIK", u"KIGECALJHFDB", u"ACEGIKBDFHJL",
                       u"LJHFDBKIGECA"}},
        // The mixed modes take the x1 lists on odd groups and the wide lists on even ones.
        LaneOrderCase{6, 3, 6, 1, {u"I", u"P", u"K", u"M"}},
        LaneOrderCase{6, 3, 6, 2, {u"BD", u"HF", u"DB", u"FH"}},
        LaneOrderCase{7, 3, 6, 0, {u"ACEG", u"GECA"}}, LaneOrderCase{7, 3, 0, 3, {u"J", u"Q", u"L", u"N"}},
        LaneOrderCase{7, 0, 6, 0, {}},
        // Out of range.
        LaneOrderCase{8, 0, 6, 0, {}}, LaneOrderCase{0, 0, 6, 4, {}}, LaneOrderCase{0, 9, 6, 0, {}}));

// The lane order table as written down for the MUX pages, one row per group. A row holds
// either the cable classes it is for or the PhysMode it is for; group -1 serves every group.
struct OrderRow {
  // LaneModes 0 to 5 stand for x1, x2, x4, x8, x12 and x16. The mixed modes 6 and 7 have no rows
  // because their lists are borrowed from narrower modes.
  uint32_t laneMode;
  std::vector<int> classes;  // empty: a PhysMode row
  // Read only when classes is empty; rows for cable classes hold 0 here and apply under every
  // PhysMode.
  uint32_t physMode;
  int group;
  std::vector<VxString> orders;
};

// The rows are built on the first call and live until the program ends, so the returned reference
// stays valid for the whole sweep.
const std::vector<OrderRow>& SourceTable() {
  using C = std::vector<int>;
  static const std::vector<OrderRow> rows{
      {0, C{1, 2}, 0, 0, {u"A", u"Q"}},
      {0, C{3}, 0, 0, {u"A", u"P"}},
      {0, C{3}, 0, 2, {u"B", u"Q"}},
      {0, C{4}, 0, 0, {u"A", u"G"}},
      {0, C{4}, 0, 2, {u"B", u"H"}},
      {0, C{6}, 0, 0, {u"A"}},
      {0, C{6}, 0, 2, {u"B"}},
      {0, C{}, 0, 0, {u"A", u"Q", u"B", u"P"}},
      {0, C{}, 1, 0, {u"A", u"H"}},
      {0, C{}, 1, 2, {u"I", u"Q"}},
      {0, C{}, 2, 0, {u"A", u"P"}},
      {0, C{}, 2, 2, {u"B", u"Q"}},
      {0, C{}, 3, 0, {u"A", u"G", u"C", u"E"}},
      {0, C{}, 3, 1, {u"I", u"P", u"K", u"M"}},
      {0, C{}, 3, 2, {u"B", u"H", u"D", u"F"}},
      {0, C{}, 3, 3, {u"J", u"Q", u"L", u"N"}},
      {1, C{1, 2}, 0, 0, {u"AC", u"QN", u"CA", u"NQ"}},
      {1, C{3}, 0, 0, {u"AC", u"PM", u"CA", u"MP"}},
      {1, C{3}, 0, 2, {u"BD", u"QN", u"DB", u"NQ"}},
      {1, C{4}, 0, 0, {u"AC", u"GE", u"CA", u"EG"}},
      {1, C{4}, 0, 2, {u"BD", u"HF", u"DB", u"FH"}},
      {1, C{}, 0, 0, {u"AB", u"QP", u"BD", u"PM", u"AC", u"QN"}},
      {1, C{}, 1, 0, {u"AB", u"HG"}},
      {1, C{}, 1, 2, {u"IJ", u"QP"}},
      {1, C{}, 2, 0, {u"AC", u"PM"}},
      {1, C{}, 2, 2, {u"BD", u"QN"}},
      {1, C{}, 3, 0, {u"AC", u"GE", u"CA", u"EG"}},
      {1, C{}, 3, 1, {u"IK", u"PM", u"KI", u"MP"}},
      {1, C{}, 3, 2, {u"BD", u"HF", u"DB", u"FH"}},
      {1, C{}, 3, 3, {u"JL", u"QN", u"LJ", u"NQ"}},
      {2, C{1, 2}, 0, 0, {u"ACEG", u"QNLJ", u"GECA", u"JLNQ"}},
      {2, C{3}, 0, 0, {u"ACEG", u"PMKI", u"GECA", u"IKMP"}},
      {2, C{3}, 0, 2, {u"BDFH", u"QNLJ", u"HFDB", u"JLNQ"}},
      {2, C{4}, 0, 0, {u"ACEG", u"GECA"}},
      {2, C{4}, 0, 2, {u"BDFH", u"HFDB"}},
      {2, C{}, 0, 0, {u"ABCD", u"QPNM", u"BDFH", u"PMKI", u"ACEG", u"QNLJ"}},
      {2, C{}, 1, 0, {u"ABCD", u"HGFE"}},
      {2, C{}, 1, 2, {u"IJKL", u"QPNM"}},
      {2, C{}, 2, 0, {u"ACEG", u"PMKI"}},
      {2, C{}, 2, 2, {u"BDFH", u"QNLJ"}},
      {2, C{}, 3, 0, {u"ACEG", u"GECA"}},
      {2, C{}, 3, 1, {u"IKMP", u"PMKI"}},
      {2, C{}, 3, 2, {u"BDFH", u"HFDB"}},
      {2, C{}, 3, 3, {u"JLNQ", u"QNLJ"}},
      {3, C{1, 2}, 0, 0, {u"ACEGIKMP", u"QNLJHFDB", u"PMKIGECA", u"BDFHJLNQ"}},
      {3, C{3}, 0, 0, {u"ACEGIKMP", u"PMKIGECA"}},
      {3, C{3}, 0, 2, {u"BDFHJLNQ", u"QNLJHFDB"}},
      {3, C{}, 0, 0, {u"ABCDEFGH", u"QPNMLKJI", u"BDFHJLNQ", u"PMKIGECA", u"ACEGIKMP", u"QNLJHFDB"}},
      {3, C{}, 1, 0, {u"ABCDEFGH", u"HGFEDCBA"}},
      {3, C{}, 1, 2, {u"IJKLMNPQ", u"QPNMLKJI"}},
      {3, C{}, 2, 0, {u"ACEGIKMP", u"PMKIGECA"}},
      {3, C{}, 2, 2, {u"BDFHJLNQ", u"QNLJHFDB"}},
      {4,
       C{},
       0,
       -1,
       {u"ABCDEFGHIJKL", u"LKJIHGFEDCBA", u"BDFHJLACEGIK", u"KIGECALJHFDB", u"ACEGIKBDFHJL",
        u"LJHFDBKIGECA"}},
      {5, C{1, 2}, 0, 0, {u"ACEGIKMPBDFHJLNQ", u"QNLJHFDBPMKIGECA"}},
      {5,
       C{},
       0,
       -1,
       {u"ABCDEFGHIJKLMNPQ", u"QPNMLKJIHGFEDCBA", u"BDFHJLNQACEGIKMP", u"PMKIGECAQNLJHFDB",
        u"ACEGIKMPBDFHJLNQ", u"QNLJHFDBPMKIGECA"}},
  };
  return rows;
}

// The selection rule over the source table.
std::vector<VxString> ExpectedOrders(uint32_t laneMode, uint32_t physMode, uint32_t cable, int group) {
  // Looks up PhysMode rows only: a row with cable classes never matches here, even if its PhysMode
  // field equals the argument. No matching row gives an empty list.
  const auto rowFor = [](uint32_t mode, uint32_t phys, int g) -> std::vector<VxString> {
    for (const OrderRow& row : SourceTable()) {
      if (row.laneMode == mode && row.classes.empty() && row.physMode == phys &&
          (row.group == g || row.group == -1))
        return row.orders;
    }
    return {};
  };
  // Needed before the lookup, because a row with group -1 matches whatever number it is given and
  // would serve groups outside 0 to 3.
  if (group < 0 || group > 3) return {};
  if (laneMode == 6 || laneMode == 7) {
    // Mixed modes: PhysMode 3 only; odd groups take the x1 list, even ones the wide list.
    if (physMode != 3) return {};
    // Subtracting 5 turns mode 6 into 1 (x2) and mode 7 into 2 (x4). Mode 7 on group 0 thus reads
    // the x4 row for PhysMode 3 and gives ACEG and GECA, while group 1 reads the x1 row.
    return rowFor(group % 2 == 1 ? 0 : laneMode - 5, 3, group);
  }
  const int classes[] = {6, 0, 4, 3, 2, 1};
  // Cable numbers past the end count as class 0, which no row lists, so they end at the PhysMode
  // rows.
  const int cableClass = cable < std::size(classes) ? classes[cable] : 0;
  // Separates "this class has rows, but none for the group" from "this class has no rows in this
  // mode". In x1 mode, cable 3 has rows for groups 0 and 2, so group 1 gets nothing even under
  // PhysMode 3. In x8 mode, cable 2 has none and falls back to PhysMode.
  bool cableRows = false;
  for (const OrderRow& row : SourceTable()) {
    if (row.laneMode != laneMode ||
        std::find(row.classes.begin(), row.classes.end(), cableClass) == row.classes.end())
      continue;
    cableRows = true;
    if (row.group == group) return row.orders;
  }
  if (cableRows) return {};
  return rowFor(laneMode, physMode, group);
}

TEST(LaneOrderLists, EveryCombinationFollowsTheSourceTable) {
  size_t lists = 0;
  // Every range runs past its valid values, and group also starts below zero, so out-of-range
  // arguments are compared along with the regular ones.
  for (uint32_t laneMode = 0; laneMode <= 8; ++laneMode)
    for (uint32_t physMode = 0; physMode <= 4; ++physMode)
      for (uint32_t cable = 0; cable <= 11; ++cable)
        for (int group = -1; group <= 4; ++group) {
          const std::vector<VxString> expected = ExpectedOrders(laneMode, physMode, cable, group);
          lists += expected.empty() ? 0 : 1;
          EXPECT_EQ(Orders(laneMode, physMode, cable, group), expected)
              << "LaneMode " << laneMode << ", PhysMode " << physMode << ", cable " << cable << ", group "
              << group;
        }
  // Guards against a sweep that passes because both sides return empty lists everywhere.
  EXPECT_GT(lists, 300u);  // the rule picks real lists, not only empty ones
}

// Every order names distinct lanes and has one letter per logical lane of its mode.
TEST(LaneOrderLists, OrdersAreLanePermutationsOfTheModeWidth) {
  // Zero marks the mixed modes, whose width depends on the group, so only their letters are
  // checked.
  const int widths[] = {1, 2, 4, 8, 12, 16, 0, 0};
  for (uint32_t mode = 0; mode < 8; ++mode)
    for (uint32_t phys = 0; phys < 4; ++phys)
      for (uint32_t cable = 0; cable < 10; ++cable)
        for (int group = 0; group < 4; ++group)
          for (VxStringView order : LaneOrderList(mode, phys, cable, group)) {
            if (widths[mode]) {
              EXPECT_EQ(order.size(), static_cast<size_t>(widths[mode]));
            }
            // Sorting a copy brings equal letters together, so adjacent_find reports any lane used
            // twice: sorting ACCG leaves the two Cs side by side.
            VxString letters(order);
            std::sort(letters.begin(), letters.end());
            EXPECT_EQ(std::adjacent_find(letters.begin(), letters.end()), letters.end()) << TextToUtf8(order);
            // Valid letters are A to Q without O, the same sixteen names that LaneName gives.
            for (char16_t c : letters) EXPECT_TRUE(c >= u'A' && c <= u'Q' && c != u'O');
          }
}

TEST(LaneModeNames, BothForms) {
  // The flag moves the x behind the number, also within the combined names, and an unknown mode
  // gives an empty text in place of a default.
  EXPECT_EQ(LaneModeName(0, false), u"x1");
  EXPECT_EQ(LaneModeName(4, false), u"x12");
  EXPECT_EQ(LaneModeName(7, false), u"x1 and x4");
  EXPECT_EQ(LaneModeName(0, true), u"1x");
  EXPECT_EQ(LaneModeName(4, true), u"12x");
  EXPECT_EQ(LaneModeName(6, true), u"1x and 2x");
  EXPECT_EQ(LaneModeName(8, true), u"");
}

// The button and the cable together decide the widest link named in the text, and laneMode
// supplies the width it was negotiated to.
struct WidthCase {
  int button;
  uint32_t laneMode, cable;
  const char16_t* text;
};

TEST(NegotiatedWidthNames, Table) {
  // A single space and an empty text mean different things. The space answers a known button and
  // mode that do not fit the cable, such as x8 on the x4 slot. The empty text answers a button
  // outside 0 to 3 or a LaneMode above 7. The mixed modes give their own text even with the x1
  // slot cable.
  const WidthCase cases[] = {
      {0, 0, 6, u"x16 negotiated to x1"},
      {3, 0, 1, u"x1, x2, x4 negotiated to x1"},
      {3, 1, 7, u"x2, x4 negotiated to x2"},
      {3, 2, 6, u"x4"},
      {1, 3, 6, u"x8"},
      {2, 4, 6, u"x12"},
      {0, 5, 6, u"x16"},
      {0, 3, 4, u"x16 negotiated to x8"},
      {1, 3, 5, u" "},
      {0, 2, 3, u"x8 negotiated to x4"},
      {0, 4, 3, u" "},
      {0, 1, 2, u"x4 negotiated to x2"},
      {0, 3, 2, u" "},
      {0, 0, 0, u"x1"},
      {0, 1, 0, u" "},
      {2, 6, 0, u"x1 & x2"},
      {3, 7, 4, u"x1 & x4"},
      {4, 0, 6, u""},
      {-1, 0, 6, u""},
      {0, 8, 6, u""},
  };
  for (const WidthCase& c : cases)
    EXPECT_EQ(NegotiatedWidthName(c.button, c.laneMode, c.cable), c.text)
        << c.button << " " << c.laneMode << " " << c.cable;
}

TEST(GroupTexts, NameTheGroupLetter) {
  // Groups 0 to 3 carry the letters W to Z; any other number gives an empty text instead of a
  // letter past Z.
  EXPECT_EQ(GroupText(0), u"No Analyzer or Probe for Group W");
  EXPECT_EQ(GroupText(3), u"No Analyzer or Probe for Group Z");
  EXPECT_EQ(GroupText(4), u"");
  EXPECT_EQ(GroupText(-1), u"");
}

}  // namespace
