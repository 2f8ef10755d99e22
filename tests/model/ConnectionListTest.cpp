/*
 * Checks the bookkeeping of ProbeConnections, which keeps two records: an ordered list of
 * connected modules and a table of which module serves which group. Most tests start from
 * Connected, which fills both so that entry i and group i name the same module, then change the
 * list and compare entries and groups separately. The two can drift apart: removing an entry
 * shifts the later ones, while groups stay in place. In both records 0 means no module.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

#include "model/ProbeConnections.h"

namespace {

constexpr int32_t kW = 11;
constexpr int32_t kX = 12;
constexpr int32_t kY = 13;
constexpr int32_t kZ = 14;

// Reads all the slots rather than just the counted ones, so a stale module left behind the last
// entry would show up in a comparison.
std::vector<int32_t> Entries(const ProbeConnections& list) {
  std::vector<int32_t> entries;
  for (int32_t i = 0; i < kMaxConnections; ++i) entries.push_back(list.Connection(i));
  return entries;
}

// The modules as connections, each on the group of its position.
ProbeConnections Connected(const std::vector<int32_t>& modules) {
  ProbeConnections list;
  for (size_t i = 0; i < modules.size(); ++i) {
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot be
    // used in a function that returns the list.
    EXPECT_TRUE(list.Add(modules[i]));
    list.SetGroupModule(static_cast<int32_t>(i), modules[i]);
  }
  return list;
}

struct RemoveCase {
  const char* name;
  int32_t module;
  bool removed;
  std::vector<int32_t> entries;
  std::array<int32_t, kGroupCount> groups;
};

void PrintTo(const RemoveCase& c, std::ostream* os) { *os << c.name; }

class ConnectionRemoveTest : public testing::TestWithParam<RemoveCase> {};

// The later entries move up, the freed last entry is 0, and only the removed module's groups go.
TEST_P(ConnectionRemoveTest, KeepsTheOrderOfTheOthers) {
  const RemoveCase& c = GetParam();
  ProbeConnections list = Connected({kW, kX, kY});
  EXPECT_EQ(list.Remove(c.module), c.removed);
  EXPECT_EQ(list.ConnectionCount(), c.removed ? 2 : 3);
  EXPECT_EQ(Entries(list), c.entries);
  EXPECT_EQ(list.GroupModules(), c.groups);
}

// Removing kX moves kY from entry 1+1 to entry 1, yet kY stays on group 2. NoModule asks for 0,
// which the free fourth slot holds, and must still count as not found.
INSTANTIATE_TEST_SUITE_P(Modules, ConnectionRemoveTest,
                         testing::Values(RemoveCase{"First", kW, true, {kX, kY, 0, 0}, {0, kX, kY, 0}},
                                         RemoveCase{"Middle", kX, true, {kW, kY, 0, 0}, {kW, 0, kY, 0}},
                                         RemoveCase{"Last", kY, true, {kW, kX, 0, 0}, {kW, kX, 0, 0}},
                                         RemoveCase{"NotHeld", kZ, false, {kW, kX, kY, 0}, {kW, kX, kY, 0}},
                                         RemoveCase{"NoModule", 0, false, {kW, kX, kY, 0}, {kW, kX, kY, 0}}),
                         [](const testing::TestParamInfo<RemoveCase>& info) { return info.param.name; });

TEST(ConnectionListTest, AddRefusesAFifthModule) {
  ProbeConnections list = Connected({kW, kX, kY, kZ});
  EXPECT_TRUE(list.Full());
  EXPECT_FALSE(list.Add(21));
  EXPECT_EQ(Entries(list), (std::vector<int32_t>{kW, kX, kY, kZ}));
  EXPECT_EQ(list.Connection(-1), 0);
  EXPECT_EQ(list.Connection(kMaxConnections), 0);
}

// A failed addition takes back the last entry even when the module is held earlier too.
TEST(ConnectionListTest, DropLastTakesBackTheLastEntryOnly) {
  ProbeConnections list = Connected({kW, kX});
  ASSERT_TRUE(list.Add(kW));
  list.DropLast();
  EXPECT_EQ(Entries(list), (std::vector<int32_t>{kW, kX, 0, 0}));
  // Groups are cleared by module number, so dropping the second kW also empties group 0, although
  // kW is still held at entry 0.
  EXPECT_EQ(list.GroupModule(0), 0);
  EXPECT_EQ(list.GroupModule(1), kX);
  ProbeConnections empty;
  empty.DropLast();
  EXPECT_EQ(empty.ConnectionCount(), 0);
}

// Connect replaces entry 0 and counts up to four, never past.
TEST(ConnectionListTest, ConnectPrimaryCountsUpToFour) {
  ProbeConnections list;
  for (int32_t module : {kW, kX, kY, kZ, 21}) list.ConnectPrimary(module);
  EXPECT_EQ(list.ConnectionCount(), kMaxConnections);
  EXPECT_EQ(list.PrimaryModule(), 21);
}

TEST(ConnectionListTest, AModuleOnNoGroupIsOffline) {
  ProbeConnections list = Connected({kW});
  list.SetGroupModule(3, kX);
  list.SetGroupModule(kGroupCount, kY);  // outside the groups: ignored
  list.SetGroupModule(-1, kY);
  EXPECT_EQ(list.GroupOfModule(kW), 0);
  EXPECT_EQ(list.GroupOfModule(kX), 3);
  EXPECT_EQ(list.GroupOfModule(kY), kOfflineGroup);
  // Groups 1 and 2 hold 0 here, but a free group must not match as module 0.
  EXPECT_EQ(list.GroupOfModule(0), kOfflineGroup);
  EXPECT_EQ(list.GroupModule(kGroupCount), 0);
  list.ClearGroups();
  EXPECT_EQ(list.GroupOfModule(kW), kOfflineGroup);
  EXPECT_EQ(list.PrimaryModule(), kW);
}

}  // namespace
