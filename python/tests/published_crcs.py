"""The standard CRCs of the protocols as crcmod functions, set up from their published
parameters: generator, initial value, reflection and final XOR. The oracle tests and the
speed script use them."""
import crcmod


def rocksoft(width, poly, init, reflected, xor_out):
    """A CRC function in the usual catalogue terms; crcmod starts from init ^ xor_out."""
    return crcmod.mkCrcFun((1 << width) | poly, initCrc=init ^ xor_out, rev=reflected, xorOut=xor_out)


CRC32 = rocksoft(32, 0x04C11DB7, 0xFFFFFFFF, True, 0xFFFFFFFF)  # CRC-32/ISO-HDLC (Ethernet, zlib)
CRC32_MSB_FIRST = rocksoft(32, 0x04C11DB7, 0xFFFFFFFF, False, 0xFFFFFFFF)  # CRC-32/BZIP2
CRC32_SATA = rocksoft(32, 0x04C11DB7, 0x52325032, False, 0)
CRC16_CCITT = rocksoft(16, 0x1021, 0xFFFF, False, 0)  # CRC-16/IBM-3740
CRC16_VCRC = rocksoft(16, 0x100B, 0xFFFF, True, 0xFFFF)  # InfiniBand VCRC, PCI Express LCRC16
CRC24_FLEXRAY_A = rocksoft(24, 0x5D6DCB, 0xFEDCBA, False, 0)
CRC24_FLEXRAY_B = rocksoft(24, 0x5D6DCB, 0xABCDEF, False, 0)
