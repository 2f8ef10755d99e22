// Throughput of every vxProtocols export next to the CRCs of zlib, libdeflate and ISA-L on
// the same buffers, in one run. After the usual report come the code path that ran, a
// table of ratios against the fastest peer of the same width, and the time of one call on a
// 64 B frame. Steadier figures on a shared machine:
//   vx_crc_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// VX_CRC_PATH=portable (or pclmul) in the environment measures another code path.
#include <benchmark/benchmark.h>
#if defined(__x86_64__)
#include <immintrin.h>
#endif
#include <isa-l/crc.h>
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "crc/CrcPath.h"
#include "crc/LinkedExports.h"

namespace {

constexpr size_t kFrameBytes = 64;
constexpr size_t kSizes[] = {kFrameBytes, 1500, 64 * 1024, 1024 * 1024};

// CAN and FlexRay frames are counted in 16 bits; their longest frame stands in for 64 KiB.
constexpr size_t kSixteenBitLimit = 65535;

using PeerFunction = uint32_t (*)(const uint8_t* bytes, size_t count);

struct Peer {
  const char* name;
  int width;
  PeerFunction function;
};

const Peer kPeers[] = {
    {"zlib_crc32", 32,
     [](const uint8_t* p, size_t n) { return static_cast<uint32_t>(crc32(0, p, static_cast<uInt>(n))); }},
    {"libdeflate_crc32", 32, [](const uint8_t* p, size_t n) { return libdeflate_crc32(0, p, n); }},
    {"isal_crc32_gzip_refl", 32, [](const uint8_t* p, size_t n) { return crc32_gzip_refl(0, p, n); }},
    {"isal_crc32_ieee", 32, [](const uint8_t* p, size_t n) { return crc32_ieee(0, p, n); }},
    {"isal_crc16_t10dif", 16, [](const uint8_t* p, size_t n) { return uint32_t{crc16_t10dif(0, p, n)}; }},
};

// The exports that are CRCs over their bytes, with the width their peers must have; 0: no
// peer has their width, the fastest of all stands in.
struct LinearCrc {
  const char* name;
  int peerWidth;
};

constexpr LinearCrc kLinearCrcs[] = {
    {"PCIExpressLCRC32", 32},
    {"PCIExpressECRC32", 32},
    {"InfinibandLocalICRC32", 32},
    {"InfinibandGlobalICRC32", 32},
    {"SASCRC32", 32},
    {"SerialATACRC32", 32},
    {"WiMediaCRC", 32},
    {"Infiniband16bCRC", 16},
    {"PCIExpressLCRC16", 16},
    {"RapidIOCCITT", 16},
    {"FlexRayCRC24_A", 0},
    {"FlexRayCRC24_B", 0},
    {"CANCRC15", 0},
    {"FlexRayCRC11", 0},
};

// At least as fast as the fastest peer from 1,500 B on, and within 1.5 x its time at 64 B.
constexpr double kLargeTarget = 1.0;
constexpr double kFrameTarget = 1.0 / 1.5;

std::vector<uint8_t> Frame(size_t size) {
  std::vector<uint8_t> frame(size);
  uint32_t state = 0x9E3779B9;
  for (uint8_t& byte : frame) {
    state = state * 1664525 + 1013904223;
    byte = static_cast<uint8_t>(state >> 24);
  }
  return frame;
}

std::vector<size_t> SizesFor(std::string_view name) {
  if (name == "AdvancedSwitchingHeaderCRC") return {8};  // its only length
  if (name == "CANCRC15" || name.starts_with("FlexRayCRC")) return {kFrameBytes, 1500, kSixteenBitLimit};
  return {std::begin(kSizes), std::end(kSizes)};
}

// The measured size that stands for `size` in the tables.
size_t MeasuredSize(std::string_view name, size_t size) {
  const std::vector<size_t> sizes = SizesFor(name);
  if (std::find(sizes.begin(), sizes.end(), size) != sizes.end()) return size;
  if (size == 64 * 1024 && std::find(sizes.begin(), sizes.end(), kSixteenBitLimit) != sizes.end()) {
    return kSixteenBitLimit;
  }
  return 0;
}

void RunExport(benchmark::State& state, vx::crc::ExportFunction function, size_t size) {
  std::vector<uint8_t> frame = Frame(size);
  for (auto _ : state) {
    benchmark::DoNotOptimize(function(frame.data(), static_cast<uint32_t>(frame.size())));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

void RunPeer(benchmark::State& state, PeerFunction function, size_t size) {
  const std::vector<uint8_t> frame = Frame(size);
  for (auto _ : state) benchmark::DoNotOptimize(function(frame.data(), frame.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

#if defined(__x86_64__)
// The processor's carry-less-multiply rate on the registers of the active code path: eight
// independent chains of products, each 64 x 64 product counted as the 8 bytes it folds (a fold
// takes two per 16 bytes). No CRC of that path runs faster; the pictures draw it as the limit.
constexpr int kChains = 8;
constexpr int64_t kRounds = 4096;

__attribute__((target("pclmul,sse2"))) void Clmul128(benchmark::State& state) {
  __m128i chains[kChains];
  for (int i = 0; i < kChains; ++i) chains[i] = _mm_set_epi64x(0x9E3779B97F4A7C15 + i, i + 1);
  const __m128i factor = _mm_set_epi64x(0x1DB710641, 0x154442BD4);
  for (auto _ : state) {
    for (int64_t round = 0; round < kRounds; ++round)
      for (__m128i& chain : chains) chain = _mm_clmulepi64_si128(chain, factor, 0x01);
    benchmark::DoNotOptimize(chains);
  }
  state.SetBytesProcessed(state.iterations() * kRounds * kChains * 8);
}

__attribute__((target("avx2,vpclmulqdq"))) void Clmul256(benchmark::State& state) {
  __m256i chains[kChains];
  for (int i = 0; i < kChains; ++i) chains[i] = _mm256_set1_epi64x(0x9E3779B97F4A7C15 + i);
  const __m256i factor = _mm256_set1_epi64x(0x1DB710641);
  for (auto _ : state) {
    for (int64_t round = 0; round < kRounds; ++round)
      for (__m256i& chain : chains) chain = _mm256_clmulepi64_epi128(chain, factor, 0x01);
    benchmark::DoNotOptimize(chains);
  }
  state.SetBytesProcessed(state.iterations() * kRounds * kChains * 2 * 8);
}

__attribute__((target("avx512f,vpclmulqdq"))) void Clmul512(benchmark::State& state) {
  __m512i chains[kChains];
  for (int i = 0; i < kChains; ++i) chains[i] = _mm512_set1_epi64(0x9E3779B97F4A7C15 + i);
  const __m512i factor = _mm512_set1_epi64(0x1DB710641);
  for (auto _ : state) {
    for (int64_t round = 0; round < kRounds; ++round)
      for (__m512i& chain : chains) chain = _mm512_clmulepi64_epi128(chain, factor, 0x01);
    benchmark::DoNotOptimize(chains);
  }
  state.SetBytesProcessed(state.iterations() * kRounds * kChains * 4 * 8);
}

// The limit of the active path; none for the portable one, which multiplies no carry-less.
void RegisterCarrylessLimit() {
  using Kernel = void (*)(benchmark::State&);
  const std::string_view path = vx::crc::CrcPathName(vx::crc::ActiveCrcPath());
  const Kernel kernel = path == "pclmul"       ? Clmul128
                        : path == "vpclmul"    ? Clmul256
                        : path == "vpclmul512" ? Clmul512
                                               : nullptr;
  if (kernel) benchmark::RegisterBenchmark("CarrylessMultiplyLimit", kernel);
}
#else
void RegisterCarrylessLimit() {}
#endif

std::string RunName(std::string_view subject, size_t size) {
  return std::string(subject) + "/" + std::to_string(size);
}

struct Best {
  double bytesPerSecond = 0;
};

// Keeps the best run of every benchmark over its repetitions for the summary; on a busy
// machine the best run is the one least disturbed by others.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
      const auto counter = run.counters.find("bytes_per_second");
      if (counter == run.counters.end()) continue;
      Best& best = best_[run.benchmark_name()];
      best.bytesPerSecond = std::max(best.bytesPerSecond, counter->second.value);
    }
  }

  void PrintSummary() const {
    std::printf("\nCode path: %s\n", std::string(vx::crc::CrcPathName(vx::crc::ActiveCrcPath())).c_str());
    PrintRatios();
    PrintFrameTimes();
  }

 private:
  const Best* Find(std::string_view subject, size_t size) const {
    const auto found = best_.find(RunName(subject, size));
    return found == best_.end() || found->second.bytesPerSecond <= 0 ? nullptr : &found->second;
  }

  // The fastest peer of the width at `size`, or of any width for 0; null when none ran.
  const Peer* FastestPeer(int width, size_t size) const {
    const Peer* fastest = nullptr;
    double bestSpeed = 0;
    for (const Peer& peer : kPeers) {
      const Best* best = Find(peer.name, size);
      if ((width != 0 && peer.width != width) || best == nullptr || best->bytesPerSecond <= bestSpeed)
        continue;
      fastest = &peer;
      bestSpeed = best->bytesPerSecond;
    }
    return fastest;
  }

  void PrintRatios() const {
    std::printf(
        "\nThroughput against the fastest peer of the same width (>1 is faster; widths without a peer\n"
        "against the fastest of all; CAN and FlexRay at 65,535 B in the 64 KiB column):\n");
    std::printf("%-24s", "export");
    for (size_t size : kSizes) std::printf("%20zu B", size);
    std::printf("\n");
    std::vector<std::string> missed;
    bool complete = true;
    for (const LinearCrc& crc : kLinearCrcs) {
      std::printf("%-24s", crc.name);
      for (size_t size : kSizes) {
        const size_t measured = MeasuredSize(crc.name, size);
        const Best* ours = measured == 0 ? nullptr : Find(crc.name, measured);
        const Peer* peer = FastestPeer(crc.peerWidth, size);
        if (measured == 0) {
          std::printf("%22s", "n/a");
        } else if (ours == nullptr || peer == nullptr) {
          std::printf("%22s", "not measured");
          complete = false;
        } else {
          const double ratio = ours->bytesPerSecond / Find(peer->name, size)->bytesPerSecond;
          std::printf("%21.2fx", ratio);
          if (ratio < (size == kFrameBytes ? kFrameTarget : kLargeTarget)) {
            missed.push_back(std::string(crc.name) + " at " + std::to_string(size) + " B");
          }
        }
      }
      std::printf("\n");
    }
    std::printf("%-24s", "fastest 32-bit peer");
    for (size_t size : kSizes) {
      const Peer* peer = FastestPeer(32, size);
      std::printf("%22s", peer == nullptr ? "-" : peer->name);
    }
    std::printf("\n");
    if (!complete) {
      std::printf("Targets: not measured (an export or a peer did not run)\n");
    } else if (missed.empty()) {
      std::printf("Targets met: >= %.2fx from 1,500 B on, >= %.2fx (within 1.5x the time) at 64 B\n",
                  kLargeTarget, kFrameTarget);
    } else {
      std::printf("Targets missed:");
      for (const std::string& miss : missed) std::printf(" %s;", miss.c_str());
      std::printf("\n");
    }
  }

  void PrintFrameTimes() const {
    std::printf("\nTime of one call on a %zu B frame (at the best run's throughput):\n", kFrameBytes);
    for (const vx::crc::LinkedExport& subject : vx::crc::kLinkedExports) PrintFrameTime(subject.name);
    for (const Peer& peer : kPeers) PrintFrameTime(peer.name);
  }

  void PrintFrameTime(std::string_view name) const {
    const Best* best = Find(name, kFrameBytes);
    if (best != nullptr)
      std::printf("  %-24s %8.1f ns\n", std::string(name).c_str(), kFrameBytes / best->bytesPerSecond * 1e9);
  }

  std::map<std::string, Best> best_;
};

}  // namespace

int main(int argc, char** argv) {
  for (const vx::crc::LinkedExport& subject : vx::crc::kLinkedExports) {
    for (size_t size : SizesFor(subject.name)) {
      benchmark::RegisterBenchmark(RunName(subject.name, size).c_str(), RunExport, subject.function, size);
    }
  }
  for (const Peer& peer : kPeers) {
    for (size_t size : kSizes)
      benchmark::RegisterBenchmark(RunName(peer.name, size).c_str(), RunPeer, peer.function, size);
  }
  RegisterCarrylessLimit();
  benchmark::AddCustomContext("crc_path", std::string(vx::crc::CrcPathName(vx::crc::ActiveCrcPath())));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary();
  benchmark::Shutdown();
  return 0;
}
