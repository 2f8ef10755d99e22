#!/usr/bin/env bash
# screenshots.sh [FOLDER] : builds the normal configuration and renders every page of the
# settings window, both link test dialogs and the host window of vxhost gui (offscreen, on the simulated probe) to PNG
# files in FOLDER (default docs/screenshots).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/screenshots}
"$root/scripts/build.sh" normal
QT_QPA_PLATFORM=offscreen "$root/build/tests/ui/vx_render_pages" "$out"
QT_QPA_PLATFORM=offscreen "$root/build/tests/linktest/vx_render_link_tests" "$out"
QT_QPA_PLATFORM=offscreen "$root/build/tests/vxhost/vxhost_render_window" "$out"
