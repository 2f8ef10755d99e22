#!/usr/bin/env bash
# fuzz.sh [SECONDS [TARGET...]]   : builds every libFuzzer target with clang, AddressSanitizer
#                                   and UBSan into build-fuzz/ and runs each (or the ones named)
#                                   in turn for SECONDS (default 20) on a fresh corpus seeded
#                                   from fuzz/seeds/<target> (what CI runs).
# fuzz.sh --long HOURS [TARGET...] : runs them side by side for HOURS each (fractions allowed),
#                                   at most VX_FUZZ_PARALLEL (default 4) at once, on corpora
#                                   kept in fuzz-corpus/<target> from one run to the next.
# Exits non-zero when a target finds a crash, a leak, a hang or a broken oracle; the input
# stays in build-fuzz/crashes/<target>/. Ends with the number of inputs each target ran.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
targets=(xml setup registry hostconfig checksum setprops fpga stimulus debug)
long=0
if [ "${1:-}" = "--long" ]; then
  long=1
  hours=${2:?"fuzz.sh --long HOURS"}
  seconds=$(awk -v h="$hours" 'BEGIN { s = int(h * 3600); if (s < 1) s = 1; print s }')
else
  seconds=${1:-20}
fi
shift $((long + ($# > 0 ? 1 : 0)))
if [ $# -gt 0 ]; then
  for name in "$@"; do
    [[ " ${targets[*]} " == *" $name "* ]] || { echo "fuzz.sh: no target '$name' (${targets[*]})" >&2; exit 2; }
  done
  targets=("$@")
fi
dir="$root/build-fuzz"
jobs=${VX_JOBS:-$(nproc)}
if [ "$jobs" -gt 8 ]; then jobs=8; fi
parallel=${VX_FUZZ_PARALLEL:-4}
cmake -S "$root" -B "$dir" -G Ninja -DVX_FUZZ=ON -DVX_SANITIZE=ON -DVX_BENCH=OFF -DVX_WERROR=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$dir" --target fuzz_targets -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# run_target NAME CORPUS LOG
run_target() {
  local name=$1 corpus=$2 log=$3
  mkdir -p "$corpus" "$dir/crashes/$name"
  local result=0
  "$dir/fuzz/${name}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -dict="$root/fuzz/$name.dict" -print_final_stats=1 -artifact_prefix="$dir/crashes/$name/" \
    "$corpus" "$root/fuzz/seeds/$name" >"$log" 2>&1 || result=$?
  echo "$result" >"$log.status"
  return "$result"
}

runs_of() { grep -o 'stat::number_of_executed_units: *[0-9]*' "$1" | grep -o '[0-9]*$' || echo "?"; }

status=0
if [ "$long" = 1 ]; then
  echo "== fuzzing ${#targets[@]} targets for ${seconds} s each, ${parallel} at a time (corpora in fuzz-corpus/)"
  running=0
  for name in "${targets[@]}"; do
    if [ "$running" -ge "$parallel" ]; then
      wait -n || true
      running=$((running - 1))
    fi
    run_target "$name" "$root/fuzz-corpus/$name" "$dir/$name.log" &
    running=$((running + 1))
  done
  wait || true
else
  for name in "${targets[@]}"; do
    echo "== fuzzing ${name} for ${seconds} s"
    corpus="$dir/$name-corpus"
    rm -rf "$corpus"
    if ! run_target "$name" "$corpus" "$dir/$name.log"; then
      tail -n 40 "$dir/$name.log"
    fi
  done
fi
echo "== inputs run"
for name in "${targets[@]}"; do
  result=ok
  if [ "$(cat "$dir/$name.log.status" 2>/dev/null || echo 1)" != 0 ] ||
    grep -qE '^==[0-9]+==ERROR|fuzz oracle failed|^SUMMARY: |Test unit written' "$dir/$name.log"; then
    result="FAILED (see $dir/$name.log)"
    status=1
  fi
  printf '%-11s %12s  %s\n' "$name" "$(runs_of "$dir/$name.log")" "$result"
done
exit $status
