#!/usr/bin/env bash
# The main job: set-up, build, then vxhost's guided tour of the add-in against the simulated probe.
# Extra arguments go to vxhost (for example: ./scripts/run.sh --board-rev 0).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" normal >/dev/null
exec "$root/build/tools/vxhost/vxhost" "$@" demo
