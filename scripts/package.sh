#!/usr/bin/env bash
# package.sh : builds the package configuration (scripts/build.sh package: as a Debian packager
# builds, without the tests) and makes the Debian package set of its install rules with CPack,
# one package per install component; prints the path of each package, one a line
# (build-package/package/NAME_VERSION_ARCH.deb).
#
# CPack writes no Multi-Arch field: the packages that the build lists in debian/multi-arch
# ("PACKAGE VALUE" lines, cmake/VxPackaging.cmake) are unpacked, get the field in their control
# file after Architecture, and are packed again (their files and md5sums stay as they were).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
dir=$("$root/scripts/build.sh" package | tee >(cat >&2) | tail -n 1)
rm -f "$dir"/package/*.deb
if ! log=$(cpack --config "$dir/CPackConfig.cmake" -B "$dir/package" 2>&1); then
  echo "$log" >&2
  exit 1
fi

add_multi_arch() {
  local deb=$1 value=$2 work
  work=$(mktemp -d)
  dpkg-deb -R "$deb" "$work/tree"
  awk -v field="Multi-Arch: $value" '{ print } /^Architecture:/ { print field }' "$work/tree/DEBIAN/control" \
    >"$work/control"
  cat "$work/control" >"$work/tree/DEBIAN/control"
  (cd "$work/tree" && md5sum --quiet -c DEBIAN/md5sums) || {
    echo "package.sh: $deb: its md5sums do not match its files" >&2
    rm -rf "$work"
    return 1
  }
  dpkg-deb --root-owner-group -b "$work/tree" "$deb" >/dev/null
  rm -rf "$work"
}

while read -r package value; do
  [ -n "$package" ] || continue
  found=
  for deb in "$dir"/package/*.deb; do
    if [ "$(dpkg-deb -f "$deb" Package)" = "$package" ]; then
      add_multi_arch "$deb" "$value"
      found=1
    fi
  done
  [ -n "$found" ] || { echo "package.sh: no package $package for its Multi-Arch field" >&2; exit 1; }
done <"$dir/debian/multi-arch"
ls "$dir"/package/*.deb
