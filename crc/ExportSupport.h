#pragma once
// What every export does at its boundary with the caller's frame.
#include <cstdint>
#include <span>

namespace vx::crc {

// A null pointer only stands for an empty frame; with a count it is no frame at all.
inline bool HasFrame(const uint8_t* bytes, uint32_t count) { return bytes != nullptr || count == 0; }

inline std::span<uint8_t> FrameOf(uint8_t* bytes, uint32_t count) { return {bytes, count}; }

inline int32_t ToResult(uint32_t value) { return static_cast<int32_t>(value); }

}  // namespace vx::crc
