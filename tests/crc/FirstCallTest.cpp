// Runs in a process of its own: nothing has touched a table before the threads start, so
// every family's one-time build races with itself here.
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>
#include <vector>

#include "crc/CheckValues.h"
#include "tests/crc/ExportCalls.h"
#include "tests/crc/ReferenceCrc.h"

namespace {

TEST(FirstCall, ConcurrentFirstCallsOfEveryFamilyAllGetTheRightAnswers) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 50;
  std::barrier start(kThreads);
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&start, &wrong, t] {
      start.arrive_and_wait();
      for (int round = 0; round < kRounds; ++round) {
        // Each thread walks the check values from a different place, so different
        // families are first for different threads.
        for (size_t k = 0; k < vx::crc::kCheckValues.size(); ++k) {
          const vx::crc::CheckValue& check = vx::crc::kCheckValues[(k + t) % vx::crc::kCheckValues.size()];
          if (crctest::CallExport(check.name, crctest::AsBytes(check.input)).result != check.result) ++wrong;
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
