#pragma once
// What the Python module says about each export besides its name and width: the frame it
// expects, its limits and, for the exports that write into their frame, what they write.
#include <array>
#include <string_view>

#include "crc/ExportList.h"
#include "crc/vxProtocols.h"

namespace vx::python {

struct ModuleExport {
  std::string_view name;
  vx::crc::ExportFunction function;
  std::string_view frame;
  std::string_view limits;  // empty: any length
  std::string_view writes;  // empty: the frame stays as it was
};

inline constexpr std::array<ModuleExport, 18> kModuleExports{{
    {"AdvancedSwitchingHeaderCRC",
     &AdvancedSwitchingHeaderCRC,
     "an Advanced Switching route header of 8 bytes; 51 of its bits are checked (bytes 4 to 7 only when the "
     "low 7 bits of byte 3 are not 0, never byte 0 or the 5 high bits of byte 1)",
     "a length other than 8 gives 0",
     {}},
    {"CANCRC15",
     &CANCRC15,
     "a CAN frame's bit stream, most significant bit of each byte first; of the last byte only the first 3 "
     "bits are used, or 7 when bit 14 of the stream is 1",
     "a length above 65535 gives 0",
     {}},
    {"CSIXVerticalParity",
     &CSIXVerticalParity,
     "a CSIX frame of 16-bit words; the result is the inverted XOR of the words read big-endian",
     "an odd length or one below 2 gives 0",
     {}},
    {"FlexRayCRC11",
     &FlexRayCRC11,
     "a FlexRay header: bytes 0 and 1 whole, of every later byte its 4 high bits (3 bytes give the 20 header "
     "bits)",
     "a length above 65535 gives 0",
     {}},
    {"FlexRayCRC24_A",
     &FlexRayCRC24_A,
     "a FlexRay frame on channel A, most significant bit of each byte first",
     "a length above 65535 gives 0",
     {}},
    {"FlexRayCRC24_B",
     &FlexRayCRC24_B,
     "a FlexRay frame on channel B, most significant bit of each byte first",
     "a length above 65535 gives 0",
     {}},
    {"Infiniband16bCRC",
     &Infiniband16bCRC,
     "an InfiniBand packet (its VCRC; the same as PCIExpressLCRC16)",
     {},
     {}},
    {"InfinibandGlobalICRC32", &InfinibandGlobalICRC32,
     "an InfiniBand packet with a global route header; the ICRC covers all but its last 4 bytes",
     "a length below 16 gives 0 and leaves the frame unchanged",
     "it sets the variant fields (bytes 0 to 3, 5 to 7, 9 to 11 and 15, and the high nibble of byte 8) to "
     "ones"},
    {"InfinibandLocalICRC32", &InfinibandLocalICRC32,
     "an InfiniBand packet with a local route header; the ICRC covers all but its last 4 bytes",
     "a length below 13 gives 0 and leaves the frame unchanged",
     "it sets the variant fields (the high nibble of byte 0 and byte 12) to ones"},
    {"LPCSwapNibbles",
     &LPCSwapNibbles,
     "Swaps the two nibbles of every byte of LPC data in place",
     {},
     "it swaps the nibbles of every byte in place"},
    {"PCIExpressECRC32", &PCIExpressECRC32, "a PCI Express TLP; the ECRC covers all but its last 4 bytes",
     "a length below 4 gives 0 and leaves the frame unchanged",
     "it sets the variant bits (bit 0 of byte 0 and bit 6 of byte 2) to ones"},
    {"PCIExpressLCRC16",
     &PCIExpressLCRC16,
     "a PCI Express DLLP (its 16-bit link CRC; the same as Infiniband16bCRC)",
     {},
     {}},
    {"PCIExpressLCRC32",
     &PCIExpressLCRC32,
     "a PCI Express TLP with its sequence number: the CRC-32 of zlib and Ethernet with its 4 bytes reversed",
     {},
     {}},
    {"RapidIOCCITT",
     &RapidIOCCITT,
     "a RapidIO packet; its first byte counts as 0 (CRC-16/IBM-3740)",
     {},
     "it sets byte 0 to 0"},
    {"SASCRC32",
     &SASCRC32,
     "a SAS frame of whole dwords",
     "a length of 0 or one that is not a multiple of 4 gives 0",
     {}},
    {"SerialATACRC32",
     &SerialATACRC32,
     "a Serial ATA frame of little-endian dwords, the last one padded with zeros",
     "a length of 0 gives 0",
     {}},
    {"SPI42DIP4", &SPI42DIP4,
     "the SPI-4.2 words a DIP-4 covers, read as little-endian 16-bit words, the control word last with the "
     "DIP-4 field in the low nibble of the last byte",
     "a length of 0 gives 0", "it sets the low nibble of the last byte (the DIP-4 field) to ones"},
    {"WiMediaCRC",
     &WiMediaCRC,
     "a WiMedia frame, most significant bit of each byte first, the result reflected",
     {},
     {}},
}};

// Compares names rather than FindExport's pointer with null, which g++ does not take as a
// constant expression under -fsanitize=undefined.
constexpr bool EveryEntryIsAnExport() {
  for (const ModuleExport& entry : kModuleExports) {
    bool found = false;
    for (const vx::crc::ExportInfo& info : vx::crc::kExports) found = found || info.name == entry.name;
    if (!found) return false;
  }
  return true;
}
static_assert(EveryEntryIsAnExport(), "every entry names an export of crc/ExportList.h");

}  // namespace vx::python
