#include "sim/capture/VcdWriter.h"

#include <cerrno>
#include <charconv>
#include <cstring>

#include "sim/capture/I2cWaveform.h"

namespace sim {
namespace {

constexpr uint64_t kTicksPerBit = 10;
constexpr char kSclId = '!';
constexpr char kSdaId = '"';
constexpr size_t kBufferBytes = 64 * 1024;

// Collects the text and hands it to the file in large blocks.
class TextOut {
 public:
  explicit TextOut(std::FILE* file) : file_(file) { text_.reserve(kBufferBytes + 64); }

  void Add(std::string_view text) {
    text_ += text;
    FlushWhenFull();
  }
  // False once the file refused a block.
  bool FlushWhenFull() { return text_.size() < kBufferBytes ? ok_ : Flush(); }
  void AddTick(uint64_t tick) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, tick);
    text_ += '#';
    text_.append(digits, result.ptr);
    text_ += '\n';
  }
  void AddLevel(bool level, char id) {
    text_ += level ? '1' : '0';
    text_ += id;
    text_ += '\n';
  }
  bool Flush() {
    if (ok_ && !text_.empty() && std::fwrite(text_.data(), 1, text_.size(), file_) != text_.size()) {
      ok_ = false;
      errorNumber_ = errno;
    }
    text_.clear();
    return ok_;
  }
  int ErrorNumber() const { return errorNumber_; }

 private:
  std::FILE* file_;
  std::string text_;
  bool ok_ = true;
  int errorNumber_ = 0;
};

}  // namespace

uint64_t VcdTicksPerSecond(uint32_t clockHz) {
  uint64_t ticks = 1;
  while (ticks < kTicksPerBit * clockHz) ticks *= 10;
  return ticks;
}

std::string VcdTimescale(uint64_t ticksPerSecond) {
  static constexpr const char* kUnits[] = {"s", "ms", "us", "ns", "ps", "fs"};
  int digits = 0;
  for (uint64_t t = ticksPerSecond; t >= 10; t /= 10) ++digits;
  const int unit = (digits + 2) / 3;
  int factor = 1;
  for (int i = digits; i < 3 * unit; ++i) factor *= 10;
  return std::to_string(factor) + " " + kUnits[unit];
}

bool WriteVcd(const TransferLog& log, const CaptureOptions& options, std::FILE* file, std::string& error) {
  const uint64_t ticksPerSecond = VcdTicksPerSecond(log.ClockHz());
  const CaptureSummary summary = SummarizeCapture(log, ticksPerSecond, options);
  TextOut out(file);
  out.Add("$version vxhost transfer log capture $end\n$comment\n  ");
  out.Add(CaptureComment(log, summary, options));
  out.Add("\n$end\n$timescale " + VcdTimescale(ticksPerSecond) +
          " $end\n$scope module i2c $end\n$var wire 1 ! SCL $end\n$var wire 1 \" SDA $end\n$upscope $end\n"
          "$enddefinitions $end\n");
  I2cWaveform waveform(log, ticksPerSecond, options);
  LineLevels change, last;
  bool first = true;
  while (waveform.Next(change)) {
    out.AddTick(change.tick);
    if (first || change.scl != last.scl) out.AddLevel(change.scl, kSclId);
    if (first || change.sda != last.sda) out.AddLevel(change.sda, kSdaId);
    last = change;
    first = false;
    if (!out.FlushWhenFull()) break;
  }
  // A reader keeps the last levels up to the last time stamp.
  out.AddTick(summary.endTick);
  if (!out.Flush() || std::fflush(file) != 0) {
    error = std::strerror(out.ErrorNumber() ? out.ErrorNumber() : errno);
    return false;
  }
  return true;
}

}  // namespace sim
