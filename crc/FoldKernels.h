#pragma once
// The carry-less-multiply kernels behind the table engines. Each carries a CRC register
// over `count` bytes exactly as its portable engine does, register in and register out in
// the engine's own convention (a w-bit register in its low w bits), and needs at least
// kFoldMinimum bytes; shorter frames stay with the tables. A patch, where there is one,
// changes the first bytes as the kernel reads them (the caller changes its frame itself).
#include <cstddef>
#include <cstdint>

#include "crc/FramePatch.h"

namespace vx::crc {

inline constexpr size_t kFoldMinimum = FramePatch::kBytes;

using FoldKernel = uint32_t (*)(uint32_t reg, const uint8_t* bytes, size_t count, const FramePatch* patch);

struct FoldKernelSet {
  FoldKernel crc32Reflected;  // poly 0x04C11DB7, reflected (before the engine's final swap)
  FoldKernel crc16Reflected;  // poly 0x100B, reflected
  FoldKernel crc32WiMedia;    // poly 0x04C11DB7, bytes in order, each most significant bit
                              // first; the register comes back bit-reversed
  FoldKernel crc32Dwords;     // poly 0x04C11DB7 over little-endian dwords fed MSB first; a short
                              // last dword is padded with zero bytes
  FoldKernel crc16MsbFirst;   // poly 0x1021
  FoldKernel crc24FlexRay;    // poly 0x5D6DCB
  FoldKernel crc15Can;        // poly 0x4599
  FoldKernel crc11FlexRay;    // poly 0x385 over the high nibbles of 2 * count bytes, the first
                              // byte's nibble most significant
};

// The kernels for 128-bit registers (PCLMULQDQ), for 256-bit ones (VPCLMULQDQ with AVX2) and
// for 512-bit ones (VPCLMULQDQ with AVX-512 F, BW, VL and VBMI); null where this build has
// none. Whether the processor runs them is CrcPath's call.
const FoldKernelSet* ClmulKernels();
const FoldKernelSet* WideClmulKernels();
const FoldKernelSet* Wide512ClmulKernels();

}  // namespace vx::crc
