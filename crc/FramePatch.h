#pragma once
// Fields of a frame's first 16 bytes that an export overwrites before computing: byte i
// becomes (byte & keep[i]) | set[i].
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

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

 private:
  static constexpr std::array<uint8_t, kBytes> AllOnes() {
    std::array<uint8_t, kBytes> ones{};
    ones.fill(0xFF);
    return ones;
  }
};

// A store of `size` changed bytes from `offset` on (no byte in it is left as it was).
struct PatchStore {
  uint8_t offset;
  uint8_t size;
};

struct PatchStores {
  std::array<PatchStore, FramePatch::kBytes> stores{};
  size_t count = 0;
};

// The runs of changed bytes, cut into stores of 8, 4, 2 and 1 bytes.
constexpr PatchStores PlanStores(const FramePatch& patch) {
  PatchStores plan;
  size_t i = 0;
  while (i < FramePatch::kBytes) {
    if (!patch.Changes(i)) {
      ++i;
      continue;
    }
    size_t run = 0;
    while (i + run < FramePatch::kBytes && patch.Changes(i + run)) ++run;
    for (size_t size = 8; size > 0; size /= 2) {
      for (; run >= size; run -= size, i += size) {
        plan.stores[plan.count++] = {static_cast<uint8_t>(i), static_cast<uint8_t>(size)};
      }
    }
  }
  return plan;
}

template <size_t Size>
using StoreWord = std::conditional_t<
    Size == 8, uint64_t,
    std::conditional_t<Size == 4, uint32_t, std::conditional_t<Size == 2, uint16_t, uint8_t>>>;

template <const FramePatch& kPatch, PatchStore kStore>
[[gnu::always_inline]] inline void StoreChanged(uint8_t* frame) {
  using Word = StoreWord<kStore.size>;
  Word word, keep, set;
  std::memcpy(&word, frame + kStore.offset, sizeof word);
  std::memcpy(&keep, kPatch.keep.data() + kStore.offset, sizeof keep);
  std::memcpy(&set, kPatch.set.data() + kStore.offset, sizeof set);
  const auto patched = static_cast<Word>((word & keep) | set);
  if (patched != word) std::memcpy(frame + kStore.offset, &patched, sizeof patched);
}

// The bytes `kPatch` changes, and only those, written as ApplyTo writes them, but unrolled at
// compile time with neighbouring bytes stored together, and not at all where they hold their
// new values already: a frame checked twice is not stored to again, so the second check does
// not wait for the first one's stores.
template <const FramePatch& kPatch>
[[gnu::always_inline]] inline void StoreChangedBytes(uint8_t* frame) {
  static constexpr PatchStores kPlan = PlanStores(kPatch);
  [frame]<size_t... kIndex>(std::index_sequence<kIndex...>) {
    (StoreChanged<kPatch, kPlan.stores[kIndex]>(frame), ...);
  }
  (std::make_index_sequence<kPlan.count>{});
}

}  // namespace vx::crc
