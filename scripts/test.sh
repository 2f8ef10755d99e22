#!/usr/bin/env bash
# The whole test suite: set-up, the format check, the normal and the sanitized configuration,
# the fuzz run, CTest of both; then a clang Release build outside the tree with its tests, and,
# where dpkg-deb exists, the Debian package set built as a packager builds it (without the
# tests), checked, and as root installed, used and purged again; last the Windows binaries of
# both bitnesses, cross-built with MinGW-w64 and tested under Wine; between them the build
# with Qt hidden from CMake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${VX_JOBS:-$(nproc)}
"$root/scripts/setup.sh"
"$root/scripts/setup.sh" packages-windows.txt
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
ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" || status=1
echo "== tests"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs" || status=1
echo "== clang, Release, outside the tree"
if clang_dir=$("$root/scripts/build.sh" clang | tee >(cat >&2) | tail -n 1); then
  ctest --test-dir "$clang_dir" --output-on-failure -j "$jobs" || status=1
else
  status=1
fi
if command -v dpkg-deb >/dev/null; then
  echo "== Debian packages"
  if debs=$("$root/scripts/package.sh"); then
    mapfile -t debs <<<"$debs"
    "$root/scripts/check-package.sh" "${debs[@]}" || status=1
    if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
      "$root/scripts/check-install.sh" "${debs[@]}" || status=1
    else
      echo "test.sh: not root: the packages were not installed and purged (scripts/check-install.sh)"
    fi
  else
    status=1
  fi
fi
echo "== without Qt"
if noqt_dir=$("$root/scripts/build.sh" noqt | tee >(cat >&2) | tail -n 1); then
  ctest --test-dir "$noqt_dir" --output-on-failure -j "$jobs" || status=1
else
  status=1
fi
# The Windows binaries of both bitnesses, their suites under Wine.
for arch in i686 x86_64; do
  echo "== Windows $arch under Wine"
  "$root/scripts/test-windows.sh" "$arch" || status=1
done
exit $status
