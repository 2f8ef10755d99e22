#include "sim/probe/Serdes.h"

namespace sim {
namespace {

constexpr uint8_t kPageSelect = 0xF;
constexpr uint8_t kTestControl = 0xE;
constexpr uint16_t kSelfTestOn = 0x1F;
constexpr uint8_t kLaneControl = 0x4;
constexpr uint16_t kSelfTestControlBits = 0xFF00;
constexpr int kCounterKinds = kBistCounterKinds;

// Physical lanes 0..3 of each channel: pages 1..4 hold their counters.
constexpr int kChannelLanes[4][4] = {{8, 10, 12, 14}, {15, 13, 11, 9}, {0, 2, 4, 6}, {7, 5, 3, 1}};

enum class IndexForm { SetUp, Counter, Other };

IndexForm FormOf(uint16_t index) {
  if ((index & 0xF00) != 0x100) return IndexForm::Other;
  switch (index & 0xC) {
    case 0x4:
      return IndexForm::SetUp;
    case 0x8:
      return IndexForm::Counter;
    default:
      return IndexForm::Other;
  }
}

int ChannelOf(uint16_t index) { return index & 3; }
uint8_t RegisterOf(uint16_t index) { return static_cast<uint8_t>((index >> 4) & 0xF); }

}  // namespace

int Serdes::LaneOfPage(int channel, int page) {
  if (channel < 0 || channel > 3 || page < 1 || page > 4) return -1;
  return kChannelLanes[channel][page - 1];
}

void Serdes::SetIndex(uint16_t index) {
  index_ = index;
  if (index == kSequenceStart) ++sequences_;
}

void Serdes::SetSelfTest(int lane, bool on, uint64_t now) {
  SelfTest& test = selfTest_[lane];
  if (on == test.running) return;
  if (on) {
    test.since = now;
    test.ran = true;
  } else {
    test.elapsed += now - test.since;
  }
  test.running = on;
}

// A lane tests itself while its page's test control holds the self test value and the
// channel's lane control (page 0) has its self test bits.
void Serdes::UpdateSelfTest(int channel, uint64_t now) {
  const bool channelTests = (Word(channel, 0, kLaneControl) & kSelfTestControlBits) == kSelfTestControlBits;
  for (int page = 1; page <= 4; ++page) {
    const int lane = LaneOfPage(channel, page);
    if (lane < 0) continue;  // a channel the probe does not have
    SetSelfTest(lane, channelTests && Word(channel, page, kTestControl) == kSelfTestOn, now);
  }
}

void Serdes::WriteData(uint16_t value, uint64_t now) {
  switch (FormOf(index_)) {
    case IndexForm::SetUp: {
      const int channel = ChannelOf(index_);
      if (RegisterOf(index_) == kPageSelect) {
        pages_[channel] = value;
        break;
      }
      words_[Key(index_, pages_[channel])] = value;
      UpdateSelfTest(channel, now);
      break;
    }
    case IndexForm::Counter:
      break;  // the counters are the receivers'; writes do not reach them
    case IndexForm::Other:
      words_[Key(index_, 0)] = value;
      break;
  }
}

uint32_t Serdes::Counter(BistCounter counter, int lane, const ProbeConfig& config, const ProbeFaults& faults,
                         uint64_t now) const {
  const auto kind = static_cast<int>(counter);
  const SelfTest& test = selfTest_[lane & 15];
  uint32_t value = config.bistCounters[kind][lane & 15];
  if (counter == BistCounter::Cycles) {
    const uint64_t ms = test.elapsed + (test.running ? now - test.since : 0);
    value += static_cast<uint32_t>(ms * config.bistCyclesPerMs);
  } else if (test.ran) {
    value += faults.bistErrors[kind][lane & 15];
  }
  return value;
}

uint16_t Serdes::ReadData(const ProbeConfig& config, const ProbeFaults& faults, uint64_t now) {
  const int channel = ChannelOf(index_);
  switch (FormOf(index_)) {
    case IndexForm::SetUp:
      if (RegisterOf(index_) == kPageSelect) return pages_[channel];
      return Word(channel, pages_[channel], RegisterOf(index_));
    case IndexForm::Counter: {
      const int lane = LaneOfPage(channel, pages_[channel]);
      const int counter = RegisterOf(index_) / 2;
      if (lane < 0 || counter >= kCounterKinds) return 0;
      uint32_t& latched = latched_[counter][lane];
      if (RegisterOf(index_) % 2 == 0) {
        latched = Counter(static_cast<BistCounter>(counter), lane, config, faults, now);
        return static_cast<uint16_t>(latched);
      }
      return static_cast<uint16_t>(latched >> 16);
    }
    case IndexForm::Other:
      break;
  }
  const auto found = words_.find(Key(index_, 0));
  return found == words_.end() ? 0 : found->second;
}

uint16_t Serdes::Word(int channel, int page, int setupRegister) const {
  const auto index = static_cast<uint16_t>(0x104 | (setupRegister & 0xF) << 4 | (channel & 3));
  if ((setupRegister & 0xF) == kPageSelect) return Page(channel);
  const auto found = words_.find(Key(index, static_cast<uint16_t>(page)));
  return found == words_.end() ? 0 : found->second;
}

void Serdes::PowerOn() {
  index_ = 0;
  selfTest_.fill({});
  for (auto& row : latched_) row.fill(0);
  pages_.fill(0);
  words_.clear();
}

}  // namespace sim
