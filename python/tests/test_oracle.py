"""The standard CRCs among the exports against crcmod, set up from each protocol's published
parameters (generator, initial value, reflection, final XOR) and its bit and word order.

CANCRC15 and FlexRayCRC11 are CRCs over bit streams that end inside a byte, which crcmod
cannot feed; they are checked against a bit-serial register with the published generator
instead. AdvancedSwitchingHeaderCRC (51 reordered header bits), CSIXVerticalParity and
SPI42DIP4 (parities of 16-bit words) and LPCSwapNibbles (no checksum) have no form of a
CRC over their bytes; the comparison with the C library covers them."""
import pytest

from conftest import module_function
import published_crcs as crcs


def bit_serial(width, poly, init, bits):
    """A CRC register fed most significant bit first, one bit at a time."""
    register, top = init, 1 << (width - 1)
    for bit in bits:
        feedback = bool(register & top) != bool(bit)
        register = (register << 1) & ((1 << width) - 1)
        if feedback:
            register ^= poly
    return register


def msb_first_bits(data):
    return [(byte >> shift) & 1 for byte in data for shift in range(7, -1, -1)]


def swap_bytes(value, count):
    return int.from_bytes(value.to_bytes(count, "little"), "big")


def reflect(value, width):
    return int(f"{value:0{width}b}"[::-1], 2)


def dwords_reversed(data):
    return b"".join(data[i : i + 4][::-1] for i in range(0, len(data), 4))


# Each oracle takes the frame as bytes and gives (result, frame afterwards), or None for a
# length outside the export's limits, where the result is 0 and the frame stays as it was.


def lcrc32(frame):
    # The LCRC field holds the CRC-32 of the TLP with its four bytes in the other order.
    return swap_bytes(crcs.CRC32(frame), 4), frame


def crc32_with_variant_fields(ones, set_bytes=(), minimum=0):
    def oracle(frame):
        if len(frame) < minimum:
            return None
        masked = bytearray(frame)
        for index, bits in ones:
            masked[index] |= bits
        for index in set_bytes:
            masked[index] = 0xFF
        return swap_bytes(crcs.CRC32(bytes(masked[:-4])), 4), bytes(masked)

    return oracle


def vcrc16(frame):
    return swap_bytes(crcs.CRC16_VCRC(frame), 2), frame


def rapidio(frame):
    # The ackID bits at the start of the packet are not covered: they count as zeros.
    masked = bytes(1) + frame[1:] if frame else frame
    return crcs.CRC16_CCITT(masked), masked


def sas(frame):
    if len(frame) == 0 or len(frame) % 4:
        return None
    return swap_bytes(crcs.CRC32(frame), 4), frame


def serial_ata(frame):
    # Little-endian dwords, the last one padded with zeros, each fed bit 31 first.
    if len(frame) == 0:
        return None
    padded = frame + bytes(-len(frame) % 4)
    return swap_bytes(crcs.CRC32_SATA(dwords_reversed(padded)), 4), frame


def wimedia(frame):
    # Input most significant bit first, the register read out reflected.
    return reflect(crcs.CRC32_MSB_FIRST(frame), 32), frame


def flexray24(crc):
    def oracle(frame):
        if len(frame) > 65535:
            return None
        return crc(frame), frame

    return oracle


def can15(frame):
    # CRC-15/CAN over the frame's bits; the last byte holds 3 of them, or 7 when bit 14 is set.
    if len(frame) > 65535:
        return None
    bits = msb_first_bits(frame)
    if frame:
        last_used = 7 if len(bits) > 14 and bits[14] else 3
        bits = bits[: len(bits) - 8 + last_used]
    return bit_serial(15, 0x4599, 0, bits), frame


def flexray11(frame):
    # CRC-11/FLEXRAY over the header bits: two whole bytes, then the high nibble of each byte.
    if len(frame) > 65535:
        return None
    bits = msb_first_bits(frame[:2])
    for byte in frame[2:]:
        bits += msb_first_bits([byte])[:4]
    return bit_serial(11, 0x385, 0x1A, bits), frame


ORACLES = {
    "PCIExpressLCRC32": lcrc32,
    "PCIExpressECRC32": crc32_with_variant_fields([(0, 0x01), (2, 0x40)], minimum=4),
    "InfinibandLocalICRC32": crc32_with_variant_fields([(0, 0xF0)], [12], minimum=13),
    "InfinibandGlobalICRC32": crc32_with_variant_fields([(8, 0xF0)], [0, 1, 2, 3, 5, 6, 7, 9, 10, 11, 15], minimum=16),
    "Infiniband16bCRC": vcrc16,
    "PCIExpressLCRC16": vcrc16,
    "RapidIOCCITT": rapidio,
    "SASCRC32": sas,
    "SerialATACRC32": serial_ata,
    "WiMediaCRC": wimedia,
    "FlexRayCRC24_A": flexray24(crcs.CRC24_FLEXRAY_A),
    "FlexRayCRC24_B": flexray24(crcs.CRC24_FLEXRAY_B),
    "CANCRC15": can15,
    "FlexRayCRC11": flexray11,
}
BIT_SERIAL = {"CANCRC15", "FlexRayCRC11"}


@pytest.mark.parametrize(
    "crc, check",
    [
        (crcs.CRC32, 0xCBF43926),
        (crcs.CRC32_MSB_FIRST, 0xFC891918),
        (crcs.CRC16_CCITT, 0x29B1),
        (crcs.CRC24_FLEXRAY_A, 0x7979BD),
        (crcs.CRC24_FLEXRAY_B, 0x1F23B8),
        (lambda data: bit_serial(15, 0x4599, 0, msb_first_bits(data)), 0x059E),  # CRC-15/CAN
        (lambda data: bit_serial(11, 0x385, 0x1A, msb_first_bits(data)), 0x5A3),  # CRC-11/FLEXRAY
    ],
    ids=["crc32", "crc32-bzip2", "crc16-ibm-3740", "crc24-flexray-a", "crc24-flexray-b", "crc15-can", "crc11-flexray"],
)
def test_oracles_give_the_published_check_values(crc, check):
    assert crc(b"123456789") == check


def check_against_oracle(name, frame):
    expected = ORACLES[name](frame)
    buffer = bytearray(frame)
    result = module_function(name)(buffer)
    if expected is None:
        assert (result, bytes(buffer)) == (0, frame), f"{name} of {len(frame)} bytes, outside its limits"
    else:
        assert result == expected[0], f"{name} of {len(frame)} bytes"
        assert bytes(buffer) == expected[1], f"{name} of {len(frame)} bytes left another buffer"


@pytest.mark.parametrize("name", ORACLES)
def test_every_length_up_to_4096_matches_the_published_crc(rng, name):
    # The bit-serial references are slow: every length to 1,024, then every 61st.
    lengths = range(4097) if name not in BIT_SERIAL else list(range(1025)) + list(range(1025, 4097, 61))
    for length in lengths:
        check_against_oracle(name, rng.randbytes(length))


@pytest.mark.parametrize("length", [65535, 65536, (1 << 20) + 3])
@pytest.mark.parametrize("name", sorted(set(ORACLES) - BIT_SERIAL))
def test_large_frames_match_the_published_crc(rng, name, length):
    check_against_oracle(name, rng.randbytes(length))


@pytest.mark.parametrize("name", sorted(BIT_SERIAL))
def test_bit_streams_at_the_length_limit(rng, name):
    for length in (65535, 65536):
        check_against_oracle(name, rng.randbytes(length))
