// The capture writer's speed and heap: the demo's traffic (bring-up, a 4x setup, the shipped
// FPGA update, stimulus) and a full FPGA update of 256 KiB of bits (tens of thousands of
// transfers), each saved as a Value Change Dump and as a sigrok session. The heap counts every
// malloc of the process (libzip's and zlib's too) while the capture is written: it stays the
// same whatever the traffic, since the writers stream.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/support/HeapCounter.h"
#include "sim/capture/CaptureFile.h"
#include "sim/capture/I2cWaveform.h"
#include "sim/capture/VcdWriter.h"
#include "tests/support/AddInsTree.h"
#include "tests/support/DemoTraffic.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFullUpdateKiB = 256;

// 16-byte data records from address 0, an extended address record every 64 KiB.
std::string FullBitsFile(int kilobytes) {
  std::string text;
  for (int record = 0; record < kilobytes * 64; ++record) {
    if (record % 4096 == 0) {
      const uint8_t segment[] = {0, static_cast<uint8_t>(record / 4096)};
      text += vxbits::HexRecord(4, 0, segment) + "\r\n";
    }
    uint8_t data[16];
    for (int i = 0; i < 16; ++i) data[i] = static_cast<uint8_t>(record * 7 + i * 13);
    text += vxbits::HexRecord(0, static_cast<uint16_t>(record * 16), data) + "\r\n";
  }
  return text + vxbits::HexRecord(1, 0, {}) + "\r\n";
}

sim::TransferLog DemoLog() {
  sim_system::SimulatedSystem system(demo_traffic::DemoProbeConfig());
  std::string error;
  if (!system.CreateInstance(error) || !demo_traffic::RunDemoSteps(system, VX_SHIPPED_ADDINS, error))
    std::fprintf(stderr, "the demo's traffic: %s\n", error.c_str());
  return system.probe.log();
}

sim::TransferLog FullUpdateLog() {
  addins_test::AddInsTree tree;
  tree.WriteVersion("V7108_9900.ver", "V7108 99.00", "V7108_9900.hex");
  addins_test::AddInsTree::Write(tree.Fpga() / "V7108_9900.hex", FullBitsFile(kFullUpdateKiB));
  sim_system::SimulatedSystem system(demo_traffic::DemoProbeConfig());
  std::string error;
  if (!system.CreateInstance(error) || !system.instance->Initialize(sim_system::kModuleW).Ok())
    std::fprintf(stderr, "the bring-up before the update failed: %s\n", error.c_str());
  system.probe.log().Clear();
  if (!system.instance->ExecuteCommand(u"UpdateFpga", u"V7108_9900.ver").Ok())
    std::fprintf(stderr, "the full FPGA update failed\n");
  return system.probe.log();
}

const sim::TransferLog& Log(int64_t which) {
  static const sim::TransferLog demo = DemoLog();
  static const sim::TransferLog update = FullUpdateLog();
  return which == 0 ? demo : update;
}

void SaveCapture(benchmark::State& state, const char* extension) {
  const sim::TransferLog& log = Log(state.range(0));
  const fs::path file =
      fs::temp_directory_path() / ("vx-capture-bench-" + std::to_string(::getpid()) + extension);
  int64_t peak = 0;
  for (auto _ : state) {
    heap_counter::ResetPeak();
    const int64_t before = heap_counter::InUse();
    std::string error;
    if (!sim::SaveCapture(log, file, sim::CaptureOptions{}, error)) state.SkipWithError(error.c_str());
    peak = std::max(peak, heap_counter::Peak() - before);
  }
  state.counters["transfers"] = static_cast<double>(log.Entries().size());
  state.counters["transfers/s"] = benchmark::Counter(static_cast<double>(log.Entries().size()),
                                                     benchmark::Counter::kIsIterationInvariantRate);
  const uint64_t ticksPerSecond = sim::VcdTicksPerSecond(log.ClockHz());
  state.counters["capture_s"] = static_cast<double>(sim::SummarizeCapture(log, ticksPerSecond, {}).endTick) /
                                static_cast<double>(ticksPerSecond);
  state.counters["file_KiB"] = static_cast<double>(fs::file_size(file)) / 1024;
  state.counters["heap_peak_KiB"] = static_cast<double>(peak) / 1024;
  state.SetLabel(state.range(0) == 0 ? "demo" : "full FPGA update (256 KiB of bits)");
  fs::remove(file);
}

void Vcd(benchmark::State& state) { SaveCapture(state, ".vcd"); }
void SigrokSession(benchmark::State& state) { SaveCapture(state, ".sr"); }

BENCHMARK(Vcd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SigrokSession)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
