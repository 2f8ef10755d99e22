#!/usr/bin/env python3
"""The checksum benchmark's throughput as a picture: bytes per second against frame size, one
panel per result width, every export beside the peers of its width, and the carry-less-multiply
limit of the code path that ran drawn across each panel.

    bench/crc/plot_throughput.py BENCH.json WIDTHS.txt PICTURE.png

BENCH.json is vx_crc_bench's --benchmark_out (JSON); WIDTHS.txt is `vxcrc --list`, whose
second column gives each export's width. Runs of one name are reduced to their best (the run a
busy machine disturbed least).
"""
import argparse
import json
import re
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

LIMIT = "CarrylessMultiplyLimit"
# The peers and their widths, as the benchmark names them.
PEERS = {
    "zlib_crc32": 32,
    "libdeflate_crc32": 32,
    "isal_crc32_gzip_refl": 32,
    "isal_crc32_ieee": 32,
    "isal_crc16_t10dif": 16,
}
PANELS = [
    ("32-bit CRCs", lambda width: width == 32),
    ("16-bit CRCs and parities", lambda width: width == 16),
    ("the other widths", lambda width: width not in (16, 32)),
]


def best_rates(benchmarks):
    """{name: {frame size: bytes per second}} and the limit, best of the runs."""
    rates, limit = {}, None
    for run in benchmarks:
        if run.get("run_type", "iteration") != "iteration" or "bytes_per_second" not in run:
            continue
        name, _, size = run["name"].partition("/")
        if name == LIMIT:
            limit = max(limit or 0, run["bytes_per_second"])
            continue
        if not size.isdigit():
            continue
        series = rates.setdefault(name, {})
        series[int(size)] = max(series.get(int(size), 0), run["bytes_per_second"])
    return rates, limit


def export_widths(listing):
    widths = {}
    for line in listing.splitlines():
        match = re.match(r"(\S+)\s+(\d+)-bit", line)
        if match:
            widths[match.group(1)] = int(match.group(2))
    return widths


def draw(rates, limit, widths, path, title):
    figure, axes = plt.subplots(1, len(PANELS), figsize=(16, 5.5), sharey=True)
    for axis, (panel, fits) in zip(axes, PANELS):
        for name in sorted(name for name in rates if name in widths and fits(widths[name])):
            sizes = sorted(rates[name])
            axis.plot(sizes, [rates[name][s] / 1e9 for s in sizes], marker="o", linewidth=1.4, label=name)
        for name, width in PEERS.items():
            if name in rates and fits(width):
                sizes = sorted(rates[name])
                axis.plot(sizes, [rates[name][s] / 1e9 for s in sizes], marker="s", linestyle="--",
                          color="black", alpha=0.55, linewidth=1.2, label=name + " (peer)")
        if limit:
            axis.axhline(limit / 1e9, color="red", linestyle=":", linewidth=1.6,
                         label="carry-less-multiply limit")
        axis.set_xscale("log", base=2)
        axis.set_yscale("log")
        axis.set_xlabel("frame size (bytes)")
        axis.set_title(panel)
        axis.grid(True, which="both", alpha=0.3)
        axis.legend(fontsize=7, loc="lower right")
    axes[0].set_ylabel("throughput (GB/s)")
    figure.suptitle(title)
    figure.tight_layout()
    figure.savefig(path, dpi=110)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("bench_json")
    parser.add_argument("widths")
    parser.add_argument("picture")
    args = parser.parse_args()
    with open(args.bench_json, encoding="utf-8") as file:
        report = json.load(file)
    with open(args.widths, encoding="utf-8") as file:
        widths = export_widths(file.read())
    rates, limit = best_rates(report.get("benchmarks", []))
    if not rates or not widths:
        sys.exit("plot_throughput: no throughput runs in %s or no export widths in %s" % (args.bench_json, args.widths))
    context = report.get("context", {})
    title = "vxProtocols throughput, code path %s, %s CPUs at %s MHz" % (
        context.get("crc_path", "?"), context.get("num_cpus", "?"), context.get("mhz_per_cpu", "?"))
    draw(rates, limit, widths, args.picture, title)


if __name__ == "__main__":
    main()
