// The B board's stimulus data (through its stimulus loader) and the built-in self test
// counters of its SerDes.
#include <array>

#include "model/CvxTamberBModel.h"
#include "model/ProbeBus.h"
#include "model/ProbeRegisters.h"
#include "model/StimulusLoader.h"

namespace {

constexpr uint16_t kSerdesPreamble = 12;
constexpr uint16_t kPageSelect = 0x1F4;
constexpr int kChannels = 4;
constexpr int kPages = 4;

// The physical lane whose counters page 1..4 of a channel holds.
constexpr int kPageLanes[kChannels][kPages] = {{8, 10, 12, 14}, {15, 13, 11, 9}, {0, 2, 4, 6}, {7, 5, 3, 1}};

// Index words (+ channel) of the low and high 16 bits of each counter, in BistCounters order.
struct CounterIndexes {
  uint16_t low;
  uint16_t high;
};
constexpr std::array<CounterIndexes, CvxTamberBModel::kBistCounterKinds> kCounterIndexes = {{
    {0x108, 0x118},
    {0x128, 0x138},
    {0x148, 0x158},
    {0x168, 0x178},
    {0x188, 0x198},
}};

}  // namespace

VxString CvxTamberBModel::StimulusFilePath(int32_t group) const { return stimulus_->FilePath(group); }

bool CvxTamberBModel::LoadStimulus() {
  const ModelActivity::Scope running(activity_);
  return stimulus_->Load();
}

bool CvxTamberBModel::ReadBistCounters() {
  const int32_t module = connections_.PrimaryModule();
  auto readCounters = [&]() {
    if (!bus_->Write16(module, probe_reg::SerdesIndex, kSerdesPreamble)) return false;
    for (uint16_t c = 0; c < kChannels; ++c) {
      for (uint16_t page = 1; page <= kPages; ++page) {
        if (!WriteSerdesWord(kPageSelect + c, page)) return false;
        const int lane = kPageLanes[c][page - 1];
        for (size_t kind = 0; kind < kCounterIndexes.size(); ++kind) {
          uint16_t low = 0;
          uint16_t high = 0;
          if (!bus_->Write16(module, probe_reg::SerdesIndex, kCounterIndexes[kind].low + c) ||
              !bus_->Read16(module, probe_reg::SerdesData, low) ||
              !bus_->Write16(module, probe_reg::SerdesIndex, kCounterIndexes[kind].high + c) ||
              !bus_->Read16(module, probe_reg::SerdesData, high))
            return false;
          BistCounters_[kind][lane] = static_cast<uint32_t>(high) << 16 | low;
        }
      }
    }
    return true;
  };
  if (readCounters()) return true;
  GoOffline(true);
  return false;
}
