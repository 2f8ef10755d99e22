#pragma once
// What every export does at its boundary with the caller's frame.
#include <cstdint>
#include <span>

#include "crc/ExportList.h"

namespace vx::crc {

// A null pointer only stands for an empty frame; with a count it is no frame at all.
inline bool HasFrame(const uint8_t* bytes, uint32_t count) { return bytes != nullptr || count == 0; }

// A frame of a length that the export's entry in the list accepts.
template <ExportId kId>
inline bool TakesFrame(const uint8_t* bytes, uint32_t count) {
  constexpr FrameLengths kLengths = InfoOf(kId).lengths;
  return HasFrame(bytes, count) && kLengths.Accepts(count);
}

template <ExportId kId>
constexpr ChecksumField kFieldOf = InfoOf(kId).field;

inline std::span<uint8_t> FrameOf(uint8_t* bytes, uint32_t count) { return {bytes, count}; }

inline int32_t ToResult(uint32_t value) { return static_cast<int32_t>(value); }

}  // namespace vx::crc
