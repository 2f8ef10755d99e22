// The first-bytes patch that the buffer-changing exports apply: the compile-time store plan
// writes exactly the bytes ApplyTo writes, with the same values, and skips unchanged words.
#include <gtest/gtest.h>

#include <vector>

#include "crc/FramePatch.h"
#include "tests/crc/ReferenceCrc.h"

namespace {

using vx::crc::FramePatch;
using vx::crc::PatchStore;

// Runs of one, two, seven and three changed bytes, with OR masks and assignments mixed.
constexpr FramePatch kMixed = FramePatch{}
                                  .Or(0, 0x01)
                                  .Assign(2, 0x00)
                                  .Assign(3, 0x7E)
                                  .Or(5, 0xF0)
                                  .Assign(6, 0xFF)
                                  .Assign(7, 0xFF)
                                  .Or(8, 0x80)
                                  .Assign(9, 0x12)
                                  .Assign(10, 0x34)
                                  .Assign(11, 0x56)
                                  .Assign(13, 0xFF)
                                  .Or(14, 0x0F)
                                  .Assign(15, 0xAA);
// The one store falls in the last position and its value is zero, so a plan that took a new value
// of 0x00 for "no change", or that closed a run only when an unchanged byte follows, would miss
// it.
constexpr FramePatch kLastByteOnly = FramePatch{}.Assign(15, 0x00);

// Each pair is an offset and a size. The seven bytes from 5 to 11 become four at 5, two at 9 and
// one at 11; the three from 13 become two at 13 and one at 15.
TEST(FramePatch, PlanCutsRunsIntoStoresOfEightFourTwoAndOne) {
  constexpr auto plan = vx::crc::PlanStores(kMixed);
  const std::vector<std::pair<int, int>> expected{{0, 1}, {2, 2}, {5, 4}, {9, 2}, {11, 1}, {13, 2}, {15, 1}};
  // A fatal check, because the loop below indexes the expected list by the plan's own count.
  ASSERT_EQ(plan.count, expected.size());
  for (size_t i = 0; i < plan.count; ++i) {
    EXPECT_EQ(plan.stores[i].offset, expected[i].first) << i;
    EXPECT_EQ(plan.stores[i].size, expected[i].second) << i;
  }
}

// The patch is a template argument by reference, so its stores can be worked out while compiling;
// it has to be a constant with static storage.
template <const FramePatch& kPatch>
void ExpectStoresAsApplyTo() {
  // The result of an OR depends on the byte already there, so several frames are tried.
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    std::vector<uint8_t> applied = crctest::TestFrame(FramePatch::kBytes, seed);
    std::vector<uint8_t> stored = applied;
    kPatch.ApplyTo(applied.data());
    vx::crc::StoreChangedBytes<kPatch>(stored.data());
    ASSERT_EQ(stored, applied) << "seed " << seed;
    // OR and assignment give the same bytes when repeated, so a second pass must change nothing.
    vx::crc::StoreChangedBytes<kPatch>(stored.data());
    ASSERT_EQ(stored, applied) << "twice, seed " << seed;
  }
}

TEST(FramePatch, StoredBytesAreTheBytesApplyToWrites) {
  ExpectStoresAsApplyTo<kMixed>();
  ExpectStoresAsApplyTo<kLastByteOnly>();
}

TEST(FramePatch, ApplyToLeavesUnchangedBytesAlone) {
  std::vector<uint8_t> frame(FramePatch::kBytes, 0x5A);
  kLastByteOnly.ApplyTo(frame.data());
  EXPECT_EQ(frame, (std::vector<uint8_t>{0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A,
                                         0x5A, 0x5A, 0x5A, 0x5A, 0x00}));
}

}  // namespace
