/*
 * Answers lane and cable questions from constant tables, with range checks in front of the
 * lookups. Lane orders are found by searching a list of rows: the cable type is reduced to a
 * class, rows for that class are tried first, and PhysMode rows serve where the class has none for
 * the lane mode. Width texts go through the same cable class, but into a full table that is
 * expanded from sparse rows at compile time. The returned texts and spans point into static data,
 * so callers may keep them.
 */
#include "model/LaneTables.h"

#include <array>

#include "setup/SetupCodes.h"

namespace {

using namespace std::string_view_literals;

// The index is the physical lane plus one, because entry 0 stands for no lane. The letter O is
// skipped, so index 14 is "N" and index 15 is "P".
constexpr std::array<VxStringView, 17> kLaneNames = {u"n/c"sv, u"A"sv, u"B"sv, u"C"sv, u"D"sv, u"E"sv,
                                                     u"F"sv,   u"G"sv, u"H"sv, u"I"sv, u"J"sv, u"K"sv,
                                                     u"L"sv,   u"M"sv, u"N"sv, u"P"sv, u"Q"sv};
// Parallel to kLaneNames: the same index gives the name in one table and the lane number in the
// other, so index 1 is "A" and lane 0. Change both together.
constexpr std::array<uint8_t, 17> kLaneValues = {
    kUnassignedLane, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// Even lanes are codes 0..7, odd lanes 8..15.
constexpr std::array<uint8_t, kPhysicalLaneCount> kLaneCodes = {0, 8,  1, 9,  2, 10, 3, 11,
                                                                4, 12, 5, 13, 6, 14, 7, 15};
// Indexed by the lane within its half: even lanes take bits 4..7 and odd lanes bits 0..3.
constexpr std::array<uint8_t, 8> kBitPositions = {4, 0, 5, 1, 6, 2, 7, 3};
// Five high lanes reach the multiplexer through other inputs on revision 0 boards.
constexpr std::array<uint8_t, kPhysicalLaneCount> kBoardRev0Exchange = {0, 1,  2,  3,  4, 5,  6,  7,
                                                                        8, 12, 10, 14, 9, 13, 15, 11};

// Indexed by cable type. The position is the code, so entries must not be reordered.
constexpr std::array<VxStringView, 11> kCableNames = {
    u"V7139A x1 Slot Interposer",
    u"V7133A Half Midbus Compression Cable",
    u"V7137A x4 Slot Interposer",
    u"V7136A x8 Slot Interposer",
    u"V7135A x16 Slot Interposer PET (HSO)",
    u"V7135A x16 Slot Interposer PER (HSI)",
    u"V7131A Midbus Compression Cable",
    u"V7132A x16 Split Midbus Compression Cable",
    u"NO CABLE!",
    u"UNKNOWN!",
    u"OFFLINE",
};

// Indexed by cable code 0..7; the rest are class 0 (midbus cables, no cable).
constexpr std::array<uint8_t, 8> kCableClasses = {6, 0, 4, 3, 2, 1, 0, 0};

// Tells how a row's value field is to be read: as a mask of cable classes or as one PhysMode
// number.
enum class Condition : uint8_t { CableClasses, PhysMode };
constexpr int kAnyGroup = -1;
// Sets one bit per class number, so Classes({1, 2}) is 0x06 and a row can serve several classes.
// The 8-bit mask has room for classes 0..7.
constexpr uint8_t Classes(std::initializer_list<int> classes) {
  uint8_t mask = 0;
  for (int c : classes) mask |= static_cast<uint8_t>(1u << c);
  return mask;
}

// One set of lane orders and the conditions under which it is offered. The array has a fixed size
// of six so that rows can be constants; only the first count entries are valid, and the others are
// empty texts. A count that is too high would offer empty orders.
struct LaneOrderRow {
  uint8_t laneMode;
  Condition condition;
  uint8_t value;  // bit mask of cable classes, or the PhysMode
  int group;
  std::array<VxStringView, 6> orders;
  uint8_t count;
};

constexpr LaneOrderRow Cable(uint32_t mode, uint8_t classes, int group, std::array<VxStringView, 6> orders,
                             uint8_t count) {
  // The cast is required: brace initialization rejects the implicit narrowing from uint32_t to the
  // 8-bit field.
  return {static_cast<uint8_t>(mode), Condition::CableClasses, classes, group, orders, count};
}
constexpr LaneOrderRow Phys(uint32_t mode, uint8_t physMode, int group, std::array<VxStringView, 6> orders,
                            uint8_t count) {
  return {static_cast<uint8_t>(mode), Condition::PhysMode, physMode, group, orders, count};
}

// The lane modes by their short names, for the tables below.
constexpr uint32_t X1 = Code(LaneMode::X1), X2 = Code(LaneMode::X2), X4 = Code(LaneMode::X4),
                   X8 = Code(LaneMode::X8), X12 = Code(LaneMode::X12), X16 = Code(LaneMode::X16),
                   X1AndX2 = Code(LaneMode::X1AndX2), X1AndX4 = Code(LaneMode::X1AndX4);

// Each order has one letter per logical lane, so an X4 row holds four-letter texts. No row names
// class 0, which means cables of that class are decided by the PhysMode rows. Searches stop at the
// first match, so a second row with the same conditions and group would never be reached.
constexpr LaneOrderRow kLaneOrders[] = {
    Cable(X1, Classes({1, 2}), 0, {u"A", u"Q"}, 2),
    Cable(X1, Classes({3}), 0, {u"A", u"P"}, 2),
    Cable(X1, Classes({3}), 2, {u"B", u"Q"}, 2),
    Cable(X1, Classes({4}), 0, {u"A", u"G"}, 2),
    Cable(X1, Classes({4}), 2, {u"B", u"H"}, 2),
    Cable(X1, Classes({6}), 0, {u"A"}, 1),
    Cable(X1, Classes({6}), 2, {u"B"}, 1),
    Phys(X1, 0, 0, {u"A", u"Q", u"B", u"P"}, 4),
    Phys(X1, 1, 0, {u"A", u"H"}, 2),
    Phys(X1, 1, 2, {u"I", u"Q"}, 2),
    Phys(X1, 2, 0, {u"A", u"P"}, 2),
    Phys(X1, 2, 2, {u"B", u"Q"}, 2),
    Phys(X1, 3, 0, {u"A", u"G", u"C", u"E"}, 4),
    Phys(X1, 3, 1, {u"I", u"P", u"K", u"M"}, 4),
    Phys(X1, 3, 2, {u"B", u"H", u"D", u"F"}, 4),
    Phys(X1, 3, 3, {u"J", u"Q", u"L", u"N"}, 4),

    Cable(X2, Classes({1, 2}), 0, {u"AC", u"QN", u"CA", u"NQ"}, 4),
    Cable(X2, Classes({3}), 0, {u"AC", u"PM", u"CA", u"MP"}, 4),
    Cable(X2, Classes({3}), 2, {u"BD", u"QN", u"DB", u"NQ"}, 4),
    Cable(X2, Classes({4}), 0, {u"AC", u"GE", u"CA", u"EG"}, 4),
    Cable(X2, Classes({4}), 2, {u"BD", u"HF", u"DB", u"FH"}, 4),
    Phys(X2, 0, 0, {u"AB", u"QP", u"BD", u"PM", u"AC", u"QN"}, 6),
    Phys(X2, 1, 0, {u"AB", u"HG"}, 2),
    Phys(X2, 1, 2, {u"IJ", u"QP"}, 2),
    Phys(X2, 2, 0, {u"AC", u"PM"}, 2),
    Phys(X2, 2, 2, {u"BD", u"QN"}, 2),
    Phys(X2, 3, 0, {u"AC", u"GE", u"CA", u"EG"}, 4),
    Phys(X2, 3, 1, {u"IK", u"PM", u"KI", u"MP"}, 4),
    Phys(X2, 3, 2, {u"BD", u"HF", u"DB", u"FH"}, 4),
    Phys(X2, 3, 3, {u"JL", u"QN", u"LJ", u"NQ"}, 4),

    Cable(X4, Classes({1, 2}), 0, {u"ACEG", u"QNLJ", u"GECA", u"JLNQ"}, 4),
    Cable(X4, Classes({3}), 0, {u"ACEG", u"PMKI", u"GECA", u"IKMP"}, 4),
    Cable(X4, Classes({3}), 2, {u"BDFH", u"QNLJ", u"HFDB", u"JLNQ"}, 4),
    Cable(X4, Classes({4}), 0, {u"ACEG", u"GECA"}, 2),
    Cable(X4, Classes({4}), 2, {u"BDFH", u"HFDB"}, 2),
    Phys(X4, 0, 0, {u"ABCD", u"QPNM", u"BDFH", u"PMKI", u"ACEG", u"QNLJ"}, 6),
    Phys(X4, 1, 0, {u"ABCD", u"HGFE"}, 2),
    Phys(X4, 1, 2, {u"IJKL", u"QPNM"}, 2),
    Phys(X4, 2, 0, {u"ACEG", u"PMKI"}, 2),
    Phys(X4, 2, 2, {u"BDFH", u"QNLJ"}, 2),
    Phys(X4, 3, 0, {u"ACEG", u"GECA"}, 2),
    Phys(X4, 3, 1, {u"IKMP", u"PMKI"}, 2),
    Phys(X4, 3, 2, {u"BDFH", u"HFDB"}, 2),
    Phys(X4, 3, 3, {u"JLNQ", u"QNLJ"}, 2),

    Cable(X8, Classes({1, 2}), 0, {u"ACEGIKMP", u"QNLJHFDB", u"PMKIGECA", u"BDFHJLNQ"}, 4),
    Cable(X8, Classes({3}), 0, {u"ACEGIKMP", u"PMKIGECA"}, 2),
    Cable(X8, Classes({3}), 2, {u"BDFHJLNQ", u"QNLJHFDB"}, 2),
    Phys(X8, 0, 0, {u"ABCDEFGH", u"QPNMLKJI", u"BDFHJLNQ", u"PMKIGECA", u"ACEGIKMP", u"QNLJHFDB"}, 6),
    Phys(X8, 1, 0, {u"ABCDEFGH", u"HGFEDCBA"}, 2),
    Phys(X8, 1, 2, {u"IJKLMNPQ", u"QPNMLKJI"}, 2),
    Phys(X8, 2, 0, {u"ACEGIKMP", u"PMKIGECA"}, 2),
    Phys(X8, 2, 2, {u"BDFHJLNQ", u"QNLJHFDB"}, 2),

    Phys(X12, 0, kAnyGroup,
         {u"ABCDEFGHIJKL", u"LKJIHGFEDCBA", u"BDFHJLACEGIK", u"KIGECALJHFDB", u"ACEGIKBDFHJL",
          u"LJHFDBKIGECA"},
         6),

    Cable(X16, Classes({1, 2}), 0, {u"ACEGIKMPBDFHJLNQ", u"QNLJHFDBPMKIGECA"}, 2),
    Phys(X16, 0, kAnyGroup,
         {u"ABCDEFGHIJKLMNPQ", u"QPNMLKJIHGFEDCBA", u"BDFHJLNQACEGIKMP", u"PMKIGECAQNLJHFDB",
          u"ACEGIKMPBDFHJLNQ", u"QNLJHFDBPMKIGECA"},
         6),
};

// The caller passes a mask with the single bit of its class; a row matches when its own mask
// contains that bit.
bool IsCableRow(const LaneOrderRow& row, uint32_t laneMode, uint8_t classBit) {
  return row.laneMode == laneMode && row.condition == Condition::CableClasses && (row.value & classBit);
}

bool IsPhysModeRow(const LaneOrderRow& row, uint32_t laneMode, uint32_t physMode) {
  return row.laneMode == laneMode && row.condition == Condition::PhysMode && row.value == physMode;
}

// Returns the orders of the first row that passes the test and names this group or any group. The
// span refers to the constant table and covers only the row's valid entries; it is empty when no
// row fits.
template <class RowTest>
std::span<const VxStringView> GroupOrders(int group, RowTest isRow) {
  for (const LaneOrderRow& row : kLaneOrders)
    if (isRow(row) && (row.group == kAnyGroup || row.group == group)) return {row.orders.data(), row.count};
  return {};
}

std::span<const VxStringView> PhysModeOrders(uint32_t laneMode, uint32_t physMode, int group) {
  return GroupOrders(group, [&](const LaneOrderRow& row) { return IsPhysModeRow(row, laneMode, physMode); });
}

// Rows for the cable's class, where the lane mode has any, decide alone: a group they do
// not name gets no list.
std::span<const VxStringView> SingleModeOrders(uint32_t laneMode, uint32_t physMode, int cableClass,
                                               int group) {
  // Class 4 gives 0x10. The shift stays within eight bits because CableClass yields at most 6.
  const uint8_t classBit = static_cast<uint8_t>(1u << cableClass);
  auto isCableRow = [&](const LaneOrderRow& row) { return IsCableRow(row, laneMode, classBit); };
  // This first pass ignores the group and only asks whether the class has rows for the lane mode.
  // For class 6 with X1 it does, so group 1 gets an empty list instead of a PhysMode one. For
  // class 4 with X8 it does not, and PhysMode decides.
  for (const LaneOrderRow& row : kLaneOrders)
    if (isCableRow(row)) return GroupOrders(group, isCableRow);
  return PhysModeOrders(laneMode, physMode, group);
}

// The mixed modes borrow the PhysMode 3 lists: the narrow link on the odd groups.
std::span<const VxStringView> MixedModeOrders(uint32_t laneMode, uint32_t physMode, int group) {
  // Other PhysModes offer nothing here, since the split into wide and narrow groups needs all four
  // groups.
  if (physMode != Code(PhysMode::FourGroupsOf4)) return {};
  const uint32_t wide = laneMode == X1AndX2 ? X2 : X4;
  // With X1AndX4, group 0 gets the X4 orders "ACEG" and "GECA", while group 1 gets the X1 orders
  // "I", "P", "K" and "M".
  return PhysModeOrders(group % 2 ? X1 : wide, physMode, group);
}

// Indexed by lane mode code. The InfiniBand names below must keep the same order and size, because
// LaneModeName checks the range against this table alone.
constexpr std::array<VxStringView, 8> kLaneModeNames = {u"x1",  u"x2",  u"x4",        u"x8",
                                                        u"x12", u"x16", u"x1 and x2", u"x1 and x4"};
constexpr std::array<VxStringView, 8> kInfiniBandLaneModeNames = {u"1x",  u"2x",  u"4x",        u"8x",
                                                                  u"12x", u"16x", u"1x and 2x", u"1x and 4x"};

// Classes 0..6. The cable code table never yields 5, but the class number is used directly as an
// index, so its slot has to exist.
constexpr int kCableClassCount = 7;
constexpr int kButtonCount = 4;
using WidthTexts = std::array<VxStringView, kButtonCount>;

// Texts for the four buttons in one lane mode, shared by the classes whose bits are set in the
// mask.
struct WidthRow {
  uint8_t classes;
  uint8_t laneMode;
  WidthTexts texts;
};

// A single space, so a button with nothing to show differs from the empty text returned for an
// invalid index.
constexpr VxStringView kBlank = u" ";
// Bits 0..6, one for each of the seven cable classes.
constexpr uint8_t kEveryClass = 0x7F;

// Only combinations with something to show are listed. Classes other than 0 label just the first
// button, except in the two mixed modes, whose rows apply to every class. No class and lane mode
// pair appears twice, so the order of the rows does not matter.
constexpr WidthRow kWidthRows[] = {
    {Classes({0}),
     X1,
     {u"x16 negotiated to x1", u"x8 negotiated to x1", u"x8 negotiated to x1",
      u"x1, x2, x4 negotiated to x1"}},
    {Classes({0}),
     X2,
     {u"x16 negotiated to x2", u"x8 negotiated to x2", u"x8 negotiated to x2", u"x2, x4 negotiated to x2"}},
    {Classes({0}), X4, {u"x16 negotiated to x4", u"x8 negotiated to x4", u"x8 negotiated to x4", u"x4"}},
    {Classes({0}), X8, {u"x16 negotiated to x8", u"x8", u"x8", u"x8"}},
    {Classes({0}), X12, {u"x16 negotiated to x12", u"x12", u"x12", u"x12"}},
    {Classes({0}), X16, {u"x16", u"x16", u"x16", u"x16"}},
    {Classes({1, 2}), X1, {u"x16 negotiated to x1", kBlank, kBlank, kBlank}},
    {Classes({1, 2}), X2, {u"x16 negotiated to x2", kBlank, kBlank, kBlank}},
    {Classes({1, 2}), X4, {u"x16 negotiated to x4", kBlank, kBlank, kBlank}},
    {Classes({1, 2}), X8, {u"x16 negotiated to x8", kBlank, kBlank, kBlank}},
    {Classes({1, 2}), X12, {u"x16 negotiated to x12", kBlank, kBlank, kBlank}},
    {Classes({1, 2}), X16, {u"x16", kBlank, kBlank, kBlank}},
    {Classes({3}), X1, {u"x8 negotiated to x1", kBlank, kBlank, kBlank}},
    {Classes({3}), X2, {u"x8 negotiated to x2", kBlank, kBlank, kBlank}},
    {Classes({3}), X4, {u"x8 negotiated to x4", kBlank, kBlank, kBlank}},
    {Classes({3}), X8, {u"x8", kBlank, kBlank, kBlank}},
    {Classes({4}), X1, {u"x4 negotiated to x1", kBlank, kBlank, kBlank}},
    {Classes({4}), X2, {u"x4 negotiated to x2", kBlank, kBlank, kBlank}},
    {Classes({4}), X4, {u"x4", kBlank, kBlank, kBlank}},
    {Classes({6}), X1, {u"x1", kBlank, kBlank, kBlank}},
    {kEveryClass, X1AndX2, {u"x1 & x2", u"x1 & x2", u"x1 & x2", u"x1 & x2"}},
    {kEveryClass, X1AndX4, {u"x1 & x4", u"x1 & x4", u"x1 & x4", u"x1 & x4"}},
};

using WidthTable = std::array<std::array<WidthTexts, kLaneModeCount>, kCableClassCount>;

// Expands the sparse rows into a table indexed by class, lane mode and button. Because it runs at
// compile time, a lane mode beyond the table's size stops the build instead of writing out of
// bounds.
consteval WidthTable BuildWidthTable() {
  WidthTable table{};
  // Fill first, then overwrite: combinations without a row, such as class 6 with X4, must show
  // blanks, whereas a value-initialized view would be empty.
  for (auto& modes : table)
    for (auto& texts : modes) texts.fill(kBlank);
  for (const WidthRow& row : kWidthRows)
    for (int c = 0; c < kCableClassCount; ++c)
      if (row.classes & (1u << c)) table[c][row.laneMode] = row.texts;
  return table;
}

constexpr WidthTable kWidthTable = BuildWidthTable();

constexpr std::array<VxStringView, 4> kGroupTexts = {
    u"No Analyzer or Probe for Group W", u"No Analyzer or Probe for Group X",
    u"No Analyzer or Probe for Group Y", u"No Analyzer or Probe for Group Z"};

bool IsPhysicalLane(int lane) { return lane >= 0 && lane < kPhysicalLaneCount; }

}  // namespace

VxStringView LaneName(int index) {
  return index >= 0 && index < static_cast<int>(kLaneNames.size()) ? kLaneNames[index] : VxStringView();
}

uint8_t LaneValue(int index) {
  return index >= 0 && index < static_cast<int>(kLaneValues.size()) ? kLaneValues[index] : kUnassignedLane;
}

// An invalid lane gives 0, which is also the code of lane 0, so a caller that has to tell them
// apart must check the lane first.
uint8_t LaneCode(int lane) { return IsPhysicalLane(lane) ? kLaneCodes[lane] : 0; }

// The result repeats for each half: lanes 3 and 11 both use bit 1. The caller has to choose the
// register for the low or high half.
uint8_t LaneBitPosition(int lane) { return IsPhysicalLane(lane) ? kBitPositions[lane % 8] : 0; }

uint8_t BoardRev0Exchange(int lane) {
  // The mapping is not a plain swap: 11 goes to 14, 14 to 15 and 15 to 11, so applying it twice
  // does not restore the lane. Other values pass through, which keeps kUnassignedLane at 255.
  return IsPhysicalLane(lane) ? kBoardRev0Exchange[lane] : static_cast<uint8_t>(lane);
}

// Codes beyond the table fall into class 0, so the result can index the width table without
// another check. Code 5 gives class 1, and code 8 gives class 0.
int CableClass(uint32_t cableType) { return cableType < kCableClasses.size() ? kCableClasses[cableType] : 0; }

VxStringView CableName(uint32_t cableType) {
  return cableType < kCableNames.size() ? kCableNames[cableType] : VxStringView();
}

std::span<const VxStringView> LaneOrderList(uint32_t laneMode, uint32_t physMode, uint32_t cableType,
                                            int group) {
  // Checked first because rows for any group would otherwise answer for a group number that does
  // not exist.
  if (group < 0 || group >= kGroupCount) return {};
  // The mixed modes depend on PhysMode and group only; the cable type plays no part.
  if (laneMode == X1AndX2 || laneMode == X1AndX4) return MixedModeOrders(laneMode, physMode, group);
  return SingleModeOrders(laneMode, physMode, CableClass(cableType), group);
}

VxStringView LaneModeName(uint32_t laneMode, bool infiniBandForm) {
  if (laneMode >= kLaneModeNames.size()) return {};
  return infiniBandForm ? kInfiniBandLaneModeNames[laneMode] : kLaneModeNames[laneMode];
}

VxStringView NegotiatedWidthName(int button, uint32_t laneMode, uint32_t cableType) {
  // The cable type needs no check, since CableClass maps unknown codes to class 0.
  if (button < 0 || button >= kButtonCount || laneMode >= kLaneModeCount) return {};
  return kWidthTable[CableClass(cableType)][laneMode][button];
}

VxStringView GroupText(int group) {
  return group >= 0 && group < static_cast<int>(kGroupTexts.size()) ? kGroupTexts[group] : VxStringView();
}
