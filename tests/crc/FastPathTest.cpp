// The carry-less-multiply paths against the portable tables: every export, every length up
// to 4 KiB and random lengths up to 1 MiB, at every alignment, must give the same result and
// leave the same frame. Each frame sits at the end of an allocation of its own size, with
// the bytes before it poisoned under AddressSanitizer, so any read outside it is caught.
#include <gtest/gtest.h>
// Compilers without the sanitizers' headers (MinGW) run without poisoning.
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#endif

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "crc/CrcPath.h"
#include "crc/ExportList.h"
#include "tests/crc/ExportCalls.h"
#include "tests/crc/ReferenceCrc.h"

namespace {

using vx::crc::CrcPath;
using vx::crc::ExportFunction;
using vx::crc::ExportInfo;

constexpr size_t kAlignments = 64;
constexpr size_t kEveryLengthUpTo = 4096;
constexpr size_t kLongest = size_t{1} << 20;
constexpr size_t kSixteenBitLimit = 65535;

// A frame of `size` bytes starting `alignment` bytes past a 64-byte boundary, ending where
// its allocation ends; the bytes before it may not be touched.
class PlacedFrame {
 public:
  PlacedFrame(std::span<const uint8_t> bytes, size_t alignment)
      : storage_(static_cast<uint8_t*>(::operator new (alignment + bytes.size(), std::align_val_t{64}))),
        alignment_(alignment),
        size_(bytes.size()) {
    std::copy(bytes.begin(), bytes.end(), data());
    ASAN_POISON_MEMORY_REGION(storage_, alignment_);
  }
  ~PlacedFrame() {
    ASAN_UNPOISON_MEMORY_REGION(storage_, alignment_);
    ::operator delete (storage_, std::align_val_t{64});
  }
  PlacedFrame(const PlacedFrame&) = delete;
  PlacedFrame& operator=(const PlacedFrame&) = delete;

  uint8_t* data() { return storage_ + alignment_; }
  std::vector<uint8_t> bytes() { return {data(), data() + size_}; }

 private:
  uint8_t* storage_;
  size_t alignment_;
  size_t size_;
};

crctest::CallResult CallPlaced(ExportFunction function, std::span<const uint8_t> frame, size_t alignment) {
  PlacedFrame placed(frame, alignment);
  const auto result = static_cast<uint32_t>(function(placed.data(), static_cast<uint32_t>(frame.size())));
  return {result, placed.bytes()};
}

// Selects a path for one test and puts the load-time choice back afterwards.
class PathScope {
 public:
  PathScope() : saved_(vx::crc::ActiveCrcPath()) {}
  ~PathScope() { vx::crc::SelectCrcPath(saved_); }
  PathScope(const PathScope&) = delete;
  PathScope& operator=(const PathScope&) = delete;

 private:
  CrcPath saved_;
};

crctest::CallResult CallOnPath(CrcPath path, ExportFunction function, std::span<const uint8_t> frame,
                               size_t alignment) {
  EXPECT_TRUE(vx::crc::SelectCrcPath(path));
  return CallPlaced(function, frame, alignment);
}

using PathCase = std::tuple<ExportInfo, CrcPath>;

class FastPathTest : public testing::TestWithParam<PathCase> {
 protected:
  void SetUp() override {
    if (!vx::crc::ProcessorRuns(path()))
      GTEST_SKIP() << "this processor has no " << vx::crc::CrcPathName(path());
  }

  const ExportInfo& info() const { return std::get<0>(GetParam()); }
  CrcPath path() const { return std::get<1>(GetParam()); }

  // The portable answer once, then the fast path at each alignment.
  void ExpectSameOnBothPaths(std::span<const uint8_t> frame, const std::vector<size_t>& alignments) {
    const ExportFunction function = crctest::ExportNamed(info().name);
    const crctest::CallResult portable = CallOnPath(CrcPath::kPortable, function, frame, 0);
    for (size_t alignment : alignments) {
      const crctest::CallResult fast = CallOnPath(path(), function, frame, alignment);
      ASSERT_EQ(fast.result, portable.result) << frame.size() << " bytes at alignment " << alignment;
      ASSERT_EQ(fast.buffer, portable.buffer) << frame.size() << " bytes at alignment " << alignment;
    }
  }

  PathScope scope_;
};

std::vector<size_t> AllAlignments() {
  std::vector<size_t> alignments(kAlignments);
  for (size_t i = 0; i < kAlignments; ++i) alignments[i] = i;
  return alignments;
}

TEST_P(FastPathTest, SameAsPortableForEveryLengthUpTo4KiB) {
  for (size_t n = 0; n <= kEveryLengthUpTo; ++n) {
    ExpectSameOnBothPaths(crctest::TestFrame(n, static_cast<uint32_t>(n + 1)), AllAlignments());
    if (HasFatalFailure()) return;
  }
}

TEST_P(FastPathTest, SameAsPortableForRandomLengthsUpTo1MiB) {
  constexpr int kLengths = 6;
  // Counted in 16 bits, these answer 0 above 65535: stay where they compute.
  const bool sixteenBitCount =
      std::string_view(info().name).starts_with("FlexRay") || info().name == "CANCRC15";
  std::mt19937 random(0x5EED + static_cast<unsigned>(info().name.size()));
  std::uniform_int_distribution<size_t> length(kEveryLengthUpTo + 1,
                                               sixteenBitCount ? kSixteenBitLimit : kLongest);
  for (int i = 0; i < kLengths; ++i) {
    const size_t n = length(random);
    ExpectSameOnBothPaths(crctest::TestFrame(n, static_cast<uint32_t>(n)), AllAlignments());
    if (HasFatalFailure()) return;
  }
}

// The frames every test above cuts from come from one generator; a frame of zeros and one of
// ones reach the registers with nothing to cancel out.
TEST_P(FastPathTest, SameAsPortableOnConstantFrames) {
  for (uint8_t fill : {uint8_t{0x00}, uint8_t{0xFF}}) {
    for (size_t n : {16, 17, 31, 64, 127, 128, 129, 255, 256, 1500, 4096}) {
      ExpectSameOnBothPaths(std::vector<uint8_t>(n, fill), {0, 1, 15, 31});
      if (HasFatalFailure()) return;
    }
  }
}

// The second call on a frame the first one changed finds its fields patched already.
TEST_P(FastPathTest, SameAsPortableWhenCalledTwiceOnOneFrame) {
  const ExportFunction function = crctest::ExportNamed(info().name);
  for (size_t n : {16, 20, 64, 1500}) {
    const std::vector<uint8_t> frame = crctest::TestFrame(n, 77);
    std::vector<crctest::CallResult> answers;
    for (CrcPath path : {CrcPath::kPortable, this->path()}) {
      ASSERT_TRUE(vx::crc::SelectCrcPath(path));
      PlacedFrame placed(frame, 3);
      const auto first = static_cast<uint32_t>(function(placed.data(), static_cast<uint32_t>(n)));
      const auto second = static_cast<uint32_t>(function(placed.data(), static_cast<uint32_t>(n)));
      EXPECT_EQ(first, second) << n << " bytes on " << vx::crc::CrcPathName(path);
      answers.push_back({second, placed.bytes()});
    }
    EXPECT_EQ(answers[1].result, answers[0].result) << n << " bytes";
    EXPECT_EQ(answers[1].buffer, answers[0].buffer) << n << " bytes";
  }
}

std::vector<PathCase> PathCases() {
  std::vector<PathCase> cases;
  for (CrcPath path : {CrcPath::kClmul, CrcPath::kWideClmul, CrcPath::kWide512Clmul}) {
    for (const ExportInfo& info : vx::crc::kExports) cases.emplace_back(info, path);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Exports, FastPathTest, testing::ValuesIn(PathCases()),
                         [](const testing::TestParamInfo<PathCase>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::string(vx::crc::CrcPathName(std::get<1>(info.param)));
                         });

TEST(CrcPath, TheBestPathTheProcessorRunsIsActiveUnlessTheEnvironmentAsks) {
  if (std::getenv("VX_CRC_PATH") != nullptr) GTEST_SKIP() << "VX_CRC_PATH chose the path";
  CrcPath best = CrcPath::kPortable;
  for (CrcPath path : {CrcPath::kClmul, CrcPath::kWideClmul, CrcPath::kWide512Clmul}) {
    if (vx::crc::ProcessorRuns(path)) best = path;
  }
  EXPECT_EQ(vx::crc::ActiveCrcPath(), best);
}

// Runs in the suite's passes that set VX_CRC_PATH, one for each path: the named path is
// active, or the best below it that the processor runs.
TEST(CrcPathAtLoad, FollowsTheEnvironment) {
  const char* asked = std::getenv("VX_CRC_PATH");
  if (asked == nullptr) GTEST_SKIP() << "VX_CRC_PATH is not set";
  const std::optional<CrcPath> named = vx::crc::CrcPathNamed(asked);
  ASSERT_TRUE(named.has_value()) << asked;
  auto expected = static_cast<int>(*named);
  while (expected > 0 && !vx::crc::ProcessorRuns(static_cast<CrcPath>(expected))) --expected;
  EXPECT_EQ(vx::crc::ActiveCrcPath(), static_cast<CrcPath>(expected));
}

TEST(CrcPath, NamesRoundTrip) {
  for (CrcPath path : {CrcPath::kPortable, CrcPath::kClmul, CrcPath::kWideClmul, CrcPath::kWide512Clmul}) {
    EXPECT_EQ(vx::crc::CrcPathNamed(vx::crc::CrcPathName(path)), path);
  }
  EXPECT_FALSE(vx::crc::CrcPathNamed("avx512").has_value());
}

TEST(CrcPath, ThePortablePathHasNoKernels) {
  PathScope scope;
  ASSERT_TRUE(vx::crc::SelectCrcPath(CrcPath::kPortable));
  EXPECT_EQ(vx::crc::ActiveFoldKernels(), nullptr);
}

}  // namespace
