#include "sim/probe/Serdes.h"

namespace sim {
namespace {

constexpr uint8_t kPageSelect = 0xF;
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

void Serdes::WriteData(uint16_t value) {
  switch (FormOf(index_)) {
    case IndexForm::SetUp:
      if (RegisterOf(index_) == kPageSelect)
        pages_[ChannelOf(index_)] = value;
      else
        words_[Key(index_, pages_[ChannelOf(index_)])] = value;
      break;
    case IndexForm::Counter:
      break;  // the counters are the receivers'; writes do not reach them
    case IndexForm::Other:
      words_[Key(index_, 0)] = value;
      break;
  }
}

uint16_t Serdes::ReadData(const ProbeConfig& config) const {
  const int channel = ChannelOf(index_);
  switch (FormOf(index_)) {
    case IndexForm::SetUp:
      if (RegisterOf(index_) == kPageSelect) return pages_[channel];
      return Word(channel, pages_[channel], RegisterOf(index_));
    case IndexForm::Counter: {
      const int lane = LaneOfPage(channel, pages_[channel]);
      const int counter = RegisterOf(index_) / 2;
      if (lane < 0 || counter >= kCounterKinds) return 0;
      const uint32_t value = config.bistCounters[counter][lane];
      return static_cast<uint16_t>(RegisterOf(index_) % 2 ? value >> 16 : value);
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
  pages_.fill(0);
  words_.clear();
}

}  // namespace sim
