#!/usr/bin/env bash
# test-windows.sh i686|x86_64 : builds the Windows binaries of one bitness
# (scripts/build-windows.sh) and runs their test suites under Wine through CTest, in a Wine
# prefix of the lane's own (the i686 lane a 32-bit one, WINEARCH=win32, so that no registry
# key is read through the 32-bit view of a 64-bit prefix). Wine runs with WINEDEBUG=warn+heap
# and any heap warning fails the test that caused it. A missing tool fails the lane in one
# line; the lane never skips.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
arch=${1:-}
jobs=${VX_JOBS:-$(nproc)}
case "$arch" in
  i686)   bits=32; export WINEARCH=win32 ;;
  x86_64) bits=64; export WINEARCH=win64 ;;
  *) echo "test-windows.sh: unknown target '$arch' (i686 or x86_64)" >&2; exit 2 ;;
esac
for tool in "$arch-w64-mingw32-g++-posix" wine wineboot wineserver; do
  if ! command -v "$tool" >/dev/null; then
    echo "test-windows.sh: the $arch lane cannot run: $tool not found (scripts/setup.sh packages-windows.txt)" >&2
    exit 1
  fi
done
# The prefix first: the build runs one program of its own under Wine (vxbits, which makes the
# add-ins tree's bits files).
export WINEPREFIX=${VX_WINEPREFIX_BASE:-$root/build-wine}/prefix$bits
export WINEDEBUG=warn+heap
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
trap 'wineserver -k 2>/dev/null || true' EXIT
echo "== Windows $arch: Wine prefix $WINEPREFIX"
# One server for the whole lane (it stays until wineserver -k; one left by an earlier run of
# the lane is ended first), then the prefix booted: the build runs programs of its own too.
wineserver -k 2>/dev/null || true
wineserver -p || { echo "test-windows.sh: wineserver did not start for $WINEPREFIX" >&2; exit 1; }
wineboot --init >/dev/null 2>&1 || { echo "test-windows.sh: wineboot failed for $WINEPREFIX" >&2; exit 1; }
dir=$("$root/scripts/build-windows.sh" "$arch" | tee >(cat >&2) | tail -n 1)
ctest --test-dir "$dir" --output-on-failure -j "$jobs"
# The zip as a user meets it, in a fresh prefix of its own.
wineserver -k 2>/dev/null || true
"$root/scripts/check-windows-zip.sh" "$arch"
