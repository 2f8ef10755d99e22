#pragma once
// The table-driven engines that several exports share. Each starts from `init` and runs
// over every byte of `bytes`; an empty span gives `init` back (Crc32Reflected: reversed).
#include <cstdint>
#include <span>

#include "crc/BitOrder.h"
#include "crc/CrcPath.h"
#include "crc/FramePatch.h"

namespace vx::crc {

// Reflected CRC-16, poly 0x100B.
uint16_t Crc16Reflected(uint16_t init, std::span<const uint8_t> bytes);
// MSB-first CRC-16, poly 0x1021.
uint16_t Crc16MsbFirst(uint16_t init, std::span<const uint8_t> bytes);
// Reflected CRC-32, poly 0x04C11DB7; the final register with its four bytes reversed.
uint32_t Crc32Reflected(uint32_t init, std::span<const uint8_t> bytes);
// MSB-first CRC-32, poly 0x04C11DB7; no reversal.
uint32_t Crc32MsbFirst(uint32_t init, std::span<const uint8_t> bytes);

// Crc16MsbFirst and Crc32Reflected over the first `covered` bytes of a frame whose fields
// `kPatch` first overwrites; the frame is long enough for every byte the patch changes. The
// kernels read the bytes before they change and patch their registers instead, so they never
// wait on the bytes just stored.
template <const FramePatch& kPatch>
uint16_t PatchedCrc16MsbFirst(uint16_t init, std::span<uint8_t> frame, size_t covered) {
  if (FoldKernel fold = FastKernel(&FoldKernelSet::crc16MsbFirst, covered)) {
    const auto reg = static_cast<uint16_t>(fold(init, frame.data(), covered, &kPatch));
    StoreChangedBytes<kPatch>(frame.data());
    return reg;
  }
  kPatch.ApplyTo(frame.data());
  return Crc16MsbFirst(init, frame.first(covered));
}

template <const FramePatch& kPatch>
uint32_t PatchedCrc32Reflected(uint32_t init, std::span<uint8_t> frame, size_t covered) {
  if (FoldKernel fold = FastKernel(&FoldKernelSet::crc32Reflected, covered)) {
    const uint32_t reg = fold(init, frame.data(), covered, &kPatch);
    StoreChangedBytes<kPatch>(frame.data());
    return SwapBytes32(reg);
  }
  kPatch.ApplyTo(frame.data());
  return Crc32Reflected(init, frame.first(covered));
}

}  // namespace vx::crc
