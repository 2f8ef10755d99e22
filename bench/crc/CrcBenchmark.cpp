// Throughput of every vxProtocols export, with zlib's crc32 on the same buffers as the
// peer of the CRC-32 family; a table of ratios against zlib follows the usual report.
// Steadier ratios on a shared machine:
//   vx_crc_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "crc/LinkedExports.h"

namespace {

constexpr size_t kSizes[] = {64, 1500, 64 * 1024, 1024 * 1024};

// CAN and FlexRay frames are counted in 16 bits; their longest frame stands in for 64 KiB.
constexpr size_t kSixteenBitLimit = 65535;

constexpr const char* kCrc32Family[] = {
    "PCIExpressLCRC32", "PCIExpressECRC32", "InfinibandLocalICRC32", "InfinibandGlobalICRC32", "SASCRC32",
    "SerialATACRC32",   "WiMediaCRC"};

constexpr const char* kZlibName = "zlib_crc32";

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
  if (name == "CANCRC15" || name.starts_with("FlexRayCRC")) return {64, 1500, kSixteenBitLimit};
  return {std::begin(kSizes), std::end(kSizes)};
}

void RunExport(benchmark::State& state, vx::crc::ExportFunction function, size_t size) {
  std::vector<uint8_t> frame = Frame(size);
  for (auto _ : state) {
    benchmark::DoNotOptimize(function(frame.data(), static_cast<uint32_t>(frame.size())));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

void RunZlib(benchmark::State& state, size_t size) {
  const std::vector<uint8_t> frame = Frame(size);
  for (auto _ : state) benchmark::DoNotOptimize(crc32(0, frame.data(), static_cast<uInt>(frame.size())));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

std::string RunName(std::string_view subject, size_t size) {
  return std::string(subject) + "/" + std::to_string(size);
}

// Keeps the best throughput of every benchmark over its repetitions for the ratio table;
// on a busy machine the best run is the one least disturbed by others.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const auto counter = run.counters.find("bytes_per_second");
      if (counter == run.counters.end()) continue;
      double& best = throughput_[run.benchmark_name()];
      best = std::max(best, counter->second.value);
    }
  }

  void PrintRatios() const {
    std::printf("\nThroughput against zlib crc32 on the same buffer (>1 is faster than zlib):\n");
    std::printf("%-24s", "export");
    for (size_t size : kSizes) std::printf("%12zu B", size);
    std::printf("\n");
    for (const char* name : kCrc32Family) {
      std::printf("%-24s", name);
      for (size_t size : kSizes) {
        const auto ours = throughput_.find(RunName(name, size));
        const auto zlib = throughput_.find(RunName(kZlibName, size));
        if (ours == throughput_.end() || zlib == throughput_.end() || zlib->second <= 0) {
          std::printf("%14s", "-");
        } else {
          std::printf("%13.2fx", ours->second / zlib->second);
        }
      }
      std::printf("\n");
    }
  }

 private:
  std::map<std::string, double> throughput_;
};

}  // namespace

int main(int argc, char** argv) {
  for (const vx::crc::LinkedExport& subject : vx::crc::kLinkedExports) {
    for (size_t size : SizesFor(subject.name)) {
      benchmark::RegisterBenchmark(RunName(subject.name, size).c_str(), RunExport, subject.function, size);
    }
  }
  for (size_t size : kSizes) benchmark::RegisterBenchmark(RunName(kZlibName, size).c_str(), RunZlib, size);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
