// The table-driven 16-bit CRCs: the InfiniBand / PCI Express link CRC and RapidIO's CCITT CRC.
#include "crc/BitOrder.h"
#include "crc/CrcEngines.h"
#include "crc/ExportSupport.h"
#include "crc/vxProtocols.h"

using namespace vx::crc;

namespace {

// The first byte of the frame is not covered; it is counted as 0.
constexpr FramePatch kFirstByteCleared = FramePatch{}.Assign(0, 0);

}  // namespace

extern "C" {

int32_t Infiniband16bCRC(uint8_t* bytes, uint32_t count) {
  if (!TakesFrame<ExportId::Infiniband16bCRC>(bytes, count)) return 0;
  const uint16_t reg = Crc16Reflected(0xFFFF, FrameOf(bytes, count));
  return ToResult(static_cast<uint16_t>(~SwapBytes16(reg)));
}

// The same function: both names resolve to one address.
int32_t PCIExpressLCRC16(uint8_t* bytes, uint32_t count) __attribute__((alias("Infiniband16bCRC")));

int32_t RapidIOCCITT(uint8_t* bytes, uint32_t count) {
  if (!TakesFrame<ExportId::RapidIOCCITT>(bytes, count)) return 0;
  // An empty frame has no first byte to clear.
  if (count == 0) return ToResult(Crc16MsbFirst(0xFFFF, FrameOf(bytes, count)));
  return ToResult(PatchedCrc16MsbFirst<kFirstByteCleared>(0xFFFF, FrameOf(bytes, count), count));
}

}  // extern "C"
