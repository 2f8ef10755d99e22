#!/usr/bin/env bash
# fuzz.sh [seconds] : builds the XML fuzz target with clang, AddressSanitizer and UBSan
# into build-fuzz/ and runs it for about a minute on a fresh corpus (seeded from
# fuzz/seeds/xml). Exits non-zero when the fuzzer finds a crash, a leak or a hang.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
dir="$root/build-fuzz"
jobs=${VX_JOBS:-$(nproc)}
if [ "$jobs" -gt 8 ]; then jobs=8; fi
cmake -S "$root" -B "$dir" -G Ninja -DVX_FUZZ=ON -DVX_SANITIZE=ON -DVX_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$dir" --target xml_fuzz -j "$jobs"
corpus="$dir/xml-corpus"
rm -rf "$corpus"
mkdir -p "$corpus"
echo "== fuzzing the XML document for ${seconds} s"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$dir/fuzz/xml_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
  -dict="$root/fuzz/xml.dict" -print_final_stats=1 -artifact_prefix="$dir/" "$corpus" "$root/fuzz/seeds/xml"
