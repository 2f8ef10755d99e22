#pragma once
// The exports of vxProtocols.so by name, for callers that look them up at run time.
#include <array>
#include <cstdint>
#include <string_view>

namespace vx::crc {

using ExportFunction = int32_t (*)(uint8_t* bytes, uint32_t count);

struct ExportInfo {
  std::string_view name;
  int resultBits;  // low bits of the result that carry it; 0 for an export that always answers 0
  std::string_view result;
  bool changesBuffer;
};

inline constexpr std::array<ExportInfo, 18> kExports{{
    {"AdvancedSwitchingHeaderCRC", 7, "7-bit CRC", false},
    {"CANCRC15", 15, "15-bit CRC", false},
    {"CSIXVerticalParity", 16, "16-bit parity", false},
    {"FlexRayCRC11", 11, "11-bit header CRC", false},
    {"FlexRayCRC24_A", 24, "24-bit frame CRC, channel A", false},
    {"FlexRayCRC24_B", 24, "24-bit frame CRC, channel B", false},
    {"Infiniband16bCRC", 16, "16-bit CRC", false},
    {"InfinibandGlobalICRC32", 32, "32-bit ICRC", true},
    {"InfinibandLocalICRC32", 32, "32-bit ICRC", true},
    {"LPCSwapNibbles", 0, "always 0", true},
    {"PCIExpressECRC32", 32, "32-bit ECRC", true},
    {"PCIExpressLCRC16", 16, "16-bit CRC", false},
    {"PCIExpressLCRC32", 32, "32-bit LCRC", false},
    {"RapidIOCCITT", 16, "16-bit CRC", true},
    {"SASCRC32", 32, "32-bit CRC", false},
    {"SerialATACRC32", 32, "32-bit CRC", false},
    {"SPI42DIP4", 4, "4-bit DIP-4", true},
    {"WiMediaCRC", 32, "32-bit CRC", false},
}};

constexpr const ExportInfo* FindExport(std::string_view name) {
  for (const ExportInfo& info : kExports) {
    if (info.name == name) return &info;
  }
  return nullptr;
}

}  // namespace vx::crc
