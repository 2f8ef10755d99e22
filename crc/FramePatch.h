#pragma once
// Fields of a frame's first 16 bytes that an export overwrites before computing: byte i
// becomes (byte & keep[i]) | set[i].
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vx::crc {

struct FramePatch {
  static constexpr size_t kBytes = 16;

  std::array<uint8_t, kBytes> keep = AllOnes();
  std::array<uint8_t, kBytes> set{};

  constexpr FramePatch Or(size_t index, uint8_t bits) const {
    FramePatch patch = *this;
    patch.set[index] |= bits;
    return patch;
  }

  constexpr FramePatch Assign(size_t index, uint8_t value) const {
    FramePatch patch = *this;
    patch.keep[index] = 0;
    patch.set[index] = value;
    return patch;
  }

  constexpr bool Changes(size_t index) const { return keep[index] != 0xFF || set[index] != 0; }

  // Writes only the bytes it changes; the caller's frame is long enough for each of them.
  void ApplyTo(uint8_t* frame) const {
    for (size_t i = 0; i < kBytes; ++i) {
      if (Changes(i)) frame[i] = static_cast<uint8_t>((frame[i] & keep[i]) | set[i]);
    }
  }

  // The same on a frame of at least 16 bytes, eight at a time: the other bytes of a word are
  // written back as they were, and a word already patched is not written at all, so a frame
  // checked twice does not make the second check wait for the first one's stores.
  void ApplyToWords(uint8_t* frame) const {
    for (size_t offset = 0; offset < kBytes; offset += sizeof(uint64_t)) {
      uint64_t word, keepWord, setWord;
      std::memcpy(&word, frame + offset, sizeof word);
      std::memcpy(&keepWord, keep.data() + offset, sizeof keepWord);
      std::memcpy(&setWord, set.data() + offset, sizeof setWord);
      const uint64_t patched = (word & keepWord) | setWord;
      if (patched != word) std::memcpy(frame + offset, &patched, sizeof patched);
    }
  }

 private:
  static constexpr std::array<uint8_t, kBytes> AllOnes() {
    std::array<uint8_t, kBytes> ones{};
    ones.fill(0xFF);
    return ones;
  }
};

}  // namespace vx::crc
