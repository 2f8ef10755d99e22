// A stand-in vxProtocols.so whose every export answers 0, for the self-test's failure path.
#include "crc/vxProtocols.h"

#define VX_ANSWER_ZERO(name) \
  int32_t name(uint8_t*, uint32_t) { return 0; }

extern "C" {
VX_ANSWER_ZERO(AdvancedSwitchingHeaderCRC)
VX_ANSWER_ZERO(CANCRC15)
VX_ANSWER_ZERO(CSIXVerticalParity)
VX_ANSWER_ZERO(FlexRayCRC11)
VX_ANSWER_ZERO(FlexRayCRC24_A)
VX_ANSWER_ZERO(FlexRayCRC24_B)
VX_ANSWER_ZERO(Infiniband16bCRC)
VX_ANSWER_ZERO(InfinibandGlobalICRC32)
VX_ANSWER_ZERO(InfinibandLocalICRC32)
VX_ANSWER_ZERO(LPCSwapNibbles)
VX_ANSWER_ZERO(PCIExpressECRC32)
VX_ANSWER_ZERO(PCIExpressLCRC16)
VX_ANSWER_ZERO(PCIExpressLCRC32)
VX_ANSWER_ZERO(RapidIOCCITT)
VX_ANSWER_ZERO(SASCRC32)
VX_ANSWER_ZERO(SerialATACRC32)
VX_ANSWER_ZERO(SPI42DIP4)
VX_ANSWER_ZERO(WiMediaCRC)
}
