#pragma once
// The exports by name for programs that link the checksum code itself rather than
// loading vxProtocols.so (the tests and benchmarks).
#include <array>
#include <string_view>
#include <utility>

#include "crc/ExportList.h"
#include "crc/vxProtocols.h"

namespace vx::crc {

struct LinkedExport {
  std::string_view name;
  ExportFunction function;
};

inline constexpr std::array<LinkedExport, 18> kLinkedExports{{
    {"AdvancedSwitchingHeaderCRC", &AdvancedSwitchingHeaderCRC},
    {"CANCRC15", &CANCRC15},
    {"CSIXVerticalParity", &CSIXVerticalParity},
    {"FlexRayCRC11", &FlexRayCRC11},
    {"FlexRayCRC24_A", &FlexRayCRC24_A},
    {"FlexRayCRC24_B", &FlexRayCRC24_B},
    {"Infiniband16bCRC", &Infiniband16bCRC},
    {"InfinibandGlobalICRC32", &InfinibandGlobalICRC32},
    {"InfinibandLocalICRC32", &InfinibandLocalICRC32},
    {"LPCSwapNibbles", &LPCSwapNibbles},
    {"PCIExpressECRC32", &PCIExpressECRC32},
    {"PCIExpressLCRC16", &PCIExpressLCRC16},
    {"PCIExpressLCRC32", &PCIExpressLCRC32},
    {"RapidIOCCITT", &RapidIOCCITT},
    {"SASCRC32", &SASCRC32},
    {"SerialATACRC32", &SerialATACRC32},
    {"SPI42DIP4", &SPI42DIP4},
    {"WiMediaCRC", &WiMediaCRC},
}};

}  // namespace vx::crc
