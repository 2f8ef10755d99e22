// A stand-in vxProtocols.so whose every export answers 0, for the self-test's failure path.
#include "crc/ExportList.h"
#include "crc/vxProtocols.h"

#define VX_ANSWER_ZERO(name, ...) \
  int32_t name(uint8_t*, uint32_t) { return 0; }

extern "C" {
VX_CHECKSUM_EXPORTS(VX_ANSWER_ZERO)
}
