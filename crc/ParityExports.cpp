// The word parities and nibble swap: CSIX vertical parity, SPI-4.2 DIP-4 and LPC.
#include "crc/BitOrder.h"
#include "crc/ExportSupport.h"
#include "crc/vxProtocols.h"
#include "platform/DebugOutput.h"
#include "platform/Format.h"

using namespace vx::crc;

namespace {

uint16_t RotateLeft16(uint16_t value, unsigned shift) {
  shift %= 16;
  return shift == 0 ? value : static_cast<uint16_t>((value << shift) | (value >> (16 - shift)));
}

void TraceLinesToCalculate(uint32_t lines) {
  if (!platform::DebugOutputEnabled()) return;
  try {
    platform::DebugOutput(FormatText(u"Lines to calculate: %d\n", static_cast<int32_t>(lines)));
  } catch (...) {
    // Losing a trace line must not cost the caller its checksum.
  }
}

}  // namespace

extern "C" {

int32_t CSIXVerticalParity(uint8_t* bytes, uint32_t count) {
  if (!TakesFrame<ExportId::CSIXVerticalParity>(bytes, count)) return 0;
  uint16_t parity = 0;
  for (uint32_t i = 0; i < count; i += 2) parity ^= LoadLittleEndian16(bytes + i);
  return ToResult(static_cast<uint16_t>(~SwapBytes16(parity)));
}

int32_t SPI42DIP4(uint8_t* bytes, uint32_t count) {
  if (!TakesFrame<ExportId::SPI42DIP4>(bytes, count)) return 0;
  // The DIP-4 field in the last byte is taken as all ones.
  constexpr ChecksumField kField = kFieldOf<ExportId::SPI42DIP4>;
  static_assert(kField.lastBytes == 1);
  bytes[count - 1] |= kField.lastByteMask;
  const uint32_t lines = count / 2;
  TraceLinesToCalculate(lines);
  uint16_t accumulator = 0;
  for (uint32_t i = 0; i < lines; ++i) accumulator ^= RotateLeft16(LoadLittleEndian16(bytes + 2 * i), i % 16);
  const uint8_t folded = static_cast<uint8_t>((accumulator >> 8) ^ (accumulator & 0xFF));
  return ToResult((folded >> 4) ^ (folded & 0x0F));
}

int32_t LPCSwapNibbles(uint8_t* bytes, uint32_t count) {
  if (!TakesFrame<ExportId::LPCSwapNibbles>(bytes, count)) return 0;
  for (uint8_t& byte : FrameOf(bytes, count)) byte = SwapNibbles(byte);
  return 0;
}

}  // extern "C"
