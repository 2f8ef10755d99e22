#include "sim/capture/I2cWaveform.h"

#include <cstdio>

namespace sim {
namespace {

constexpr uint64_t kTenthsPerBit = 10;
constexpr uint64_t kMicrosecondsPerSecond = 1000000;
constexpr int32_t kSevenBitAddress = 0x7F;

// value * multiplier / divisor, rounded down, without overflow of the product: it is made in
// 128 bits of two words and divided bit by bit, since 32-bit targets have no 128-bit integer.
// The quotient is cut to 64 bits.
uint64_t Scaled(uint64_t value, uint64_t multiplier, uint64_t divisor) {
  if (divisor == 0) return 0;
  constexpr uint64_t kLow = 0xFFFFFFFFu;
  const uint64_t ll = (value & kLow) * (multiplier & kLow);
  const uint64_t lh = (value & kLow) * (multiplier >> 32);
  const uint64_t hl = (value >> 32) * (multiplier & kLow);
  const uint64_t hh = (value >> 32) * (multiplier >> 32);
  const uint64_t middle = (ll >> 32) + (lh & kLow) + (hl & kLow);
  const uint64_t low = (middle << 32) | (ll & kLow);
  const uint64_t high = hh + (lh >> 32) + (hl >> 32) + (middle >> 32);
  uint64_t quotient = 0;
  uint64_t remainder = 0;
  for (int bit = 127; bit >= 0; --bit) {
    const bool carry = (remainder >> 63) != 0;
    remainder = (remainder << 1) | ((bit >= 64 ? high >> (bit - 64) : low >> bit) & 1);
    quotient <<= 1;
    if (carry || remainder >= divisor) {
      remainder -= divisor;
      quotient |= 1;
    }
  }
  return quotient;
}

std::string Seconds(uint64_t microseconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f s", static_cast<double>(microseconds) / kMicrosecondsPerSecond);
  return text;
}

}  // namespace

CaptureTimeline::CaptureTimeline(uint32_t clockHz, uint64_t ticksPerSecond, const CaptureOptions& options)
    : clockHz_(clockHz),
      ticksPerSecond_(ticksPerSecond),
      longestIdleTicks_(Scaled(options.longestIdleMicroseconds, ticksPerSecond, kMicrosecondsPerSecond)) {}

uint64_t CaptureTimeline::TicksOfMicroseconds(uint64_t microseconds) const {
  return Scaled(microseconds, ticksPerSecond_, kMicrosecondsPerSecond);
}

uint64_t CaptureTimeline::TicksOfTenths(uint64_t start, uint64_t tenths) const {
  return start + Scaled(tenths, ticksPerSecond_, kTenthsPerBit * clockHz_);
}

uint64_t CaptureTimeline::Place(const Transfer& transfer) {
  shortened_ = false;
  uint64_t start = 0;
  if (first_) {
    first_ = false;
    origin_ = transfer.microseconds;
  } else {
    // The probe's clock may stand still between transfers (a clock of whole milliseconds):
    // a transfer then follows the one before it at once.
    uint64_t due = transfer.microseconds > origin_ ? TicksOfMicroseconds(transfer.microseconds - origin_) : 0;
    due = due > removed_ ? due - removed_ : 0;
    uint64_t gap = due > cursor_ ? due - cursor_ : 0;
    if (gap > longestIdleTicks_) {
      shortened_ = true;
      gapMicroseconds_ = Scaled(gap, kMicrosecondsPerSecond, ticksPerSecond_);
      removed_ += gap - longestIdleTicks_;
      gap = longestIdleTicks_;
    }
    start = cursor_ + gap;
  }
  cursor_ = TicksOfTenths(start, kTenthsPerBit * TransferLog::BitTimesOf(transfer));
  return start;
}

CaptureSummary SummarizeCapture(const TransferLog& log, uint64_t ticksPerSecond,
                                const CaptureOptions& options) {
  CaptureSummary summary;
  CaptureTimeline timeline(log.ClockHz(), ticksPerSecond, options);
  for (const Transfer& transfer : log.Entries()) {
    timeline.Place(transfer);
    if (!timeline.LastGapShortened()) continue;
    if (summary.listedGaps.size() < CaptureSummary::kListedGaps)
      summary.listedGaps.push_back({transfer.number, timeline.LastGapMicroseconds()});
    ++summary.shortenedGaps;
  }
  summary.transfers = log.Entries().size();
  summary.endTick = timeline.TicksOfTenths(timeline.Cursor(), kTenthsPerBit);
  summary.missingTransfers = log.Count() > summary.transfers ? log.Count() - summary.transfers : 0;
  return summary;
}

std::string CaptureComment(const TransferLog& log, const CaptureSummary& summary,
                           const CaptureOptions& options) {
  std::string text = "I2C traffic of the simulated V7108 probe: " + std::to_string(summary.transfers) +
                     " transfers on SCL and SDA at " + std::to_string(log.ClockHz()) +
                     " Hz; address byte = 7-bit device address * 2 + read bit (0x10: 0x20 write, 0x21 read)";
  if (summary.shortenedGaps > 0) {
    text += "; " + std::to_string(summary.shortenedGaps) + " idle gaps longer than " +
            Seconds(options.longestIdleMicroseconds) + " drawn " + Seconds(options.longestIdleMicroseconds) +
            " long:";
    for (size_t i = 0; i < summary.listedGaps.size(); ++i) {
      const ShortenedGap& gap = summary.listedGaps[i];
      text += std::string(i ? "," : "") + " " + Seconds(gap.microseconds) + " before transfer #" +
              std::to_string(gap.beforeTransfer);
    }
    if (summary.shortenedGaps > summary.listedGaps.size()) text += ", ...";
  }
  if (summary.missingTransfers > 0)
    text += "; " + std::to_string(summary.missingTransfers) +
            " later transfers beyond the log's capacity are not drawn";
  return text;
}

I2cWaveform::I2cWaveform(const TransferLog& log, uint64_t ticksPerSecond, const CaptureOptions& options)
    : transfers_(log.Entries()), timeline_(log.ClockHz(), ticksPerSecond, options) {}

bool I2cWaveform::Next(LineLevels& change) {
  if (!started_) {
    started_ = true;
    change = levels_;
    return true;
  }
  while (nextEdge_ == edges_.size()) {
    if (nextTransfer_ == transfers_.size()) return false;
    DrawTransfer(transfers_[nextTransfer_++]);
  }
  change = edges_[nextEdge_++];
  return true;
}

void I2cWaveform::Set(uint64_t tick, bool scl, bool sda) {
  if (scl == levels_.scl && sda == levels_.sda) return;
  levels_ = {tick, scl, sda};
  if (!edges_.empty() && edges_.back().tick == tick)
    edges_.back() = levels_;
  else
    edges_.push_back(levels_);
}

void I2cWaveform::DrawByte(uint64_t start, uint64_t& tenths, uint8_t byte, bool acknowledged) {
  for (int bit = 8; bit >= 0; --bit) {
    // The ninth bit is the acknowledge: the receiver pulls SDA low.
    const bool level = bit == 0 ? !acknowledged : ((byte >> (bit - 1)) & 1) != 0;
    Set(timeline_.TicksOfTenths(start, tenths + 2), false, level);
    Set(timeline_.TicksOfTenths(start, tenths + 5), true, level);
    Set(timeline_.TicksOfTenths(start, tenths + 10), false, level);
    tenths += kTenthsPerBit;
  }
}

void I2cWaveform::DrawTransfer(const Transfer& transfer) {
  edges_.clear();
  nextEdge_ = 0;
  const uint64_t start = timeline_.Place(transfer);
  auto at = [&](uint64_t tenths) { return timeline_.TicksOfTenths(start, tenths); };
  const bool read = transfer.direction == Direction::Read;
  Set(at(5), true, false);  // start: SDA falls while SCL is high
  Set(at(10), false, false);
  uint64_t tenths = kTenthsPerBit;
  const uint8_t address = static_cast<uint8_t>(((transfer.address & kSevenBitAddress) << 1) | (read ? 1 : 0));
  DrawByte(start, tenths, address, transfer.ok);
  if (transfer.ok) {
    for (size_t i = 0; i < transfer.bytes.size(); ++i)
      DrawByte(start, tenths, transfer.bytes[i], !read || i + 1 < transfer.bytes.size());
  }
  Set(at(tenths + 2), false, false);  // stop: SDA rises while SCL is high
  Set(at(tenths + 5), true, false);
  Set(at(tenths + 7), true, true);
}

}  // namespace sim
