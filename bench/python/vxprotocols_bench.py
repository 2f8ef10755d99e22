#!/usr/bin/env python3
"""Speed of the vxprotocols module against the checksum functions Python decoders use today:
zlib.crc32 (32-bit), binascii.crc_hqx (16-bit, poly 0x1021) and crcmod's C extension set up
for each export's CRC. One process, best of 7 runs per function and frame size; the ratio is
the peer's time over ours (above 1: ours is faster).

    PYTHONPATH=build/python python3 bench/python/vxprotocols_bench.py [--markdown]
"""
import argparse
import binascii
import os
import random
import sys
import timeit
import zlib

import vxprotocols

# The same crcmod functions as the oracle tests.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "python", "tests"))
import published_crcs as crcs  # noqa: E402

SIZES = [64, 1500, 64 * 1024, 1024 * 1024]
REPEATS = 7
SECONDS_PER_RUN = 0.05
# The FlexRay CRCs count bytes in 16 bits; a longer frame gives 0 at once, which says nothing.
FLEXRAY_LIMIT = 65535


# Each export with a counterpart: the crcmod function of its CRC and, for the widths Python
# has one for, the standard library's function of that width.
EXPORTS = [
    ("PCIExpressLCRC32", crcs.CRC32, zlib.crc32),
    ("PCIExpressECRC32", crcs.CRC32, zlib.crc32),
    ("InfinibandLocalICRC32", crcs.CRC32, zlib.crc32),
    ("InfinibandGlobalICRC32", crcs.CRC32, zlib.crc32),
    ("SASCRC32", crcs.CRC32, zlib.crc32),
    ("SerialATACRC32", crcs.CRC32_SATA, zlib.crc32),
    ("WiMediaCRC", crcs.CRC32_MSB_FIRST, zlib.crc32),
    ("Infiniband16bCRC", crcs.CRC16_VCRC, lambda data: binascii.crc_hqx(data, 0xFFFF)),
    ("RapidIOCCITT", crcs.CRC16_CCITT, lambda data: binascii.crc_hqx(data, 0xFFFF)),
    # No peer of width 24 in the standard library.
    ("FlexRayCRC24_A", crcs.CRC24_FLEXRAY_A, None),
    ("FlexRayCRC24_B", crcs.CRC24_FLEXRAY_B, None),
]
PEERS = ["zlib.crc32", "binascii.crc_hqx", "crcmod"]


def best_time(function, frame):
    """The fastest of REPEATS runs, in seconds per call."""
    timer = timeit.Timer("function(frame)", globals={"function": function, "frame": frame})
    calls = max(1, int(SECONDS_PER_RUN / max(timer.timeit(1), 1e-9)))
    return min(timer.repeat(REPEATS, calls)) / calls


def library_peer_name(name):
    return "zlib.crc32" if name.endswith("32") or name == "WiMediaCRC" else "binascii.crc_hqx"


def measure():
    rows = []
    generator = random.Random(0)
    for size in SIZES:
        frame = generator.randbytes(size)
        for name, crcmod_peer, library_peer in EXPORTS:
            if name.startswith("FlexRay") and size > FLEXRAY_LIMIT:
                continue
            ours = best_time(getattr(vxprotocols, name), bytearray(frame))
            ratios = dict.fromkeys(PEERS)
            if library_peer is not None:
                ratios[library_peer_name(name)] = best_time(library_peer, frame) / ours
            ratios["crcmod"] = best_time(crcmod_peer, frame) / ours
            rows.append((name, size, ours, ratios))
    return rows


def size_text(size):
    for unit, name in ((1024 * 1024, "MiB"), (1024, "KiB")):
        if size % unit == 0:
            return f"{size // unit} {name}"
    return f"{size:,} B"


def print_table(rows):
    header = ["export", "frame", "ours (µs)", "GB/s"] + [f"vs {peer}" for peer in PEERS]
    lines = [header]
    for name, size, ours, ratios in rows:
        cells = [name, size_text(size), f"{ours * 1e6:,.3f}", f"{size / ours / 1e9:.2f}"]
        cells += ["" if ratios[peer] is None else f"{ratios[peer]:.1f}" for peer in PEERS]
        lines.append(cells)
    widths = [max(len(cells[i]) for cells in lines) for i in range(len(header))]
    for cells in lines:
        print("  ".join(cell.ljust(width) if i < 2 else cell.rjust(width) for i, (cell, width) in enumerate(zip(cells, widths))))


def ratio_text(ratio):
    return f"{ratio:.1f}" if ratio < 10 else f"{ratio:.0f}"


def print_markdown(rows):
    """One row per export; each cell: the standard library's ratio / crcmod's."""
    print("| export | peer | " + " | ".join(size_text(size) for size in SIZES) + " |")
    print("|---|---|" + "---|" * len(SIZES))
    for name, _, _ in EXPORTS:
        by_size = {size: ratios for row_name, size, _, ratios in rows if row_name == name}
        peer = next((peer for peer in PEERS[:2] if any(r[peer] is not None for r in by_size.values())), None)
        cells = []
        for size in SIZES:
            ratios = by_size.get(size)
            if ratios is None:
                cells.append("(over its limit)")
            else:
                cells.append((f"{ratio_text(ratios[peer])} / " if peer else "") + ratio_text(ratios["crcmod"]))
        print(f"| `{name}` | {peer + ' / crcmod' if peer else 'crcmod'} | " + " | ".join(cells) + " |")
    first = EXPORTS[0][0]
    times = {size: ours for name, size, ours, _ in rows if name == first}
    print(f"| one `{first}` call (µs) | | " + " | ".join(f"{times[size] * 1e6:,.3f}" for size in SIZES) + " |")


def print_goals(rows):
    """At 1,500 B and up at least zlib's speed, and many (here: ten) times crcmod's."""
    large = [row for row in rows if row[1] >= 1500]
    vs_zlib = min(row[3]["zlib.crc32"] for row in large if row[3]["zlib.crc32"] is not None)
    vs_crcmod = min(row[3]["crcmod"] for row in large)
    print(f"\nfrom 1,500 B on: at least {vs_zlib:.1f} x zlib.crc32 (goal 1.0): {'met' if vs_zlib >= 1 else 'NOT met'}")
    print(f"from 1,500 B on: at least {vs_crcmod:.1f} x crcmod (goal 10): {'met' if vs_crcmod >= 10 else 'NOT met'}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--markdown", action="store_true", help="print one row per export, as Markdown")
    arguments = parser.parse_args()
    if not sys.modules["crcmod.crcmod"]._usingExtension:
        sys.exit("crcmod runs without its C extension here; its figures would mean nothing")
    rows = measure()
    (print_markdown if arguments.markdown else print_table)(rows)
    print_goals(rows)


if __name__ == "__main__":
    main()
