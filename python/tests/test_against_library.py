"""Every export of the module against the C library called through ctypes: the same result
and the same buffer afterwards."""
import pytest

from conftest import EXPORTS, module_function, width

LARGE_LENGTHS = [65535, 65536, 65537, (1 << 20) + 3, 5 * (1 << 20) + 1]


def check_against_library(library, name, frame):
    ours, theirs = bytearray(frame), bytearray(frame)
    result = module_function(name)(ours)
    expected = library.call(name, theirs)
    assert type(result) is int
    assert expected < (1 << width(name))
    assert result == expected, f"{name} of {len(frame)} bytes"
    assert ours == theirs, f"{name} of {len(frame)} bytes left another buffer"


@pytest.mark.parametrize("name", EXPORTS)
def test_every_length_up_to_4096_matches_the_library(library, rng, name):
    for length in range(4097):
        check_against_library(library, name, rng.randbytes(length))


@pytest.mark.parametrize("length", LARGE_LENGTHS)
@pytest.mark.parametrize("name", EXPORTS)
def test_large_frames_match_the_library(library, rng, name, length):
    check_against_library(library, name, rng.randbytes(length))

