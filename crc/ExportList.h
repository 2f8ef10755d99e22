#pragma once
// The exports of vxProtocols.so: the one list of them. The C++ tables below, the linked table
// (crc/LinkedExports.h), the known answers (crc/CheckValues.h) and the Python module come from
// it at compile time; the build reads it as text (cmake/VxChecksumExports.cmake) to write the
// version script, the Windows .def file and the Python type stubs, and checks crc/vxProtocols.h
// against it. Adding an export: one entry here, its declaration in crc/vxProtocols.h, its code.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vx::crc {

using ExportFunction = int32_t (*)(uint8_t* bytes, uint32_t count);

// The frame lengths an export computes on; any other length gives 0 and changes nothing.
struct FrameLengths {
  uint32_t shortest = 0;
  uint32_t longest = UINT32_MAX;
  uint32_t multiple = 1;

  constexpr bool Accepts(uint32_t count) const {
    return count >= shortest && count <= longest && count % multiple == 0;
  }
};

constexpr FrameLengths AnyLength() { return {}; }
constexpr FrameLengths Exactly(uint32_t count) { return {count, count, 1}; }
constexpr FrameLengths AtLeast(uint32_t count) { return {count, UINT32_MAX, 1}; }
constexpr FrameLengths Between(uint32_t shortest, uint32_t longest) { return {shortest, longest, 1}; }
// Frames of whole words of `size` bytes, at least one of them.
constexpr FrameLengths WholeWords(uint32_t size) { return {size, UINT32_MAX, size}; }

// Where the frame's own checksum sits, for the exports whose field is fixed: the trailing
// `lastBytes` bytes, of the last of which the bits in `lastByteMask`.
struct ChecksumField {
  uint32_t lastBytes = 0;
  uint8_t lastByteMask = 0;
};

inline constexpr ChecksumField kFieldNotFixed{};
inline constexpr ChecksumField kLastFourBytes{4, 0xFF};
inline constexpr ChecksumField kLowNibbleOfLastByte{1, 0x0F};

// A known answer: the result on `input` and, for an export that writes into its frame, the
// frame afterwards (empty: the frame must stay as it was).
struct KnownAnswer {
  std::string_view input;
  uint32_t result;
  std::string_view bufferAfter;
};

// The whole literal, embedded zero bytes included.
template <size_t N>
constexpr std::string_view Bytes(const char (&text)[N]) {
  return {text, N - 1};
}

template <size_t N, size_t M = 1>
constexpr KnownAnswer Answer(const char (&input)[N], uint32_t result, const char (&after)[M] = "") {
  return {Bytes(input), result, Bytes(after)};
}

enum FrameUse : bool { kKeepsFrame = false, kWritesFrame = true };

// clang-format off
// One entry an export, in the order of the exported names. The first line of an entry keeps
// this shape, which the build reads: EXPORT(Name, result bits, "result", kKeepsFrame or
// kWritesFrame, lengths, field,
// then the known answer, and for the Python module the frame it expects, its limits (empty:
// any length) and what it writes (empty: nothing). The known answers are the published check
// values of the standard CRCs over the nine ASCII digits, and for the others values worked
// out bit by bit from their definitions. A result width of 0: the export always answers 0.
#define VX_CHECKSUM_EXPORTS(EXPORT) \
  EXPORT(AdvancedSwitchingHeaderCRC, 7, "7-bit CRC", kKeepsFrame, Exactly(8), kFieldNotFixed, \
    Answer("\x11\x22\x33\x44\x55\x66\x77\x88", 0x44), \
    "an Advanced Switching route header of 8 bytes; 51 of its bits are checked (bytes 4 to 7 only when the " \
    "low 7 bits of byte 3 are not 0, never byte 0 or the 5 high bits of byte 1)", \
    "a length other than 8 gives 0", "") \
  EXPORT(CANCRC15, 15, "15-bit CRC", kKeepsFrame, Between(1, 65535), kFieldNotFixed, \
    Answer("123456789", 0x42CF), \
    "a CAN frame's bit stream, most significant bit of each byte first; of the last byte only the first 3 " \
    "bits are used, or 7 when bit 14 of the stream is 1", \
    "a length above 65535 gives 0", "") \
  EXPORT(CSIXVerticalParity, 16, "16-bit parity", kKeepsFrame, WholeWords(2), kFieldNotFixed, \
    Answer("12345678", 0xFFF7), \
    "a CSIX frame of 16-bit words; the result is the inverted XOR of the words read big-endian", \
    "an odd length or one below 2 gives 0", "") \
  EXPORT(FlexRayCRC11, 11, "11-bit header CRC", kKeepsFrame, Between(0, 65535), kFieldNotFixed, \
    Answer("123456789", 0x001), \
    "a FlexRay header: bytes 0 and 1 whole, of every later byte its 4 high bits (3 bytes give the 20 header " \
    "bits)", \
    "a length above 65535 gives 0", "") \
  EXPORT(FlexRayCRC24_A, 24, "24-bit frame CRC, channel A", kKeepsFrame, Between(0, 65535), kFieldNotFixed, \
    Answer("123456789", 0x7979BD), \
    "a FlexRay frame on channel A, most significant bit of each byte first", \
    "a length above 65535 gives 0", "") \
  EXPORT(FlexRayCRC24_B, 24, "24-bit frame CRC, channel B", kKeepsFrame, Between(0, 65535), kFieldNotFixed, \
    Answer("123456789", 0x1F23B8), \
    "a FlexRay frame on channel B, most significant bit of each byte first", \
    "a length above 65535 gives 0", "") \
  EXPORT(Infiniband16bCRC, 16, "16-bit CRC", kKeepsFrame, AnyLength(), kFieldNotFixed, \
    Answer("123456789", 0x3D0A), \
    "an InfiniBand packet (its VCRC; the same as PCIExpressLCRC16)", \
    "", "") \
  EXPORT(InfinibandGlobalICRC32, 32, "32-bit ICRC", kWritesFrame, AtLeast(16), kLastFourBytes, \
    Answer("0123456789abcdef", 0x529C8201, "\xFF\xFF\xFF\xFF" "4\xFF\xFF\xFF\xF8\xFF\xFF\xFF" "cde\xFF"), \
    "an InfiniBand packet with a global route header; the ICRC covers all but its last 4 bytes", \
    "a length below 16 gives 0 and leaves the frame unchanged", \
    "it sets the variant fields (bytes 0 to 3, 5 to 7, 9 to 11 and 15, and the high nibble of byte 8) to " \
    "ones") \
  EXPORT(InfinibandLocalICRC32, 32, "32-bit ICRC", kWritesFrame, AtLeast(13), kLastFourBytes, \
    Answer("0123456789abcdef", 0x22118756, "\xF0" "123456789ab\xFF" "def"), \
    "an InfiniBand packet with a local route header; the ICRC covers all but its last 4 bytes", \
    "a length below 13 gives 0 and leaves the frame unchanged", \
    "it sets the variant fields (the high nibble of byte 0 and byte 12) to ones") \
  EXPORT(LPCSwapNibbles, 0, "always 0", kWritesFrame, AnyLength(), kFieldNotFixed, \
    Answer("\x12\x34\xAB", 0, "\x21\x43\xBA"), \
    "Swaps the two nibbles of every byte of LPC data in place", \
    "", "it swaps the nibbles of every byte in place") \
  EXPORT(PCIExpressECRC32, 32, "32-bit ECRC", kWritesFrame, AtLeast(4), kLastFourBytes, \
    Answer("123456789", 0xDCB76FBB, "12s456789"), \
    "a PCI Express TLP; the ECRC covers all but its last 4 bytes", \
    "a length below 4 gives 0 and leaves the frame unchanged", \
    "it sets the variant bits (bit 0 of byte 0 and bit 6 of byte 2) to ones") \
  EXPORT(PCIExpressLCRC16, 16, "16-bit CRC", kKeepsFrame, AnyLength(), kFieldNotFixed, \
    Answer("123456789", 0x3D0A), \
    "a PCI Express DLLP (its 16-bit link CRC; the same as Infiniband16bCRC)", \
    "", "") \
  EXPORT(PCIExpressLCRC32, 32, "32-bit LCRC", kKeepsFrame, AnyLength(), kFieldNotFixed, \
    Answer("123456789", 0x2639F4CB), \
    "a PCI Express TLP with its sequence number: the CRC-32 of zlib and Ethernet with its 4 bytes reversed", \
    "", "") \
  EXPORT(RapidIOCCITT, 16, "16-bit CRC", kWritesFrame, AnyLength(), kFieldNotFixed, \
    Answer("123456789", 0x3690, "\x00" "23456789"), \
    "a RapidIO packet; its first byte counts as 0 (CRC-16/IBM-3740)", \
    "", "it sets byte 0 to 0") \
  EXPORT(SASCRC32, 32, "32-bit CRC", kKeepsFrame, WholeWords(4), kFieldNotFixed, \
    Answer("12345678", 0xAFDAE09A), \
    "a SAS frame of whole dwords", \
    "a length of 0 or one that is not a multiple of 4 gives 0", "") \
  EXPORT(SerialATACRC32, 32, "32-bit CRC", kKeepsFrame, AtLeast(1), kFieldNotFixed, \
    Answer("123456789", 0xE2854060), \
    "a Serial ATA frame of little-endian dwords, the last one padded with zeros", \
    "a length of 0 gives 0", "") \
  EXPORT(SPI42DIP4, 4, "4-bit DIP-4", kWritesFrame, AtLeast(1), kLowNibbleOfLastByte, \
    Answer("123456789", 0xE, "12345678?"), \
    "the SPI-4.2 words a DIP-4 covers, read as little-endian 16-bit words, the control word last with the " \
    "DIP-4 field in the low nibble of the last byte", \
    "a length of 0 gives 0", "it sets the low nibble of the last byte (the DIP-4 field) to ones") \
  EXPORT(WiMediaCRC, 32, "32-bit CRC", kKeepsFrame, AnyLength(), kFieldNotFixed, \
    Answer("123456789", 0x1898913F), \
    "a WiMedia frame, most significant bit of each byte first, the result reflected", \
    "", "")
// clang-format on

struct ExportInfo {
  std::string_view name;
  int resultBits;  // low bits of the result that carry it; 0 for an export that always answers 0
  std::string_view result;
  bool changesBuffer;
  FrameLengths lengths;
  ChecksumField field;
  KnownAnswer answer;
  std::string_view frame;   // what the export expects, as the Python module tells it
  std::string_view limits;  // empty: any length
  std::string_view writes;  // empty: the frame stays as it was
};

#define VX_EXPORT_INFO(name, bits, result, use, lengths, field, answer, frame, limits, writes) \
  ExportInfo{#name, bits, result, use == kWritesFrame, lengths, field, answer, frame, limits, writes},
#define VX_EXPORT_ID(name, ...) name,

inline constexpr std::array kExports{VX_CHECKSUM_EXPORTS(VX_EXPORT_INFO)};

// The position of each export in kExports, by its name.
enum class ExportId : size_t { VX_CHECKSUM_EXPORTS(VX_EXPORT_ID) };

#undef VX_EXPORT_INFO
#undef VX_EXPORT_ID

constexpr const ExportInfo& InfoOf(ExportId id) { return kExports[static_cast<size_t>(id)]; }

constexpr const ExportInfo* FindExport(std::string_view name) {
  for (const ExportInfo& info : kExports) {
    if (info.name == name) return &info;
  }
  return nullptr;
}

}  // namespace vx::crc
