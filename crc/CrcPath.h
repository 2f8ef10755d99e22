#pragma once
// Which code computes the CRCs: the portable tables, or the carry-less-multiply kernels on
// 128-bit, 256-bit or 512-bit registers. The best one the processor supports is chosen once
// when the library loads; VX_CRC_PATH ("portable", "pclmul", "vpclmul" or "vpclmul512") in
// the environment asks for another one at that moment (a path the processor lacks gives the
// best one below it).
#include <atomic>
#include <optional>
#include <string_view>

#include "crc/FoldKernels.h"

namespace vx::crc {

enum class CrcPath { kPortable, kClmul, kWideClmul, kWide512Clmul };

std::string_view CrcPathName(CrcPath path);
std::optional<CrcPath> CrcPathNamed(std::string_view name);

bool ProcessorRuns(CrcPath path);
CrcPath ActiveCrcPath();

namespace detail {
extern constinit std::atomic<const FoldKernelSet*> activeKernels;
}  // namespace detail

// The kernels of the active path; null on the portable one.
inline const FoldKernelSet* ActiveFoldKernels() {
  return detail::activeKernels.load(std::memory_order_relaxed);
}

// The active path's kernel for a frame of `count` bytes; null when the tables take it.
inline FoldKernel FastKernel(FoldKernel FoldKernelSet::*kernel, size_t count) {
  const FoldKernelSet* kernels = ActiveFoldKernels();
  return kernels != nullptr && count >= kFoldMinimum ? kernels->*kernel : nullptr;
}

// For the tests and benchmarks that link the checksum code: switches the path of the whole
// process; false, and nothing changes, when the processor cannot run it. Not exported by
// vxProtocols.so.
bool SelectCrcPath(CrcPath path);

}  // namespace vx::crc
