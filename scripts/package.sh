#!/usr/bin/env bash
# package.sh : builds the normal configuration and makes the Debian package of its install
# rules with CPack; the last line it prints is the package's path
# (build/package/vxprobe_VERSION_ARCH.deb).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" normal >/dev/null
rm -f "$root"/build/package/*.deb
if ! log=$(cpack --config "$root/build/CPackConfig.cmake" -B "$root/build/package" 2>&1); then
  echo "$log" >&2
  exit 1
fi
ls "$root"/build/package/*.deb
