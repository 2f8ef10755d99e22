#!/usr/bin/env bash
# check-install-test.sh ROOT : runs scripts/check-install.sh against stand-ins of dpkg-deb,
# dpkg-query, apt-get and id that keep their "installed" packages in a folder of the test's
# own, so that nothing of this machine is touched. While the stand-in apt-get installs, a
# package that the check did not ask for appears too (something else installing meanwhile):
# the check's exit must purge the packages and what apt-get pulled in for them, and never that
# one nor one that was there before.
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin=$work/bin
mkdir -p "$bin"
export VX_STUB_STATE=$work/state

cat >"$bin/id" <<'STUB'
#!/bin/sh
[ "$1" = -u ] && { echo 0; exit 0; }
exec /usr/bin/id "$@"
STUB
# A package file holds its package name; its contents are one folder of its own.
cat >"$bin/dpkg-deb" <<'STUB'
#!/bin/sh
case "$1" in
  -f) cat "$2" ;;
  -c) echo "drwxr-xr-x root/root 0 2027-01-01 00:00 ./usr/share/vx-check-install-test-$(cat "$2")/" ;;
  *) exit 2 ;;
esac
STUB
cat >"$bin/dpkg-query" <<'STUB'
#!/bin/sh
# -W -f=FORMAT [PACKAGE]
if [ $# -ge 3 ]; then
  grep -qx "$3" "$VX_STUB_STATE/installed" && { echo installed; exit 0; }
  echo "dpkg-query: no packages found matching $3" >&2
  exit 1
fi
sort "$VX_STUB_STATE/installed"
STUB
# install -s: what it would install (the packages and a library they pull in); install: that,
# and meanwhile someone else's package; with VX_STUB_FAIL_INSTALL the install stops after the
# library. purge: records what it was asked to remove.
cat >"$bin/apt-get" <<'STUB'
#!/bin/bash
state=$VX_STUB_STATE
mode=$1
shift
debs=()
simulate=0
for arg in "$@"; do
  case "$arg" in
    -s) simulate=1 ;;
    -*) ;;
    *) debs+=("$arg") ;;
  esac
done
case "$mode" in
  install)
    if [ $simulate -eq 1 ]; then
      echo "Inst libpulled-in (2.0 Debian:12/stable [amd64])"
      for deb in "${debs[@]}"; do echo "Inst $(cat "$deb") (1.0 local [amd64])"; done
      exit 0
    fi
    echo "libpulled-in:amd64" >>"$state/installed"
    echo "someone-elses-package" >>"$state/installed"
    [ -z "${VX_STUB_FAIL_INSTALL:-}" ] || exit 100
    for deb in "${debs[@]}"; do cat "$deb" >>"$state/installed"; done ;;
  purge)
    for package in "${debs[@]}"; do
      echo "$package" >>"$state/purged"
      grep -vx "$package" "$state/installed" >"$state/left" || true
      mv "$state/left" "$state/installed"
    done ;;
  *) exit 2 ;;
esac
STUB
chmod +x "$bin"/*

status=0
fail() {
  echo "check-install-test: $*" >&2
  status=1
}

run_case() {
  local name=$1
  rm -rf "$VX_STUB_STATE"
  mkdir -p "$VX_STUB_STATE"
  printf '%s\n' there-before libthere-before:amd64 >"$VX_STUB_STATE/installed"
  : >"$VX_STUB_STATE/purged"
  echo vxprobe >"$work/vxprobe.deb"
  echo libvxprotocols1 >"$work/libvxprotocols1.deb"
  # The checks of the installed programs fail here (the stand-ins install nothing); the exit
  # purges all the same.
  PATH="$bin:$PATH" bash "$root/scripts/check-install.sh" "$work/vxprobe.deb" "$work/libvxprotocols1.deb" \
    >"$work/$name.out" 2>&1 || true
  sort "$VX_STUB_STATE/purged" >"$work/$name.purged"
  sort "$VX_STUB_STATE/installed" >"$work/$name.left"
}

expect_lines() {
  local file=$1 what=$2
  shift 2
  if [ "$(cat "$file")" != "$(printf '%s\n' "$@" | sort)" ]; then
    fail "$what: expected '$*', got '$(tr '\n' ' ' <"$file")'"
    sed 's/^/  | /' "$work/$what.out" >&2 || true
  fi
}

run_case installed
expect_lines "$work/installed.purged" installed libpulled-in:amd64 libvxprotocols1 vxprobe
expect_lines "$work/installed.left" installed libthere-before:amd64 someone-elses-package there-before

# An install that stops half way: what it put in is purged on the way out.
VX_STUB_FAIL_INSTALL=1 run_case stopped
expect_lines "$work/stopped.purged" stopped libpulled-in:amd64
expect_lines "$work/stopped.left" stopped libthere-before:amd64 someone-elses-package there-before

[ $status -ne 0 ] || echo "check-install-test: the exit purges exactly what the check installed"
exit $status
