#!/usr/bin/env bash
# build-windows.sh i686|x86_64 : configures and builds the Windows binaries with MinGW-w64
# (cmake/toolchains) in build-win32/ or build-win64/, tests included (they run under Wine:
# scripts/test-windows.sh). Warnings are errors. VX_JOBS sets the number of parallel jobs.
# Debian has no Qt for Windows, so the add-in is built without its windows. The last line
# printed is the build folder. VX_ONLY limits the build to some folders, as in build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
arch=${1:-}
jobs=${VX_JOBS:-$(nproc)}
case "$arch" in
  i686)   dir="$root/build-win32" ;;
  x86_64) dir="$root/build-win64" ;;
  *) echo "build-windows.sh: unknown target '$arch' (i686 or x86_64)" >&2; exit 2 ;;
esac
compiler=$arch-w64-mingw32-g++-posix
if ! command -v "$compiler" >/dev/null; then
  echo "build-windows.sh: $compiler not found (scripts/setup.sh packages-windows.txt installs it)" >&2
  exit 1
fi
# pkg-config of the build machine would hand the cross compiler Linux libraries: only the
# target's own .pc files count.
export PKG_CONFIG_LIBDIR=/usr/$arch-w64-mingw32/lib/pkgconfig
unset PKG_CONFIG_PATH
cmake -S "$root" -B "$dir" -G Ninja --no-warn-unused-cli \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-$arch.cmake" \
  -DVX_WERROR=ON -DVX_BENCH=OFF "-DVX_ONLY=${VX_ONLY:-}" >/dev/null
cmake --build "$dir" -j "$jobs"
echo "$dir"
