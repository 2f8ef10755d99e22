#pragma once
// Known answers of every export: the published check values of the standard CRCs over the
// nine ASCII digits, and for the others values worked out bit by bit from their definitions.
// A change to the buffer is part of the answer for the exports that make one.
#include <array>
#include <cstdint>
#include <string_view>

namespace vx::crc {

struct CheckValue {
  std::string_view name;
  std::string_view input;
  uint32_t result;
  std::string_view bufferAfter;  // empty: the buffer must stay as it was
};

inline constexpr std::string_view kCheckDigits = "123456789";

inline constexpr std::array<CheckValue, 18> kCheckValues{{
    {"PCIExpressLCRC32", kCheckDigits, 0x2639F4CB, {}},
    {"SerialATACRC32", kCheckDigits, 0xE2854060, {}},
    {"FlexRayCRC24_A", kCheckDigits, 0x7979BD, {}},
    {"FlexRayCRC24_B", kCheckDigits, 0x1F23B8, {}},
    {"SASCRC32", "12345678", 0xAFDAE09A, {}},
    {"WiMediaCRC", kCheckDigits, 0x1898913F, {}},
    {"Infiniband16bCRC", kCheckDigits, 0x3D0A, {}},
    {"PCIExpressLCRC16", kCheckDigits, 0x3D0A, {}},
    {"CANCRC15", kCheckDigits, 0x42CF, {}},
    {"FlexRayCRC11", kCheckDigits, 0x001, {}},
    {"CSIXVerticalParity", "12345678", 0xFFF7, {}},
    {"AdvancedSwitchingHeaderCRC", "\x11\x22\x33\x44\x55\x66\x77\x88", 0x44, {}},
    {"RapidIOCCITT", kCheckDigits, 0x3690,
     std::string_view("\x00"
                      "23456789",
                      9)},
    {"PCIExpressECRC32", kCheckDigits, 0xDCB76FBB, "12s456789"},
    {"InfinibandLocalICRC32", "0123456789abcdef", 0x22118756,
     "\xF0"
     "123456789ab\xFF"
     "def"},
    {"InfinibandGlobalICRC32", "0123456789abcdef", 0x529C8201,
     "\xFF\xFF\xFF\xFF"
     "4\xFF\xFF\xFF\xF8\xFF\xFF\xFF"
     "cde\xFF"},
    {"SPI42DIP4", kCheckDigits, 0xE, "12345678?"},
    {"LPCSwapNibbles", "\x12\x34\xAB", 0, "\x21\x43\xBA"},
}};

}  // namespace vx::crc
