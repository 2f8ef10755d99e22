#!/usr/bin/env bash
# check-docs.sh [FILE...] : runs every block fenced as ```sh runnable in README.md and docs/*.md
# (or in the Markdown files named), as a reader runs it from the checkout root with the normal
# build in build/. Each block runs in a scratch folder of its own that stands for the checkout
# (a link to every top-level entry of it, build/ among them), so what a block writes lands in
# the scratch folder, with HOME and the XDG folders in it and no display. A block fails when
# any of its commands fails (bash -e) or when it runs longer than VX_DOCS_TIMEOUT seconds
# (default 300); the script then names the file and line of the block, shows its output and
# exits 1. Blocks fenced as plain ```sh are the ones that need root, a display, the network
# or a long run: the page says why next to each. VX_DOCS_BUILD names another folder to stand
# for build/ (the script's own test uses its build folder).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
limit=${VX_DOCS_TIMEOUT:-300}
build=${VX_DOCS_BUILD:-$root/build}
if [ $# -gt 0 ]; then
  files=("$@")
else
  files=("$root/README.md")
  for page in "$root"/docs/*.md; do
    [ -e "$page" ] && files+=("$page")
  done
fi
if [ ! -d "$build" ]; then
  echo "check-docs: no build folder $build (scripts/build.sh normal first)" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Cuts FILE's runnable blocks into work/blocks/N.sh, each with a line "FILE:LINE" in N.where
# (LINE is the line of the opening fence); a fence's indentation is taken off its lines.
extract() {
  local first
  first=$(find "$work/blocks" -name '*.where' | wc -l)
  awk -v out="$work/blocks" -v file="$1" -v name="$2" -v n="$first" '
    !inside && /^[ \t]*```sh runnable[ \t]*$/ {
      inside = 1; n++; indent = index($0, "`") - 1
      printf "%s:%d\n", name, NR > (out "/" n ".where"); close(out "/" n ".where")
      printf "" > (out "/" n ".sh")
      next
    }
    inside && /^[ \t]*```[ \t]*$/ { inside = 0; close(out "/" n ".sh"); next }
    inside { print substr($0, indent + 1) > (out "/" n ".sh") }
    END { if (inside) { printf "check-docs: %s: the block of line %s is never closed\n", file, NR > "/dev/stderr"; exit 1 } }
  ' "$1"
}

mkdir -p "$work/blocks"
for file in "${files[@]}"; do
  [ -f "$file" ] || { echo "check-docs: no file $file" >&2; exit 2; }
  name=${file#"$root"/}
  extract "$file" "$name" || exit 2
done

status=0
total=$(find "$work/blocks" -name '*.where' | wc -l)
for ((index = 1; index <= total; index++)); do
  block="$work/blocks/$index.sh"
  where=$(cat "$work/blocks/$index.where")
  scratch="$work/run$index"
  mkdir -p "$scratch/checkout" "$scratch/home"
  for entry in "$root"/* "$root"/.clang-format; do
    if [ -e "$entry" ] && [ "$entry" != "$root/build" ]; then ln -s "$entry" "$scratch/checkout/"; fi
  done
  ln -s "$build" "$scratch/checkout/build"
  if (cd "$scratch/checkout" &&
      env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u VX_REGISTRY -u VX_TIME_SCALE \
        -u VX_CRC_PATH -u VX_DEBUG_OUTPUT -u PYTHONPATH \
        HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" \
        XDG_STATE_HOME="$scratch/home/.local/state" TMPDIR="$scratch" \
        timeout "$limit" bash -e "$block") >"$scratch.log" 2>&1; then
    rm -rf "$scratch" "$scratch.log"
  else
    code=$?
    reason="exit $code"
    [ $code -eq 124 ] && reason="timed out after $limit s"
    echo "check-docs: $where: the block failed ($reason); its output:" >&2
    sed 's/^/  | /' "$scratch.log" >&2
    status=1
  fi
done
if [ $status -eq 0 ]; then
  echo "check-docs: the $total runnable blocks of ${#files[@]} files ran"
fi
exit $status
