"""Shared pieces of the vxprotocols suite: the module under test, the C library through
ctypes, and the documented facts of every export."""
import ctypes
import os
import random

import pytest

import vxprotocols

# Every export with the width of its result as the C header documents it, and whether it
# writes into its frame.
EXPORTS = {
    "AdvancedSwitchingHeaderCRC": (7, False),
    "CANCRC15": (15, False),
    "CSIXVerticalParity": (16, False),
    "FlexRayCRC11": (11, False),
    "FlexRayCRC24_A": (24, False),
    "FlexRayCRC24_B": (24, False),
    "Infiniband16bCRC": (16, False),
    "InfinibandGlobalICRC32": (32, True),
    "InfinibandLocalICRC32": (32, True),
    "LPCSwapNibbles": (0, True),
    "PCIExpressECRC32": (32, True),
    "PCIExpressLCRC16": (16, False),
    "PCIExpressLCRC32": (32, False),
    "RapidIOCCITT": (16, True),
    "SASCRC32": (32, False),
    "SerialATACRC32": (32, False),
    "SPI42DIP4": (4, True),
    "WiMediaCRC": (32, False),
}
WRITING = [name for name, (_, writes) in EXPORTS.items() if writes]
READING = [name for name, (_, writes) in EXPORTS.items() if not writes]


def width(name):
    return EXPORTS[name][0]


def module_function(name):
    return getattr(vxprotocols, name)


class Library:
    """The C library itself, each export called with a pointer and a count."""

    def __init__(self, path):
        self._library = ctypes.CDLL(path)
        for name in EXPORTS:
            function = getattr(self._library, name)
            function.argtypes = [ctypes.c_void_p, ctypes.c_uint32]
            function.restype = ctypes.c_int32

    def call(self, name, frame):
        """Calls `name` on the bytearray `frame` in place; the result as the C code returns it."""
        buffer = (ctypes.c_uint8 * len(frame)).from_buffer(frame)
        result = getattr(self._library, name)(ctypes.addressof(buffer), len(frame))
        del buffer  # lets the bytearray be resized again
        return result & 0xFFFFFFFF


@pytest.fixture(scope="session")
def library():
    return Library(os.environ["VX_PROTOCOLS_LIBRARY"])


@pytest.fixture
def rng(request):
    # One fixed seed per test, so that a failure reproduces.
    return random.Random(request.node.nodeid)
