#!/usr/bin/env bash
# The main job: set-up, build, then the checksum tool's self test and one frame check.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" normal >/dev/null
"$root/build/tools/vxcrc/vxcrc" --self-test
"$root/build/tools/vxcrc/vxcrc" PCIExpressLCRC32 --hex "00 01 02 03 04 05 06 07"
