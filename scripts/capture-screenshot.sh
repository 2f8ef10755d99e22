#!/usr/bin/env bash
# capture-screenshot.sh [FILE] : the demo's bring-up (Initialize on W, AddConnection of X, Y
# and Z) saved by vxhost as a sigrok session, opened in PulseView (pulseview -i FILE) on a
# virtual X display with the I2C decoder added, and the top of its window saved as FILE
# (default docs/screenshots/9-capture-pulseview.png). PulseView is driven with xdotool at
# fixed places of a 1600x900 screen: its toolbar's decoder button, the decoder list's search
# box and first entry, then the wheel zooms in on the capture's first transfers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/screenshots/9-capture-pulseview.png}
vxhost=$root/build/tools/vxhost/vxhost
[ -x "$vxhost" ] || VX_JOBS=${VX_JOBS:-3} "$root/scripts/build.sh" normal
"$root/scripts/setup.sh" packages-screenshots.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'init W\nadd X\nadd Y\nadd Z\nprobe capture save %s\n' "$work/bring-up.sr" | "$vxhost" --quiet run -

# Runs on the virtual display; PulseView keeps its settings in the work folder.
cat >"$work/drive.sh" <<'DRIVE'
set -euo pipefail
HOME=$1 pulseview -c -i "$1/bring-up.sr" >"$1/pulseview.log" 2>&1 &
viewer=$!
trap 'kill $viewer 2>/dev/null || true' EXIT
window=$(xdotool search --sync --name 'bring-up.sr - PulseView' | head -1)
xdotool windowmove "$window" 0 0 windowsize "$window" 1600 900
sleep 2
xdotool mousemove 545 70 click 1 && sleep 1                 # the decoder button
xdotool mousemove 1418 85 click 1 && xdotool type I2C && sleep 1
xdotool mousemove 1300 151 click --repeat 2 --delay 100 1   # I2C: Inter-Integrated Circuit
sleep 2
xdotool mousemove 1591 41 click 1 && sleep 1                # close the decoder list
xdotool mousemove 84 400
for step in $(seq 22); do xdotool click 4; sleep 0.15; done # zoom in at the capture's start
sleep 1
xdotool mousemove 115 893 mousedown 1 mousemove 100 893 mousemove 60 893 mouseup 1
sleep 3
import -window root -crop 1600x290+0+0 "$2"
DRIVE
mkdir -p "$(dirname "$out")"
xvfb-run -a -s "-screen 0 1600x900x24" bash "$work/drive.sh" "$work" "$out"
echo "capture-screenshot.sh: $out"
