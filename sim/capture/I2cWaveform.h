#pragma once
// The transfer log drawn as the two lines of the I2C bus, one change at a time, so that a
// writer never holds more than one transfer's edges.
//
// Every bit time is ten tenths: SCL low for the first five and high for the last five, SDA
// changing at tenth 2 while SCL is low. A start condition is one bit time with SCL high and
// SDA falling at tenth 5; a stop is one bit time with SDA low, SCL rising at tenth 5 and SDA
// rising at tenth 7. So a transfer takes exactly the bit times the log's bus time counts:
// start, nine bits per byte (eight data bits, most significant first, and the acknowledge),
// stop. The address byte is the 7-bit device address shifted left with the read/write bit
// (1 = read) below it. An unanswered transfer ends after its address byte with the
// not-acknowledge; a read acknowledges every byte but the last, as a bus master does.
//
// Idle time between transfers follows the probe's clock (Transfer::microseconds); a gap
// longer than CaptureOptions::longestIdleMicroseconds is drawn that long.
#include <cstdint>
#include <string>
#include <vector>

#include "sim/capture/CaptureOptions.h"
#include "sim/probe/TransferLog.h"

namespace sim {

// Both lines from `tick` on (ticks of the capture's time base since its first transfer).
struct LineLevels {
  uint64_t tick = 0;
  bool scl = true;
  bool sda = true;
};

struct ShortenedGap {
  uint64_t beforeTransfer = 0;  // the transfer number after the gap
  uint64_t microseconds = 0;    // the gap on the probe's clock
};

// Where each transfer of the log starts in the capture.
class CaptureTimeline {
 public:
  CaptureTimeline(uint32_t clockHz, uint64_t ticksPerSecond, const CaptureOptions& options);

  // The transfer's first tick; the next one may start where this one ends.
  uint64_t Place(const Transfer& transfer);
  uint64_t Cursor() const { return cursor_; }  // where the last placed transfer ends
  uint64_t TicksOfTenths(uint64_t start, uint64_t tenths) const;
  // Set by the last Place when it shortened the gap before the transfer.
  bool LastGapShortened() const { return shortened_; }
  uint64_t LastGapMicroseconds() const { return gapMicroseconds_; }

 private:
  uint64_t TicksOfMicroseconds(uint64_t microseconds) const;

  uint32_t clockHz_;
  uint64_t ticksPerSecond_;
  uint64_t longestIdleTicks_;
  bool first_ = true;
  uint64_t origin_ = 0;   // the first transfer's start on the probe's clock
  uint64_t removed_ = 0;  // ticks cut out of shortened gaps so far
  uint64_t cursor_ = 0;
  bool shortened_ = false;
  uint64_t gapMicroseconds_ = 0;
};

// What a writer must know before the first change: the capture's length and its gaps.
struct CaptureSummary {
  static constexpr size_t kListedGaps = 20;  // the comment names at most these

  uint64_t endTick = 0;  // one bit time of idle after the last stop
  uint64_t transfers = 0;
  uint64_t shortenedGaps = 0;
  std::vector<ShortenedGap> listedGaps;  // the first kListedGaps of them
  uint64_t missingTransfers = 0;         // counted by the log beyond its capacity
};

CaptureSummary SummarizeCapture(const TransferLog& log, uint64_t ticksPerSecond,
                                const CaptureOptions& options);

// One line of text about the capture: the bus, the clock, the address and the shortened gaps.
std::string CaptureComment(const TransferLog& log, const CaptureSummary& summary,
                           const CaptureOptions& options);

class I2cWaveform {
 public:
  I2cWaveform(const TransferLog& log, uint64_t ticksPerSecond, const CaptureOptions& options);

  // The next change of either line; false after the last one. The first change is the idle
  // bus at tick 0.
  bool Next(LineLevels& change);

 private:
  void DrawTransfer(const Transfer& transfer);
  void Set(uint64_t tick, bool scl, bool sda);
  void DrawByte(uint64_t start, uint64_t& tenths, uint8_t byte, bool acknowledged);

  const std::vector<Transfer>& transfers_;
  CaptureTimeline timeline_;
  size_t nextTransfer_ = 0;
  std::vector<LineLevels> edges_;  // of the transfer being drawn
  size_t nextEdge_ = 0;
  bool started_ = false;
  LineLevels levels_;
};

}  // namespace sim
