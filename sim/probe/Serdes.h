#pragma once
// The SerDes behind the sixteen lanes: four channels of four lanes, reached through an index
// word (register 24) and a data word (register 25). Index 0x1R4 + channel names set-up
// register R of the channel's current page (R = 0xF is the page select itself); index
// 0x1R8 + channel names half of a BIST counter of the lane the page belongs to (R even the
// low, R odd the high 16 bits; R / 2 the counter). Other index words read back what was last
// written with them. The index word 12 starts a sequence and is counted.
//
// A lane is in self-test mode while set-up register 0xE of its page holds 0x1F and register
// 0x4 of its channel's page 0 has the self test bits 0xFF00: its BIST
// cycle counter then counts with the probe's clock, and the errors injected for it are
// counted. Reading the low half of a counter latches the whole value, so the high half read
// after it belongs to the same value.
#include <array>
#include <cstdint>
#include <map>

#include "sim/probe/ProbeConfig.h"
#include "sim/probe/ProbeFaults.h"

namespace sim {

class Serdes {
 public:
  static constexpr uint16_t kSequenceStart = 12;

  void SetIndex(uint16_t index);
  void WriteData(uint16_t value, uint64_t now);
  uint16_t ReadData(const ProbeConfig& config, const ProbeFaults& faults, uint64_t now);

  // A counter of a physical lane as it stands now.
  uint32_t Counter(BistCounter counter, int lane, const ProbeConfig& config, const ProbeFaults& faults,
                   uint64_t now) const;
  bool InSelfTest(int lane) const { return selfTest_[lane & 15].running; }

  uint16_t Word(int channel, int page, int setupRegister) const;
  uint16_t Page(int channel) const { return pages_[channel & 3]; }
  uint32_t Sequences() const { return sequences_; }
  void PowerOn();

  // Physical lane of page 1..4 of a channel; -1 for page 0 and other pages.
  static int LaneOfPage(int channel, int page);

 private:
  static uint32_t Key(uint16_t index, uint16_t page) { return static_cast<uint32_t>(index) << 16 | page; }

  uint16_t index_ = 0;
  std::array<uint16_t, 4> pages_{};
  std::map<uint32_t, uint16_t> words_;
  uint32_t sequences_ = 0;

  struct SelfTest {
    bool running = false;
    bool ran = false;      // the lane has been in self-test mode since power-on
    uint64_t since = 0;    // start of the current run
    uint64_t elapsed = 0;  // milliseconds of the runs before it
  };
  void SetSelfTest(int lane, bool on, uint64_t now);
  void UpdateSelfTest(int channel, uint64_t now);
  std::array<SelfTest, kPhysicalLanes> selfTest_{};
  std::array<std::array<uint32_t, kPhysicalLanes>, kBistCounterKinds> latched_{};
};

}  // namespace sim
