#!/usr/bin/env bash
# wine-run.sh PROGRAM [ARGS...] : runs a Windows program of the cross build under Wine, as
# CTest's emulator (cmake/toolchains). scripts/test-windows.sh exports the prefix and boots
# it first. With WINEDEBUG=warn+heap (test-windows.sh sets it) any heap warning Wine prints
# fails the run, even when the program itself passed: a block freed by the wrong allocator
# shows only there.
set -uo pipefail
if [ -z "${WINEPREFIX:-}" ]; then
  echo "wine-run.sh: WINEPREFIX is not set (scripts/test-windows.sh sets up the prefix)" >&2
  exit 2
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Standard error goes to a file and is shown after the program ended: a process Wine starts
# on the way (a service of the prefix) inherits it and may outlive the program, so a pipe
# would not end with it. Wine's own lines carry their "err:" / "warn:" / "fixme:" prefixes.
wine "$@" 2>"$log"
status=$?
cat "$log" >&2
if grep -qE '(^|:)warn:heap:' "$log"; then
  echo "wine-run.sh: Wine reported heap warnings for $1" >&2
  exit 1
fi
exit $status
