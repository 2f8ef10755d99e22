#!/usr/bin/env bash
# bench-pictures.sh [PICTURE [BENCH.json]] : the checksum benchmark's throughput as a picture
# (default docs/figures/crc-throughput.png): every export against frame size beside the peers
# of its width, with the processor's carry-less-multiply limit drawn across. Runs
# build/bench/crc/vx_crc_bench with JSON output (best of 3 repetitions) unless BENCH.json is
# given, then bench/crc/plot_throughput.py with Debian's python3 and its matplotlib, which the
# script installs (scripts/packages-pictures.txt); test.sh does not need them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
picture=${1:-$root/docs/figures/crc-throughput.png}
json=${2:-}
bench=$root/build/bench/crc/vx_crc_bench
vxcrc=$root/build/tools/vxcrc/vxcrc
[ -x "$bench" ] && [ -x "$vxcrc" ] || VX_JOBS=${VX_JOBS:-3} "$root/scripts/build.sh" normal >&2
"$root/scripts/setup.sh" packages-pictures.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -z "$json" ]; then
  json=$work/crc.json
  "$bench" --benchmark_repetitions=3 --benchmark_out="$json" --benchmark_out_format=json >/dev/null
fi
"$vxcrc" --list >"$work/widths.txt"
mkdir -p "$(dirname "$picture")"
/usr/bin/python3 "$root/bench/crc/plot_throughput.py" "$json" "$work/widths.txt" "$picture"
echo "bench-pictures.sh: $picture"
