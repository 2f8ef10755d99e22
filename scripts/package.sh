#!/usr/bin/env bash
# package.sh : builds the normal configuration and makes the Debian package of its install
# rules with CPack; the last line it prints is the package's path
# (build/package/vxprobe_VERSION_ARCH.deb).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" normal >/dev/null
rm -f "$root"/build/package/*.deb
cpack --config "$root/build/CPackConfig.cmake" -B "$root/build/package" >/dev/null
ls "$root"/build/package/*.deb
