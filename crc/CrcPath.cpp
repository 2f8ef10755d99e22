#include "crc/CrcPath.h"

#include <array>
#include <atomic>
#include <cstdlib>

namespace vx::crc {

constinit std::atomic<const FoldKernelSet*> detail::activeKernels{nullptr};

namespace {

struct PathInfo {
  CrcPath path;
  std::string_view name;
};

constexpr std::array<PathInfo, 4> kPaths{{
    {CrcPath::kPortable, "portable"},
    {CrcPath::kClmul, "pclmul"},
    {CrcPath::kWideClmul, "vpclmul"},
    {CrcPath::kWide512Clmul, "vpclmul512"},
}};

const FoldKernelSet* KernelsOf(CrcPath path) {
  switch (path) {
    case CrcPath::kClmul:
      return ClmulKernels();
    case CrcPath::kWideClmul:
      return WideClmulKernels();
    case CrcPath::kWide512Clmul:
      return Wide512ClmulKernels();
    case CrcPath::kPortable:
      break;
  }
  return nullptr;
}

bool ProcessorHas(CrcPath path) {
#if defined(__x86_64__)
  __builtin_cpu_init();
  const bool clmul = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
  switch (path) {
    case CrcPath::kClmul:
      return clmul;
    case CrcPath::kWideClmul:
      return clmul && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("vpclmulqdq");
    case CrcPath::kWide512Clmul:
      return ProcessorHas(CrcPath::kWideClmul) && __builtin_cpu_supports("avx512f") &&
             __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") &&
             __builtin_cpu_supports("avx512vbmi");
    case CrcPath::kPortable:
      break;
  }
#endif
  return path == CrcPath::kPortable;
}

// Starts on the portable path, so a call that comes before the load-time choice is still right.
constinit std::atomic<CrcPath> activePath{CrcPath::kPortable};

void Activate(CrcPath path) {
  detail::activeKernels.store(KernelsOf(path), std::memory_order_relaxed);
  activePath.store(path, std::memory_order_relaxed);
}

CrcPath BestRunnableAtMost(CrcPath wanted) {
  for (auto path = static_cast<int>(wanted); path > 0; --path) {
    if (ProcessorRuns(static_cast<CrcPath>(path))) return static_cast<CrcPath>(path);
  }
  return CrcPath::kPortable;
}

CrcPath PathAtLoad() {
  const char* asked = std::getenv("VX_CRC_PATH");
  const std::optional<CrcPath> named = asked != nullptr ? CrcPathNamed(asked) : std::nullopt;
  return BestRunnableAtMost(named.value_or(CrcPath::kWide512Clmul));
}

[[gnu::constructor]] void ChooseAtLoad() { Activate(PathAtLoad()); }

}  // namespace

std::string_view CrcPathName(CrcPath path) { return kPaths[static_cast<size_t>(path)].name; }

std::optional<CrcPath> CrcPathNamed(std::string_view name) {
  for (const PathInfo& info : kPaths) {
    if (info.name == name) return info.path;
  }
  return std::nullopt;
}

bool ProcessorRuns(CrcPath path) {
  return (path == CrcPath::kPortable || KernelsOf(path) != nullptr) && ProcessorHas(path);
}

CrcPath ActiveCrcPath() { return activePath.load(std::memory_order_relaxed); }

bool SelectCrcPath(CrcPath path) {
  if (!ProcessorRuns(path)) return false;
  Activate(path);
  return true;
}

}  // namespace vx::crc
