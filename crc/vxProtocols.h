#ifndef VX_PROTOCOLS_H
#define VX_PROTOCOLS_H
// The exports of vxProtocols.so, for C and C++. Every function takes the frame bytes and
// their count and returns the checksum in the low bits of the result; the ones marked
// "changes the buffer" overwrite fields of the caller's frame before computing.
//
// For every export: a null pointer with a nonzero count gives 0 and touches nothing, and a
// count that the function cannot handle gives 0 and leaves the buffer unchanged.
#include <stdint.h>

#if defined(__GNUC__)
#define VX_PROTOCOLS_EXPORT __attribute__((visibility("default")))
#else
#define VX_PROTOCOLS_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

// 7-bit header CRC; count must be 8.
VX_PROTOCOLS_EXPORT int32_t AdvancedSwitchingHeaderCRC(uint8_t* bytes, uint32_t count);
// 15-bit CRC over a stream whose last byte is only partly used; count at most 65535.
VX_PROTOCOLS_EXPORT int32_t CANCRC15(uint8_t* bytes, uint32_t count);
// 16-bit vertical parity; count even and at least 2.
VX_PROTOCOLS_EXPORT int32_t CSIXVerticalParity(uint8_t* bytes, uint32_t count);
// 11-bit header CRC; count at most 65535.
VX_PROTOCOLS_EXPORT int32_t FlexRayCRC11(uint8_t* bytes, uint32_t count);
// 24-bit frame CRCs of channels A and B; count at most 65535.
VX_PROTOCOLS_EXPORT int32_t FlexRayCRC24_A(uint8_t* bytes, uint32_t count);
VX_PROTOCOLS_EXPORT int32_t FlexRayCRC24_B(uint8_t* bytes, uint32_t count);
// 16-bit link CRC; one function under two names.
VX_PROTOCOLS_EXPORT int32_t Infiniband16bCRC(uint8_t* bytes, uint32_t count);
VX_PROTOCOLS_EXPORT int32_t PCIExpressLCRC16(uint8_t* bytes, uint32_t count);
// 32-bit ICRCs over all but the last four bytes; change the buffer; count at least 16 / 13.
VX_PROTOCOLS_EXPORT int32_t InfinibandGlobalICRC32(uint8_t* bytes, uint32_t count);
VX_PROTOCOLS_EXPORT int32_t InfinibandLocalICRC32(uint8_t* bytes, uint32_t count);
// Swaps the nibbles of every byte in place; always 0.
VX_PROTOCOLS_EXPORT int32_t LPCSwapNibbles(uint8_t* bytes, uint32_t count);
// 32-bit ECRC over all but the last four bytes; changes the buffer; count at least 4.
VX_PROTOCOLS_EXPORT int32_t PCIExpressECRC32(uint8_t* bytes, uint32_t count);
// 32-bit LCRC: CRC-32 of all bytes with its four bytes reversed.
VX_PROTOCOLS_EXPORT int32_t PCIExpressLCRC32(uint8_t* bytes, uint32_t count);
// 16-bit CRC with the first byte counted as 0; changes the buffer.
VX_PROTOCOLS_EXPORT int32_t RapidIOCCITT(uint8_t* bytes, uint32_t count);
// Dword-ordered 32-bit CRCs; SAS needs a positive multiple of 4, Serial ATA at least 1.
VX_PROTOCOLS_EXPORT int32_t SASCRC32(uint8_t* bytes, uint32_t count);
VX_PROTOCOLS_EXPORT int32_t SerialATACRC32(uint8_t* bytes, uint32_t count);
// 4-bit DIP-4 with the field taken as all ones; changes the buffer; count at least 1.
VX_PROTOCOLS_EXPORT int32_t SPI42DIP4(uint8_t* bytes, uint32_t count);
// 32-bit CRC, input most significant bit first, output reflected.
VX_PROTOCOLS_EXPORT int32_t WiMediaCRC(uint8_t* bytes, uint32_t count);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // VX_PROTOCOLS_H
