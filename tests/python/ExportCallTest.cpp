// The interpreter lock around an export: held for short frames, released from 64 KiB on, and
// held again for the result.
#include <gtest/gtest.h>
#include <pybind11/embed.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "python/ExportCall.h"

namespace py = pybind11;

// The interpreter keeps memory of its own after it is finalized, and so does pybind11's
// finalizing: theirs, not the module's, so the leak checker leaves it out.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libpython3\nleak:pybind11::finalize_interpreter\n";
}

namespace vx::python {
namespace {

std::optional<bool> lockHeldInExport;

int32_t RecordLock(uint8_t*, uint32_t count) {
  lockHeldInExport = PyGILState_Check() != 0;
  return static_cast<int32_t>(count);
}

constexpr vx::crc::ExportInfo kRecorderInfo{
    "RecordLock", 32,          "its length", false, vx::crc::AnyLength(), vx::crc::kFieldNotFixed,
    {},           "any frame", {},           {}};

struct LockCase {
  size_t length;
  bool held;
};

void PrintTo(const LockCase& row, std::ostream* out) { *out << row.length << " bytes"; }

class ExportCallTest : public testing::TestWithParam<LockCase> {
 public:
  static void SetUpTestSuite() { interpreter_ = std::make_unique<py::scoped_interpreter>(); }
  static void TearDownTestSuite() { interpreter_.reset(); }

 private:
  static inline std::unique_ptr<py::scoped_interpreter> interpreter_;
};

TEST_P(ExportCallTest, HoldsTheLockOnlyBelowTheRelease) {
  const auto [length, held] = GetParam();
  const py::bytearray frame(std::string(length, '\x5a'));
  lockHeldInExport.reset();
  EXPECT_EQ(CallExport({&kRecorderInfo, &RecordLock}, frame), length);
  ASSERT_TRUE(lockHeldInExport.has_value()) << "the export was not called";
  EXPECT_EQ(*lockHeldInExport, held);
  EXPECT_TRUE(PyGILState_Check()) << "the lock is not held again after the call";
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, ExportCallTest,
                         testing::Values(LockCase{.length = 0, .held = true},
                                         LockCase{.length = 65535, .held = true},
                                         LockCase{.length = 65536, .held = false},
                                         LockCase{.length = (1 << 20) + 3, .held = false}),
                         [](const testing::TestParamInfo<LockCase>& row) {
                           return "Bytes" + std::to_string(row.param.length);
                         });

}  // namespace
}  // namespace vx::python
