#include "sim/capture/SigrokSessionWriter.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "sim/capture/I2cWaveform.h"

namespace sim {
namespace {

constexpr uint64_t kSamplesPerBit = 10;
constexpr uint64_t kChunkSamples = uint64_t{4} << 20;  // the size sigrok-cli cuts its files at
constexpr uint8_t kSclBit = 0x01;
constexpr uint8_t kSdaBit = 0x02;
constexpr char kVersion[] = "2";
constexpr zip_uint32_t kDeflateLevel = 1;

uint8_t SampleOf(const LineLevels& levels) { return (levels.scl ? kSclBit : 0) | (levels.sda ? kSdaBit : 0); }

// The samples of the whole capture, made on demand in order. Going back starts the waveform
// over (libzip reads each file once, front to back, so it never needs to).
class SampleStream {
 public:
  SampleStream(const TransferLog& log, uint64_t samplerate, const CaptureOptions& options)
      : log_(log), samplerate_(samplerate), options_(options) {
    Restart();
  }

  void Seek(uint64_t sample) {
    if (sample < position_) Restart();
    while (position_ < sample) Skip(sample - position_);
  }

  void Read(uint8_t* out, uint64_t count) {
    while (count > 0) {
      const uint64_t run = Run(count);
      std::memset(out, SampleOf(current_), run);
      out += run;
      count -= run;
      position_ += run;
    }
  }

 private:
  void Restart() {
    waveform_ = std::make_unique<I2cWaveform>(log_, samplerate_, options_);
    waveform_->Next(current_);
    hasNext_ = waveform_->Next(next_);
    position_ = 0;
  }

  // Samples of the current levels from here, at most `wanted` (after the last change, the
  // levels hold for ever); moves on to the next change where the current levels end.
  uint64_t Run(uint64_t wanted) {
    while (hasNext_ && next_.tick <= position_) {
      current_ = next_;
      hasNext_ = waveform_->Next(next_);
    }
    return hasNext_ ? std::min(wanted, next_.tick - position_) : wanted;
  }

  void Skip(uint64_t count) { position_ += Run(count); }

  const TransferLog& log_;
  uint64_t samplerate_;
  CaptureOptions options_;
  std::unique_ptr<I2cWaveform> waveform_;
  LineLevels current_, next_;
  bool hasNext_ = false;
  uint64_t position_ = 0;
};

// One file "logic-1-N" of the archive: samples [begin, end) of the stream.
struct Chunk {
  SampleStream* stream;
  uint64_t begin;
  uint64_t end;
  uint64_t position = 0;
  zip_error_t error{};
};

zip_int64_t ChunkSource(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  Chunk& chunk = *static_cast<Chunk*>(state);
  switch (command) {
    case ZIP_SOURCE_OPEN:
      chunk.stream->Seek(chunk.begin);
      chunk.position = chunk.begin;
      return 0;
    case ZIP_SOURCE_READ: {
      const uint64_t count = std::min<uint64_t>(length, chunk.end - chunk.position);
      chunk.stream->Read(static_cast<uint8_t*>(data), count);
      chunk.position += count;
      return static_cast<zip_int64_t>(count);
    }
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
      return 0;
    case ZIP_SOURCE_STAT: {
      zip_stat_t* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &chunk.error);
      if (!stat) return -1;
      zip_stat_init(stat);
      stat->size = chunk.end - chunk.begin;
      stat->valid |= ZIP_STAT_SIZE;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&chunk.error, data, length);
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                            ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
      zip_error_set(&chunk.error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

std::string Metadata(const TransferLog& log, const CaptureSummary& summary, const CaptureOptions& options,
                     uint64_t samplerate) {
  return "[global]\nsigrok version=0.5.2\n# " + CaptureComment(log, summary, options) +
         "\n\n[device 1]\ncapturefile=logic-1\ntotal probes=2\nsamplerate=" +
         SigrokSamplerateText(samplerate) + "\ntotal analog=0\nprobe1=SCL\nprobe2=SDA\nunitsize=1\n";
}

bool AddFile(zip_t* archive, const std::string& name, zip_source_t* source) {
  if (!source) return false;
  const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    zip_source_free(source);
    return false;
  }
  // Long runs of equal samples: the fastest level packs them nearly as well as the best.
  return zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, kDeflateLevel) ==
         0;
}

}  // namespace

uint64_t SigrokSamplerate(uint32_t clockHz) { return kSamplesPerBit * clockHz; }

std::string SigrokSamplerateText(uint64_t hertz) {
  static constexpr struct {
    uint64_t factor;
    const char* unit;
  } kUnits[] = {{1000000000, " GHz"}, {1000000, " MHz"}, {1000, " kHz"}};
  for (const auto& unit : kUnits) {
    if (hertz >= unit.factor && hertz % unit.factor == 0)
      return std::to_string(hertz / unit.factor) + unit.unit;
  }
  return std::to_string(hertz) + " Hz";
}

bool WriteSigrokSession(const TransferLog& log, const CaptureOptions& options, const std::string& path,
                        std::string& error) {
  const uint64_t samplerate = SigrokSamplerate(log.ClockHz());
  const CaptureSummary summary = SummarizeCapture(log, samplerate, options);
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) {
    zip_error_t reason;
    zip_error_init_with_code(&reason, code);
    error = zip_error_strerror(&reason);
    zip_error_fini(&reason);
    return false;
  }
  // Both texts and the chunks are read by zip_close, so they live until it returns.
  const std::string metadata = Metadata(log, summary, options, samplerate);
  SampleStream stream(log, samplerate, options);
  std::vector<Chunk> chunks;
  for (uint64_t begin = 0; begin < summary.endTick; begin += kChunkSamples)
    chunks.push_back({&stream, begin, std::min(summary.endTick, begin + kChunkSamples)});
  bool ok = AddFile(archive, "version", zip_source_buffer(archive, kVersion, std::strlen(kVersion), 0)) &&
            AddFile(archive, "metadata", zip_source_buffer(archive, metadata.data(), metadata.size(), 0));
  for (size_t i = 0; ok && i < chunks.size(); ++i) {
    ok = AddFile(archive, "logic-1-" + std::to_string(i + 1),
                 zip_source_function(archive, ChunkSource, &chunks[i]));
  }
  if (ok && zip_close(archive) == 0) return true;
  error = zip_strerror(archive);
  zip_discard(archive);
  return false;
}

}  // namespace sim
