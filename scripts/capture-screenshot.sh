#!/usr/bin/env bash
# capture-screenshot.sh [FILE [DECODER-FILE]] : the demo's bring-up (Initialize on W,
# AddConnection of X, Y and Z) saved by vxhost as a sigrok session, opened in PulseView
# (pulseview -i FILE) on a virtual X display with the I2C decoder added, and the top of its
# window saved as FILE (default docs/screenshots/9-capture-pulseview.png). PulseView is driven
# with xdotool at fixed places of a 1600x900 screen: its toolbar's decoder button, the decoder
# list's search box and first entry, then the wheel zooms in on the capture's first transfers.
# Then the same capture with the probe's own decoder (build/decoders/v7108) stacked on the I2C
# decoder, from a PulseView session setup (pulseview -s), saved as DECODER-FILE (default
# docs/screenshots/10-capture-v7108-decoder.png).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/screenshots/9-capture-pulseview.png}
decoder_out=${2:-$root/docs/screenshots/10-capture-v7108-decoder.png}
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

# The I2C decoder on SCL and SDA with the V7108 decoder stacked on it, as PulseView's own
# session setup names them; the view's scale (seconds a pixel) shows the first operations.
cat >"$work/stacked.pvs" <<'SETUP'
[General]
decode_signals=1
views=1

[decode_signal0]
name=I2C
enabled=true
decoders=2
decoder0\id=i2c
decoder0\visible=true
decoder0\options=0
decoder1\id=v7108
decoder1\visible=true
decoder1\options=0
channels=2
channel0\name=SCL
channel0\initial_pin_state=2
channel0\assigned_signal_name=SCL
channel1\name=SDA
channel1\initial_pin_state=2
channel1\assigned_signal_name=SDA

[view0]
scale=0.0000012
SETUP
cat >"$work/stacked.sh" <<'DRIVE'
set -euo pipefail
HOME=$1 SIGROKDECODE_DIR=$3 pulseview -c -s "$1/stacked.pvs" -i "$1/bring-up.sr" >"$1/stacked.log" 2>&1 &
viewer=$!
trap 'kill $viewer 2>/dev/null || true' EXIT
window=$(xdotool search --sync --name 'bring-up.sr - PulseView' | head -1)
xdotool windowmove "$window" 0 0 windowsize "$window" 1600 900
sleep 6
import -window root -crop 1600x330+0+0 "$2"
DRIVE
mkdir -p "$(dirname "$decoder_out")"
xvfb-run -a -s "-screen 0 1600x900x24" bash "$work/stacked.sh" "$work" "$decoder_out" "$root/build/decoders"
echo "capture-screenshot.sh: $decoder_out"
