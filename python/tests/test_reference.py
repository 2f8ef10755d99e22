"""The tables of docs/checksum-reference.md against crcmod and the library: for every export
the catalogue CRC it names (width, polynomial, init, reflection, final XOR, the bytes it is fed
and how the result relates to it), the bytes it overwrites and its limits."""
import pathlib
import re

import pytest

from conftest import EXPORTS, module_function
import published_crcs as crcs

PAGE = pathlib.Path(__file__).resolve().parents[2] / "docs" / "checksum-reference.md"


def table(heading):
    """The rows of the first table after `heading`, as dicts by column."""
    lines = PAGE.read_text(encoding="utf-8").split("\n")
    start = lines.index(heading)
    rows = []
    for line in lines[start + 1 :]:
        if line.startswith("|"):
            rows.append([cell.strip() for cell in line.strip("|").split("|")])
        elif rows or line.startswith("## "):
            break
    if not rows:
        return {}
    header, _, *body = rows
    return {row[0].strip("`"): dict(zip(header, row)) for row in body}


ALGORITHMS = table("## Algorithms and byte order")
LAYOUT = table("## Overwritten bytes and limits")


def test_every_export_has_its_rows():
    assert set(LAYOUT) == set(EXPORTS)
    lines = PAGE.read_text(encoding="utf-8")
    for name in set(EXPORTS) - set(ALGORITHMS):
        assert re.search(rf"^\| `{name}` \| [^|]+ \|$", lines, re.M), name


def fed(rule, frame_after):
    if rule.startswith("every byte"):
        return frame_after
    if rule.startswith("all but the last 4 bytes"):
        return frame_after[:-4]
    if rule == "little-endian dwords, the last padded with zeros":
        padded = frame_after + bytes(-len(frame_after) % 4)
        return b"".join(padded[i : i + 4][::-1] for i in range(0, len(padded), 4))
    raise AssertionError(f"unknown rule {rule!r}")


def result_of(rule, value, width):
    if rule == "as is":
        return value
    if rule == "byte-swapped":
        return int.from_bytes(value.to_bytes(width // 8, "little"), "big")
    if rule == "bits reflected":
        return int(f"{value:0{width}b}"[::-1], 2)
    raise AssertionError(f"unknown rule {rule!r}")


@pytest.mark.parametrize("name", sorted(ALGORITHMS))
def test_the_catalogue_crc_of_each_row_gives_the_result(rng, name):
    row = ALGORITHMS[name]
    width = int(row["width"])
    crc = crcs.rocksoft(width, int(row["poly"], 16), int(row["init"], 16), row["reflected"] == "yes",
                        int(row["xorout"], 16))
    limits = LAYOUT[name]["limits"]
    for length in [n for n in range(40) if accepts(limits, n)] + [256, 4096]:
        frame = bytearray(rng.randbytes(length))
        result = module_function(name)(frame)
        assert result == result_of(row["result"], crc(fed(row["fed"], bytes(frame))), width), (name, length)


def overwrites(rule, length):
    """The frame afterwards as a function of the frame, from the overwrites column."""
    if rule == "nothing":
        return lambda frame: frame
    if rule == "every byte, its nibbles swapped":
        return lambda frame: bytes(((b << 4) | (b >> 4)) & 0xFF for b in frame)
    changes = []
    for part in rule.split("; "):
        match = re.fullmatch(r"bytes? (.+) (set to|ORed with) 0x([0-9A-F]{2})( \(a frame of 0 bytes: nothing\))?", part)
        assert match, part
        indexes = []
        for item in re.split(r", | and ", match[1]):
            if item == "last":
                indexes.append(length - 1)
            elif "-" in item:
                low, high = map(int, item.split("-"))
                indexes += range(low, high + 1)
            else:
                indexes.append(int(item))
        if match[4] and length == 0:
            indexes = []
        changes.append((indexes, match[2], int(match[3], 16)))

    def apply(frame):
        after = bytearray(frame)
        for indexes, how, value in changes:
            for index in indexes:
                after[index] = value if how == "set to" else after[index] | value
        return bytes(after)

    return apply


def accepts(rule, length):
    numbers = [int(n) for n in re.findall(r"\d+", rule)]
    if rule == "any":
        return True
    if rule.startswith("exactly"):
        return length == numbers[0]
    if rule.startswith("at least"):
        return length >= numbers[0]
    if rule.startswith("multiples of"):
        return length >= numbers[1] and length % numbers[0] == 0
    if re.fullmatch(r"\d+ to \d+", rule):
        return numbers[0] <= length <= numbers[1]
    raise AssertionError(f"unknown limits {rule!r}")


LENGTHS = [0, 1, 2, 3, 4, 5, 7, 8, 9, 12, 13, 15, 16, 17, 64, 65535, 65536]


@pytest.mark.parametrize("name", sorted(EXPORTS))
def test_overwrites_and_limits_are_the_tables(rng, name):
    row = LAYOUT[name]
    for length in LENGTHS:
        frame = rng.randbytes(length)
        buffer = bytearray(frame)
        result = module_function(name)(buffer)
        if accepts(row["limits"], length):
            assert bytes(buffer) == overwrites(row["overwrites"], length)(frame), (name, length)
        else:
            assert (result, bytes(buffer)) == (0, frame), (name, length)
    # Inside the limits the result is a checksum, not 0, on most frames.
    inside = [n for n in LENGTHS if accepts(row["limits"], n)]
    if EXPORTS[name][0]:
        results = {module_function(name)(bytearray(rng.randbytes(n))) for n in inside for _ in range(8)}
        assert results != {0}, name


MAN_PAGE = PAGE.parents[1] / "crc" / "vxProtocols.3.in"


def man_sections():
    text = MAN_PAGE.read_text(encoding="utf-8")
    parts = re.split(r"^\.S[SH] (.+)$", text, flags=re.M)
    return dict(zip(parts[1::2], parts[2::2]))


@pytest.mark.parametrize("name", sorted(EXPORTS))
def test_the_man_page_gives_each_function_with_the_tables_limits(name):
    section = man_sections()[name]
    assert f"Limits: {LAYOUT[name]['limits']}." in " ".join(section.split()), section
    catalogue = ALGORITHMS.get(name, {}).get("catalogue CRC", "")
    if catalogue.startswith("CRC-") and name not in ("PCIExpressLCRC16",):
        assert catalogue.replace("-", "\\-") in section, section
    writes = LAYOUT[name]["overwrites"] != "nothing"
    assert ("Writes:" in section) == writes, section


def test_the_man_page_names_every_function_and_has_an_example():
    sections = man_sections()
    assert "@VX_MAN_NAMES@" in sections["NAME"]
    assert {"SYNOPSIS", "DESCRIPTION", "FUNCTIONS", "RETURN VALUE", "EXAMPLES", "SEE ALSO"} <= set(sections)
    assert "PCIExpressECRC32(copy, count)" in sections["EXAMPLES"]
