#ifndef VX_PROTOCOLS_H
#define VX_PROTOCOLS_H
/* The exports of vxProtocols.so, for C (C89 and later) and C++; vxProtocols.hpp offers them
 * on spans for C++20, and man 3 vxProtocols describes each one.
 *
 * Every function takes the frame bytes and their count and returns the checksum in the low
 * bits of an int32_t. Read the result as unsigned, (uint32_t)result: a 32-bit checksum whose
 * top bit is set is a negative int32_t. The ones marked "writes" overwrite fields of the
 * caller's frame before computing.
 *
 * For every export: a null pointer with a nonzero count gives 0 and touches nothing, and a
 * count outside the limits given below gives 0 and leaves the frame unchanged.
 *
 * Byte order: "swapped" results are the catalogue CRC with its bytes in the other order, which
 * is the checksum field's bytes read most significant first as a frame carries it (write the
 * result back as r >> 24, r >> 16, r >> 8, r). */
#include <stdint.h>

#if defined(__GNUC__)
#define VX_PROTOCOLS_EXPORT __attribute__((visibility("default")))
#else
#define VX_PROTOCOLS_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* 7-bit header CRC (poly 0x6D, init 0x7F) over 51 reordered header bits; count exactly 8. */
VX_PROTOCOLS_EXPORT int32_t AdvancedSwitchingHeaderCRC(uint8_t* bytes, uint32_t count);
/* CRC-15/CAN over a bit stream whose last byte is only partly used; count 1 to 65535. */
VX_PROTOCOLS_EXPORT int32_t CANCRC15(uint8_t* bytes, uint32_t count);
/* 16-bit vertical parity of the big-endian words, inverted; count even and at least 2. */
VX_PROTOCOLS_EXPORT int32_t CSIXVerticalParity(uint8_t* bytes, uint32_t count);
/* CRC-11/FLEXRAY over bytes 0 and 1 and the high nibbles of the rest; count at most 65535. */
VX_PROTOCOLS_EXPORT int32_t FlexRayCRC11(uint8_t* bytes, uint32_t count);
/* CRC-24/FLEXRAY-A and -B, as is; count at most 65535. */
VX_PROTOCOLS_EXPORT int32_t FlexRayCRC24_A(uint8_t* bytes, uint32_t count);
VX_PROTOCOLS_EXPORT int32_t FlexRayCRC24_B(uint8_t* bytes, uint32_t count);
/* 16-bit link CRC (InfiniBand VCRC: poly 0x100B reflected, init and xorout 0xFFFF),
 * swapped; any count; one function under two names. */
VX_PROTOCOLS_EXPORT int32_t Infiniband16bCRC(uint8_t* bytes, uint32_t count);
VX_PROTOCOLS_EXPORT int32_t PCIExpressLCRC16(uint8_t* bytes, uint32_t count);
/* 32-bit ICRCs: CRC-32/ISO-HDLC of all but the last four bytes, swapped. Writes: global sets
 * bytes 0-3, 5-7, 9-11 and 15 to 0xFF and ORs byte 8 with 0xF0, count at least 16; local
 * sets byte 12 to 0xFF and ORs byte 0 with 0xF0, count at least 13. */
VX_PROTOCOLS_EXPORT int32_t InfinibandGlobalICRC32(uint8_t* bytes, uint32_t count);
VX_PROTOCOLS_EXPORT int32_t InfinibandLocalICRC32(uint8_t* bytes, uint32_t count);
/* Writes: swaps the nibbles of every byte in place; always 0; any count. */
VX_PROTOCOLS_EXPORT int32_t LPCSwapNibbles(uint8_t* bytes, uint32_t count);
/* 32-bit ECRC: CRC-32/ISO-HDLC of all but the last four bytes, swapped. Writes: ORs byte 0
 * with 0x01 and byte 2 with 0x40; count at least 4. */
VX_PROTOCOLS_EXPORT int32_t PCIExpressECRC32(uint8_t* bytes, uint32_t count);
/* 32-bit LCRC: CRC-32/ISO-HDLC of all bytes, swapped; any count. */
VX_PROTOCOLS_EXPORT int32_t PCIExpressLCRC32(uint8_t* bytes, uint32_t count);
/* CRC-16/IBM-3740 with byte 0 counted as 0, as is. Writes: sets byte 0 to 0; any count. */
VX_PROTOCOLS_EXPORT int32_t RapidIOCCITT(uint8_t* bytes, uint32_t count);
/* Dword-ordered 32-bit CRCs, swapped. SAS: CRC-32/ISO-HDLC, count a positive multiple of 4.
 * Serial ATA: poly 0x04C11DB7, init 0x52325032, no reflection, no xorout, over little-endian
 * dwords (the last padded with zeros); count at least 1. */
VX_PROTOCOLS_EXPORT int32_t SASCRC32(uint8_t* bytes, uint32_t count);
VX_PROTOCOLS_EXPORT int32_t SerialATACRC32(uint8_t* bytes, uint32_t count);
/* 4-bit DIP-4 of the little-endian words. Writes: ORs the last byte with 0x0F (the DIP-4
 * field taken as ones); count at least 1. */
VX_PROTOCOLS_EXPORT int32_t SPI42DIP4(uint8_t* bytes, uint32_t count);
/* 32-bit CRC: CRC-32/BZIP2 with its 32 bits reflected; any count. */
VX_PROTOCOLS_EXPORT int32_t WiMediaCRC(uint8_t* bytes, uint32_t count);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* VX_PROTOCOLS_H */
