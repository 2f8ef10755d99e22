#!/usr/bin/env bash
# build.sh [normal|asan] : configures and builds one configuration into build/ or build-asan/.
# VX_JOBS sets the number of parallel jobs (default: every core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
config=${1:-normal}
jobs=${VX_JOBS:-$(nproc)}
case "$config" in
  normal) dir="$root/build"; flags=() ;;
  asan)   dir="$root/build-asan"; flags=(-DVX_SANITIZE=ON -DVX_BENCH=OFF) ;;
  *) echo "build.sh: unknown configuration '$config' (normal or asan)" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
