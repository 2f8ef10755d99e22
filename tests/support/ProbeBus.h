#pragma once
// Register accesses on the simulated probe, byte for byte as the model issues them: a write
// is the register byte and the data, least significant byte first; a read is a one-byte
// write into register 0 followed by a read transfer.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "sim/probe/SimProbe.h"

namespace simprobe_test {

inline constexpr int32_t kModuleW = 101, kModuleX = 102, kModuleY = 103, kModuleZ = 104;

class ProbeBus {
 public:
  ProbeBus(sim::SimProbe& probe, int32_t module) : probe_(probe), module_(module) {}

  bool WriteBytes(uint8_t reg, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> bytes{reg};
    bytes.insert(bytes.end(), data.begin(), data.end());
    int32_t count = static_cast<int32_t>(bytes.size());
    return probe_.Write(module_, sim::kProbeDeviceAddress, bytes.data(), count);
  }

  bool Write(uint8_t reg, uint64_t value, int width = 1) {
    std::vector<uint8_t> data(width);
    for (int i = 0; i < width; ++i) data[i] = static_cast<uint8_t>(value >> (8 * i));
    return WriteBytes(reg, data);
  }

  std::optional<std::vector<uint8_t>> ReadBytes(uint8_t reg, int count) {
    if (!Write(0, reg)) return std::nullopt;
    std::vector<uint8_t> buffer(count);
    int32_t n = count;
    if (!probe_.Read(module_, sim::kProbeDeviceAddress, buffer.data(), n)) return std::nullopt;
    return buffer;
  }

  std::optional<uint64_t> Read(uint8_t reg, int width = 1) {
    const auto bytes = ReadBytes(reg, width);
    if (!bytes) return std::nullopt;
    uint64_t value = 0;
    for (int i = 0; i < width; ++i) value |= static_cast<uint64_t>((*bytes)[i]) << (8 * i);
    return value;
  }

  bool EepromCommand(uint16_t word) { return Write(20, word, 2); }

 private:
  sim::SimProbe& probe_;
  int32_t module_;
};

// A probe cabled to four modules (W..Z) on a clock the test turns by hand.
struct ProbeBench {
  explicit ProbeBench(sim::ProbeConfig config = {}) {
    config.moduleGroups = {{kModuleW, 0}, {kModuleX, 1}, {kModuleY, 2}, {kModuleZ, 3}};
    config.clock = [this] { return now; };
    probe = std::make_unique<sim::SimProbe>(std::move(config));
  }
  ProbeBench(ProbeBench&&) = delete;  // the clock refers to this bench
  ProbeBus Bus(int32_t module = kModuleW) { return ProbeBus(*probe, module); }
  void Wait(uint64_t milliseconds) { now += milliseconds; }

  uint64_t now = 0;
  std::unique_ptr<sim::SimProbe> probe;
};

}  // namespace simprobe_test
