#!/usr/bin/env bash
# package.sh : builds the package configuration (scripts/build.sh package: as a Debian packager
# builds, without the tests) and makes the Debian package set of its install rules with CPack,
# one package per install component; prints the path of each package, one a line
# (build-package/package/NAME_VERSION_ARCH.deb).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
dir=$("$root/scripts/build.sh" package | tee >(cat >&2) | tail -n 1)
rm -f "$dir"/package/*.deb
if ! log=$(cpack --config "$dir/CPackConfig.cmake" -B "$dir/package" 2>&1); then
  echo "$log" >&2
  exit 1
fi
ls "$dir"/package/*.deb
