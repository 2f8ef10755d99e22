#!/usr/bin/env bash
# check-install.sh DEB... : installs the Debian package set as a user does (apt-get install
# ./NAME.deb ...), uses it (vxhost --version, vxcrc --self-test, the shipped session script, a
# C program built with pkg-config against libvxprotocols-dev, and `import vxprotocols` when
# python3-vxprotocols is in the set), purges it again and fails unless nothing of it is left.
# Needs root. It never leaves the packages installed: whatever happens, the packages and what
# apt-get pulled in for them are purged on the way out. It refuses to run when one of the
# packages is installed already.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -eq 0 ]; then
  echo "usage: check-install.sh DEB..." >&2
  exit 2
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "check-install: needs root (it installs and purges the packages)" >&2
  exit 2
fi
debs=()
packages=()
for deb in "$@"; do
  debs+=("$(realpath "$deb")")
  packages+=("$(dpkg-deb -f "$deb" Package)")
done
installed() {
  local state
  state=$(dpkg-query -W -f='${db:Status-Status}\n' "$1" 2>/dev/null) || return 1
  grep -qvx 'not-installed' <<<"$state"
}
for package in "${packages[@]}"; do
  if installed "$package"; then
    echo "check-install: $package is installed already; not touching this machine's install" >&2
    exit 2
  fi
done

# On the way out, whatever happened: purge what this check installed, its packages and what
# apt-get installed for them; nothing else, even when something else installs meanwhile.
# ours: the packages apt-get said it would install (its simulation, before the install); of
# the packages dpkg knows now and did not know before, only those are purged.
purge() {
  local status=$?
  set +e
  if [ -s "$work/ours" ]; then
    dpkg-query -W -f='${binary:Package}\n' | sort >"$work/after"
    mapfile -t added < <(comm -13 "$work/before" "$work/after" |
      awk -v ours="$work/ours" 'BEGIN { while ((getline name <ours) > 0) mine[name] = 1 }
        { name = $0; sub(/:.*/, "", name) } name in mine')
    if [ ${#added[@]} -gt 0 ]; then
      apt-get purge -y -qq "${added[@]}" >"$work/purge.log" 2>&1 || { cat "$work/purge.log" >&2; status=1; }
    fi
  fi
  rm -rf "$work"
  exit $status
}

work=$(mktemp -d)
: >"$work/ours"
dpkg-query -W -f='${binary:Package}\n' | sort >"$work/before"
trap purge EXIT
trap 'exit 1' INT TERM HUP
# What the packages hold; of their folders, those that do not exist yet are theirs alone.
for deb in "${debs[@]}"; do
  dpkg-deb -c "$deb" | awk '{ print ($(NF-1) == "->") ? $(NF-2) : $NF }' | sed 's|^\.||'
done | sort -u >"$work/paths"
while read -r path; do
  if [[ $path == */ ]] && [ ! -e "$path" ]; then echo "$path"; fi
done <"$work/paths" >"$work/new-folders"
export DEBIAN_FRONTEND=noninteractive

echo "check-install: apt-get install ${packages[*]}"
# What the install will add ("Inst NAME [OLD] (VERSION ...)" in apt-get's simulation), by
# name without the architecture, as the purge compares them.
apt-get install -s -y -qq --no-install-recommends "${debs[@]}" >"$work/simulation" 2>&1 || {
  cat "$work/simulation" >&2
  exit 1
}
awk '$1 == "Inst" { sub(/:.*/, "", $2); print $2 }' "$work/simulation" | sort -u >"$work/ours"
apt-get install -y -qq --no-install-recommends "${debs[@]}" >"$work/install.log" 2>&1 || {
  cat "$work/install.log" >&2
  exit 1
}
status=0
check() {
  local what=$1
  shift
  if output=$("$@" 2>&1); then
    echo "check-install: $what: $(tail -n 1 <<<"$output")"
  else
    echo "check-install: $what failed:"$'\n'"$output" >&2
    status=1
  fi
}
check "vxhost --version" vxhost --version
check "vxcrc --self-test" vxcrc --self-test
check "the shipped session script, started elsewhere" sh -c \
  "cd / && vxhost --quiet run /usr/share/doc/vxprobe/examples/session.vx >/dev/null && echo ran"
check "a C program on pkg-config's vxprotocols" sh -c \
  "cc -std=c99 -Wall -Werror '$root/tests/install/consumer/consumer.c' -o '$work/consumer' \$(pkg-config --cflags --libs vxprotocols) && '$work/consumer'"
# dpkg-shlibdeps reads the library's symbols file: a package of that program would depend on it.
check "dpkg-shlibdeps on that program" sh -c \
  "cd '$work' && mkdir -p debian && : >debian/control && dpkg-shlibdeps -O consumer | grep -o 'libvxprotocols1 ([^)]*)'"
# sigrok-cli finds the installed protocol decoder with no setting: the demo's bring-up
# decoded as the probe's operations.
check "sigrok-cli -P i2c,v7108 on a capture of the installed vxhost" sh -c \
  "cd '$work' && env -u SIGROKDECODE_DIR vxhost --quiet --capture bring-up.sr --modules 1 demo >/dev/null &&
   env -u SIGROKDECODE_DIR sigrok-cli -i bring-up.sr -P i2c:scl=SCL:sda=SDA,v7108 -A v7108=operation | grep -m 1 'Identify: '"
if grep -qx python3-vxprotocols <<<"$(printf '%s\n' "${packages[@]}")"; then
  # Debian's own interpreter, the one the package is for (not another python3 on the PATH).
  # With an empty environment, as a fresh login has it; the link CRC of "123456789" is zlib's
  # CRC-32 of it byte-swapped.
  check "python3 -c 'import vxprotocols' (empty environment)" env -i /usr/bin/python3 -c \
    'import vxprotocols; v = vxprotocols.PCIExpressLCRC32(bytearray(b"123456789")); assert v == 0x2639F4CB, hex(v); print(hex(v))'
fi

apt-get purge -y -qq "${packages[@]}" >"$work/purge.log" 2>&1 || { cat "$work/purge.log" >&2; status=1; }
for package in "${packages[@]}"; do
  if installed "$package"; then
    echo "check-install: $package is still known to dpkg after the purge" >&2
    status=1
  fi
done
# After the purge nothing of theirs is left: no file, no link, no folder they made.
while read -r path; do
  if [[ $path != */ ]] && { [ -e "$path" ] || [ -L "$path" ]; }; then
    echo "check-install: $path is left" >&2
    status=1
  fi
done <"$work/paths"
while read -r path; do
  if [ -e "$path" ]; then
    echo "check-install: the folder $path is left" >&2
    status=1
  fi
done <"$work/new-folders"
if [ $status -eq 0 ]; then
  echo "check-install: ${packages[*]} installed, used and purged; nothing of them is left"
fi
exit $status
