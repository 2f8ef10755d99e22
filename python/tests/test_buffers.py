"""What the functions accept as a frame: any contiguous buffer, read in place; a writable one
for the exports that write into it; nothing else."""
import array
import mmap
import threading
import zlib

import numpy
import pytest

from conftest import EXPORTS, READING, WRITING, module_function

FRAME = bytes(range(7, 7 + 96))


def result_and_frame_after(name, frame):
    buffer = bytearray(frame)
    return module_function(name)(buffer), bytes(buffer)


@pytest.mark.parametrize(
    "make",
    [
        bytearray,
        lambda data: memoryview(bytearray(data)),
        lambda data: array.array("B", data),
        lambda data: array.array("H", data),  # the array's memory is the frame
        lambda data: numpy.frombuffer(bytearray(data), dtype=numpy.uint8),
        lambda data: numpy.frombuffer(bytearray(data), dtype=numpy.uint32).reshape(4, -1),
    ],
    ids=["bytearray", "memoryview", "array-B", "array-H", "numpy-uint8", "numpy-uint32-2d"],
)
@pytest.mark.parametrize("name", EXPORTS)
def test_any_writable_buffer_is_read_and_written_in_place(name, make):
    frame = make(FRAME)
    result = module_function(name)(frame)
    assert (result, memoryview(frame).tobytes()) == result_and_frame_after(name, FRAME)


@pytest.mark.parametrize("name", READING)
def test_read_only_buffers_are_read_in_place(name):
    expected, _ = result_and_frame_after(name, FRAME)
    with mmap.mmap(-1, len(FRAME)) as mapped:
        mapped.write(FRAME)
        view = memoryview(mapped).toreadonly()
        assert module_function(name)(view) == expected
        view.release()
    assert module_function(name)(FRAME) == expected
    assert module_function(name)(memoryview(FRAME)) == expected


@pytest.mark.parametrize("name", WRITING)
@pytest.mark.parametrize(
    "make",
    [bytes, lambda data: memoryview(bytearray(data)).toreadonly()],
    ids=["bytes", "read-only-memoryview"],
)
def test_writing_exports_refuse_read_only_buffers_and_leave_them_alone(name, make):
    frame = make(FRAME)
    with pytest.raises(TypeError, match=rf"^{name}\(\) writes into its frame .* needs a writable buffer"):
        module_function(name)(frame)
    assert memoryview(frame).tobytes() == FRAME


@pytest.mark.parametrize("name", EXPORTS)
def test_a_memoryview_slice_is_read_and_written_over_the_slice_only(name):
    whole = bytearray(FRAME)
    start, stop = 5, 5 + 48
    result = module_function(name)(memoryview(whole)[start:stop])
    expected, slice_after = result_and_frame_after(name, FRAME[start:stop])
    assert result == expected
    assert bytes(whole) == FRAME[:start] + slice_after + FRAME[stop:]


@pytest.mark.parametrize("name", EXPORTS)
@pytest.mark.parametrize(
    "make",
    [
        lambda: memoryview(bytearray(FRAME))[::2],
        lambda: numpy.frombuffer(bytearray(FRAME), dtype=numpy.uint8)[::3],
        lambda: numpy.asfortranarray(numpy.frombuffer(bytearray(FRAME), dtype=numpy.uint8).reshape(8, 12)),
    ],
    ids=["memoryview-step", "numpy-step", "numpy-fortran-order"],
)
def test_a_non_contiguous_view_is_refused_and_left_alone(name, make):
    view = make()
    before = memoryview(view).tobytes()
    with pytest.raises(BufferError, match=rf"^{name}\(\) needs its frame as one contiguous block of memory"):
        module_function(name)(view)
    assert memoryview(view).tobytes() == before


@pytest.mark.parametrize("value", [None, 1500, "123456789", [1, 2, 3]], ids=["None", "int", "str", "list"])
@pytest.mark.parametrize("name", EXPORTS)
def test_other_objects_are_refused_naming_the_accepted_types(name, value):
    accepted = "bytearray, memoryview" if name in WRITING else "bytes, bytearray, memoryview"
    with pytest.raises(TypeError, match=rf"^{name}\(\) takes a .*bytes-like object \({accepted}.*not '{type(value).__name__}'"):
        module_function(name)(value)


def mapped_frame(length):
    """`length` bytes of never-touched anonymous memory (so it costs no memory), but its last
    byte, which is set so that a count cut short changes the result; None where the machine
    cannot map it."""
    try:
        mapped = mmap.mmap(-1, length)
    except (OSError, OverflowError):
        return None
    mapped[length - 1] = 0x5A
    return mapped


def byte_swapped(value):
    return int.from_bytes(value.to_bytes(4, "little"), "big")


# The largest counts on both sides of the 31-bit line: the count reaches the library whole.
# The link CRC is zlib's CRC-32 byte-swapped, which zlib computes here on the same memory.
@pytest.mark.parametrize("length", [(1 << 31) + 1, (1 << 32) - 1], ids=["2^31+1", "2^32-1"])
def test_frames_up_to_4_gib_minus_1_compute_over_every_byte(length):
    mapped = mapped_frame(length)
    if mapped is None:
        pytest.skip(f"this machine cannot map {length} bytes of address space")
    with mapped:
        view = memoryview(mapped)
        assert module_function("PCIExpressLCRC32")(view) == byte_swapped(zlib.crc32(view))
        view.release()


@pytest.mark.parametrize("name", EXPORTS)
def test_frames_of_4_gib_raise_overflow_error_before_reading(name):
    try:
        mapped = mmap.mmap(-1, 1 << 32)  # pages are never touched, so this costs no memory
    except (OSError, OverflowError) as error:
        pytest.skip(f"no 4 GiB mapping here: {error}")
    with mapped:
        view = memoryview(mapped)
        with pytest.raises(OverflowError, match=rf"^{name}\(\) takes at most 4 GiB - 1 bytes"):
            module_function(name)(view)
        view.release()


# Counts each export cannot handle: 0 and the frame unchanged, as the library has it.
LIMITS = [
    ("AdvancedSwitchingHeaderCRC", 7),
    ("AdvancedSwitchingHeaderCRC", 9),
    ("CSIXVerticalParity", 0),
    ("CSIXVerticalParity", 33),
    ("PCIExpressECRC32", 3),
    ("InfinibandLocalICRC32", 12),
    ("InfinibandGlobalICRC32", 15),
    ("SerialATACRC32", 0),
    ("SASCRC32", 0),
    ("SASCRC32", 30),
    ("SPI42DIP4", 0),
    ("CANCRC15", 65536),
    ("FlexRayCRC11", 65536),
    ("FlexRayCRC24_A", 65536),
    ("FlexRayCRC24_B", 65536),
]


@pytest.mark.parametrize("name, length", LIMITS)
def test_counts_outside_the_limits_give_0_and_leave_the_frame(rng, name, length):
    frame = rng.randbytes(length)
    assert result_and_frame_after(name, frame) == (0, frame)


def test_large_frames_from_several_threads_at_once(rng):
    # Large frames run without the interpreter lock; the results must not mix.
    frames = [rng.randbytes((1 << 20) + i) for i in range(4)]
    expected = [[module_function(name)(bytearray(frame)) for name in EXPORTS] for frame in frames]
    results = [None] * len(frames)

    def run(index):
        results[index] = [module_function(name)(bytearray(frames[index])) for name in EXPORTS]

    threads = [threading.Thread(target=run, args=(i,)) for i in range(len(frames))]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert results == expected
