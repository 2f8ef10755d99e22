/*
 * Checks how the record table hands out numbers, grows and reuses records. Reset sets the first
 * capacity, Take returns the next number and grows the table when needed, and Release gives a
 * number back. Numbers start at 1, since record 0 exists from the start.
 */
#include <gtest/gtest.h>

#include <set>

#include "xml/XmlRecordTable.h"

namespace {

// Growth is half of what is in use: 8 + 4 = 12, then 12 + 6 = 18.
TEST(XmlRecordTable, GrowsByHalfTheRecordsInUseAndCompletesASegmentFirst) {
  XmlRecordTable table;
  table.Reset(8);
  EXPECT_EQ(table.Capacity(), 8u);
  std::vector<uint64_t> capacities;
  while (table.NextUnused() < 200000) {
    const uint64_t before = table.Capacity();
    table.Take();
    if (table.Capacity() != before) {
      capacities.push_back(table.Capacity());
    }
  }
  ASSERT_GE(capacities.size(), 3u);
  EXPECT_EQ(capacities[0], 12u);  // 8 in use: grows by 4
  EXPECT_EQ(capacities[1], 18u);
  // The first segment is completed to 65,536 before a second one begins, and no growth
  // adds more than one full segment.
  EXPECT_NE(std::find(capacities.begin(), capacities.end(), 65536u), capacities.end());
  uint64_t previous = 8;
  for (uint64_t capacity : capacities) {
    // The subtraction is unsigned, so a shrinking capacity would wrap to a huge value and fail
    // here too.
    EXPECT_LE(capacity - previous, XmlRecordTable::kSegmentSize);
    previous = capacity;
  }
}

TEST(XmlRecordTable, FullSegmentsNeverMove) {
  XmlRecordTable table;
  table.Reset(8);
  while (table.NextUnused() < XmlRecordTable::kSegmentSize) {
    table.Take();
  }
  // The address is taken only now that the first segment is full; before that, growth may still
  // move its records.
  const ElementRecord* first = &table[1];
  table[1].start = 77;
  // Take continues at kSegmentSize, so record kSegmentSize + i receives i.
  for (int i = 0; i < 300000; ++i) {
    table[table.Take()].start = static_cast<uint32_t>(i);
  }
  EXPECT_EQ(&table[1], first);
  EXPECT_EQ(table[1].start, 77u);
  EXPECT_EQ(table[XmlRecordTable::kSegmentSize + 5].start, 5u);
}

TEST(XmlRecordTable, ReleasedRecordsAreTakenAgainZeroed) {
  XmlRecordTable table;
  table.Reset(16);
  const uint32_t a = table.Take();
  const uint32_t b = table.Take();
  table[a].start = 9;
  // Released numbers come back last in, first out: b, then a. Only then does the unused number 3
  // follow.
  table.Release(a);
  table.Release(b);
  EXPECT_EQ(table.Take(), b);
  const uint32_t again = table.Take();
  EXPECT_EQ(again, a);
  EXPECT_EQ(table[again].start, 0u);
  EXPECT_EQ(table.Take(), 3u);
}

TEST(XmlRecordTable, InitialAllocationCoversLargeCounts) {
  XmlRecordTable table;
  table.Reset(150000);
  EXPECT_EQ(table.Capacity(), 150000u);
  std::set<uint32_t> seen;
  // A repeated number would leave the set smaller than the count of calls.
  for (int i = 0; i < 150000; ++i) {
    seen.insert(table.Take());
  }
  EXPECT_EQ(seen.size(), 150000u);
  EXPECT_EQ(table[0].firstChild, 0u);
}

}  // namespace
