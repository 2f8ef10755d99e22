#pragma once
// What the link test dialogs read of the probe's receivers: the five BIST counters of each
// lane after one read of them all, and the symbol error rate test's counts of one channel.
#include <cstdint>

class LinkTestAccess {
 public:
  virtual ~LinkTestAccess() = default;

  // Reads every lane's counters; a failure takes the model offline.
  virtual bool ReadBistCounters() = 0;
  // Lane 0..15, as the last read left them.
  virtual uint32_t BistCycleCount(int32_t lane) const = 0;
  virtual uint32_t BistErrorCount(int32_t lane) const = 0;
  virtual uint32_t BistCodeErrorCount(int32_t lane) const = 0;
  virtual uint32_t BistDisparityErrorCount(int32_t lane) const = 0;
  virtual uint32_t BistFifoErrorCount(int32_t lane) const = 0;

  // Channel 0..15; false (and zero counts) where the probe has no such test.
  virtual bool SertStart(int32_t channel) = 0;
  virtual bool SertSymbolCount(uint32_t& first, uint32_t& second) = 0;
  virtual bool SertErrorCount(uint32_t& count) = 0;
};
