#!/usr/bin/env bash
# The whole test suite: set-up, both configurations, the fuzz run, then CTest of each, and
# the Debian package built and inspected where dpkg-deb exists.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/format-check.sh"
"$root/scripts/build.sh" normal
"$root/scripts/build.sh" asan
if [ -x "$root/scripts/fuzz.sh" ]; then
  "$root/scripts/fuzz.sh"
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
echo "== tests with AddressSanitizer and UBSan"
ctest --test-dir "$root/build-asan" --output-on-failure -j "${VX_JOBS:-$(nproc)}" || status=1
echo "== tests"
ctest --test-dir "$root/build" --output-on-failure -j "${VX_JOBS:-$(nproc)}" || status=1
if command -v dpkg-deb >/dev/null; then
  echo "== Debian package"
  if deb=$("$root/scripts/package.sh" | tail -n 1); then
    "$root/scripts/check-package.sh" "$deb" || status=1
  else
    status=1
  fi
fi
exit $status
