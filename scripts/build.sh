#!/usr/bin/env bash
# build.sh [normal|asan|clang|package] : configures and builds one configuration.
#   normal   build/          g++, the default build type (RelWithDebInfo), tests and benchmarks
#   asan     build-asan/     AddressSanitizer and UBSan, for the tests
#   clang    out of the tree (VX_CLANG_DIR, default a folder of $TMPDIR): clang, Release, tests
#   noqt     build-noqt/     g++ with Qt hidden from CMake: everything but the windows, vxhost gui
#                            and the window tests (the add-in says it has no windows)
#   package  build-package/  as a Debian packager builds: g++ with dpkg-buildflags, prefix /usr,
#                            BUILD_TESTING=OFF with the test libraries hidden from CMake
# Warnings are errors in each (VX_WERROR). VX_JOBS sets the number of parallel jobs (default:
# every core). The last line printed is the build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
config=${1:-normal}
jobs=${VX_JOBS:-$(nproc)}
flags=(-DVX_WERROR=ON)
case "$config" in
  normal) dir="$root/build" ;;
  asan)   dir="$root/build-asan"; flags+=(-DVX_SANITIZE=ON -DVX_BENCH=OFF) ;;
  noqt)   dir="$root/build-noqt"; flags+=(-DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DVX_BENCH=OFF) ;;
  clang)
    # Outside the tree, so the Install test sees a build folder that is no part of the sources.
    dir=${VX_CLANG_DIR:-${TMPDIR:-/tmp}/vxprobe-clang-$(printf '%s' "$root" | cksum | cut -d ' ' -f 1)}
    export CC=clang CXX=clang++
    flags+=(-DCMAKE_BUILD_TYPE=Release -DVX_BENCH=OFF) ;;
  package)
    dir="$root/build-package"
    # What debhelper does: the distribution's build flags (with every hardening feature), the
    # preprocessor's in the compilers', given on every configure so that they stay current.
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    cppflags=$(dpkg-buildflags --get CPPFLAGS)
    ldflags=$(dpkg-buildflags --get LDFLAGS)
    flags+=("-DCMAKE_C_FLAGS=$(dpkg-buildflags --get CFLAGS) $cppflags"
            "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CXXFLAGS) $cppflags"
            "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" "-DCMAKE_SHARED_LINKER_FLAGS=$ldflags"
            "-DCMAKE_MODULE_LINKER_FLAGS=$ldflags")
    flags+=(-DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF -DVX_BENCH=OFF
            -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
            -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON) ;;
  *) echo "build.sh: unknown configuration '$config' (normal, asan, noqt, clang or package)" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$dir" -G Ninja --no-warn-unused-cli "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
echo "$dir"
