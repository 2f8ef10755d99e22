#!/usr/bin/env bash
# check-package-test.sh ROOT : builds a Debian package set that scripts/check-package.sh
# accepts (small stand-ins of the real files), then breaks it on purpose one way at a time
# (unpacked with dpkg-deb -R, edited, packed again with dpkg-deb -b) and shows that the check
# fails on each with the line that names the fault, once. lintian is a stand-in that reports
# the tags a case asks for, so the cases check what check-package makes of lintian's report.
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
version=1.0.0-1
arch=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
lib=usr/lib/$multiarch

# lintian's stand-in: prints the lines of $VX_STUB_LINTIAN_REPORT whose tag is not suppressed;
# exits 2 when one of them is an error or a warning (as --fail-on error,warning does).
mkdir -p "$work/bin"
cat >"$work/bin/lintian" <<'STUB'
#!/bin/bash
suppressed=
while [ $# -gt 0 ]; do
  case "$1" in
    --suppress-tags) suppressed=$2; shift ;;
  esac
  shift
done
code=0
[ -n "${VX_STUB_LINTIAN_REPORT:-}" ] || exit 0
while read -r line; do
  tag=$(awk '{ print $3 }' <<<"$line")
  [[ ",$suppressed," == *",$tag,"* ]] && continue
  echo "$line"
  [[ $line == [EW]:* ]] && code=2
done <<<"$VX_STUB_LINTIAN_REPORT"
exit $code
STUB
chmod +x "$work/bin/lintian"

# One package from a tree: NAME, its Depends, then the files it holds (folders end in '/').
make_package() {
  local name=$1 depends=$2
  shift 2
  local tree=$work/tree-$name
  mkdir -p "$tree/DEBIAN" "$tree/usr/share/doc/$name"
  printf 'Package: %s\nVersion: %s\nArchitecture: %s\nMaintainer: Test <test@example.org>\nDepends: %s\nDescription: test package\n stand-in\n' \
    "$name" "$version" "$arch" "$depends" >"$tree/DEBIAN/control"
  echo "copyright" >"$tree/usr/share/doc/$name/copyright"
  echo "changelog" | gzip -9n >"$tree/usr/share/doc/$name/changelog.Debian.gz"
  for path in "$@"; do
    if [[ $path == */ ]]; then
      mkdir -p "$tree/$path"
    elif [ ! -e "$tree/$path" ]; then
      mkdir -p "$(dirname "$tree/$path")"
      echo "$path" >"$tree/$path"
    fi
  done
  dpkg-deb -Zgzip -b "$tree" "$work/good/${name}_${version}_$arch.deb" >/dev/null
  rm -rf "$tree"
}

mkdir -p "$work/good"
shared="libc6 (>= 2.34), libstdc++6 (>= 11)"
make_package vxprobe "libvxprotocols1 (= $version), $shared, libreadline8 (>= 6.0), libqt6widgets6 (>= 6.3.0)" \
  usr/bin/vxhost usr/bin/vxcrc "$lib/vx/vxProbeAddInV7108.so" usr/share/doc/vxprobe/README.md \
  usr/share/doc/vxprobe/examples/session.vx usr/share/vx/addins/Corvane/V7108/FPGA/ \
  usr/share/vx/addins/Corvane/V7108/Stimulus/ usr/share/man/man1/vxhost.1.gz usr/share/man/man1/vxcrc.1.gz \
  usr/share/libsigrokdecode/decoders/v7108/__init__.py usr/share/libsigrokdecode/decoders/v7108/pd.py
# The run-time library: a real shared object with two exports and the symbols file naming them.
libtree=$work/tree-libvxprotocols1
mkdir -p "$libtree/$lib" "$libtree/DEBIAN"
printf 'int VxFirst(void) { return 1; }\nint VxSecond(void) { return 2; }\n' >"$work/lib.c"
printf '{ global: VxFirst; VxSecond; local: *; };\n' >"$work/lib.map"
cc -shared -fPIC -Wl,--version-script="$work/lib.map" -Wl,-soname,libvxProtocols.so.1 \
  -o "$libtree/$lib/libvxProtocols.so.1.0.0" "$work/lib.c"
ln -s libvxProtocols.so.1.0.0 "$libtree/$lib/libvxProtocols.so.1"
ln -s libvxProtocols.so.1 "$libtree/$lib/vxProtocols.so"
printf 'libvxProtocols.so.1 libvxprotocols1 #MINVER#\n VxFirst@Base 1.0.0\n VxSecond@Base 1.0.0\n' \
  >"$libtree/DEBIAN/symbols"
echo "libvxProtocols 1 libvxprotocols1 (>= 1.0.0)" >"$libtree/DEBIAN/shlibs"
echo "activate-noawait ldconfig" >"$libtree/DEBIAN/triggers"
make_package libvxprotocols1 "libc6 (>= 2.14)"
make_package libvxprotocols-dev "libvxprotocols1 (= $version)" usr/include/vxProtocols.h "$lib/libvxProtocols.so" \
  "$lib/pkgconfig/vxprotocols.pc" "$lib/cmake/vxProtocols/vxProtocolsConfig.cmake"
make_package python3-vxprotocols "libvxprotocols1 (= $version), python3 (>= 3.11~), python3 (<< 3.12), $shared" \
  usr/lib/python3/dist-packages/vxprotocols.cpython-311-$multiarch.so usr/lib/python3/dist-packages/vxprotocols.pyi

# Runs the check with a temporary folder of its own, which must be empty again afterwards.
check() {
  mkdir -p "$work/tmp"
  local code=0
  TMPDIR=$work/tmp PATH="$work/bin:$PATH" bash "$root/scripts/check-package.sh" "$@" || code=$?
  if [ -n "$(ls -A "$work/tmp")" ]; then
    echo "check-package left $(ls -A "$work/tmp" | head -n 3) in its temporary folder"
    rm -rf "$work/tmp"
    return 3
  fi
  return $code
}

status=0
fail() {
  echo "check-package-test: $*" >&2
  status=1
}

if ! out=$(check "$work"/good/*.deb 2>&1); then
  fail "the good package set is refused:"$'\n'"$out"
fi

# A case: NAME, the package it breaks, an edit of its unpacked tree (a shell command run in
# it, with $control the control file), the line the check must print once.
broken_case() {
  local name=$1 package=$2 edit=$3 expected=$4
  local set=$work/case-$name
  rm -rf "$set"
  cp -r "$work/good" "$set"
  local deb=("$set/${package}_${version}_$arch.deb")
  if [ -n "$edit" ]; then
    dpkg-deb -R "${deb[0]}" "$set/unpacked"
    (cd "$set/unpacked" && control=DEBIAN/control && eval "$edit")
    dpkg-deb -Zgzip -b "$set/unpacked" "${deb[0]}" >/dev/null
    rm -rf "$set/unpacked"
  fi
  local code=0
  out=$(check "$set"/*.deb 2>&1) || code=$?
  local count
  count=$(grep -cF -- "$expected" <<<"$out" || true)
  local checked
  checked=$(grep -c "^check-package: [a-z0-9-]* $version: " <<<"$out" || true)
  if [ $code -eq 0 ]; then
    fail "$name: the check passed"
  elif [ "$checked" -ne 4 ]; then
    fail "$name: the check did not go on to every package ($checked of 4):"$'\n'"$out"
  elif [ "$count" -ne 1 ]; then
    fail "$name: '$expected' is said $count times:"$'\n'"$out"
  else
    echo "check-package-test: $name: refused ($expected)"
  fi
}

vxprobe=vxprobe_${version}_$arch.deb
broken_case wrong-dependency vxprobe \
  'sed -i "s/libvxprotocols1 (= $version)/libvxprotocols1 (= 0.9.0-1)/" $control' \
  "$vxprobe does not depend on libvxprotocols1 (= $version)"
broken_case unversioned-run-time-library vxprobe \
  'sed -i "s/libvxprotocols1 (= $version)/libvxprotocols1/" $control' \
  "$vxprobe does not depend on libvxprotocols1 (= $version)"
broken_case unversioned-dependency vxprobe \
  'sed -i "s/libreadline8 (>= 6.0)/libreadline8/" $control' \
  "$vxprobe depends on libreadline8 without a version"
broken_case missing-dependency vxprobe \
  'sed -i "s/, libqt6widgets6 (>= 6.3.0)//" $control' \
  "$vxprobe does not depend on libqt6widgets6"
broken_case missing-file vxprobe 'rm usr/bin/vxcrc' "$vxprobe lacks ./usr/bin/vxcrc"
broken_case path-that-only-contains-the-expected-one vxprobe 'mv usr/bin/vxhost usr/bin/vxhost.orig' \
  "$vxprobe lacks ./usr/bin/vxhost"
broken_case expected-path-inside-another vxprobe \
  'mkdir -p usr/share/vxprobe && mv usr/share/doc/vxprobe/README.md usr/share/vxprobe/' \
  "$vxprobe lacks ./usr/share/doc/vxprobe/README.md"
broken_case file-outside-usr vxprobe 'mkdir -p opt && echo x >opt/vxhost' "$vxprobe installs outside /usr: ./opt/"
python=python3-vxprotocols_${version}_$arch.deb
broken_case python-without-interpreter-bounds python3-vxprotocols \
  'sed -i "s/, python3 (>= 3.11~), python3 (<< 3.12)/, python3/" $control' \
  "$python does not depend on python3 (>= 3.11~)"
broken_case python-with-another-interpreter python3-vxprotocols \
  'sed -i "s/python3 (<< 3.12)/python3 (<< 3.13)/" $control' \
  "$python does not depend on python3 (<< 3.12)"
broken_case python-without-its-module python3-vxprotocols 'rm usr/lib/python3/dist-packages/*.so' \
  "$python lacks the module"
lib1=libvxprotocols1_${version}_$arch.deb
broken_case library-without-its-symbols-file libvxprotocols1 'rm DEBIAN/symbols' "$lib1 has no symbols file"
broken_case symbols-file-naming-another-export libvxprotocols1 'sed -i "s/VxSecond/VxThird/" DEBIAN/symbols' \
  "$lib1: the symbols file does not name the library's exports"
VX_STUB_LINTIAN_REPORT="W: vxprobe: some-new-warning [usr/bin/vxhost]" broken_case lintian-warning vxprobe '' \
  "W: vxprobe: some-new-warning"
VX_STUB_LINTIAN_REPORT="I: vxprobe: some-new-information [usr/bin/vxhost]" broken_case lintian-information vxprobe '' \
  "I: vxprobe: some-new-information"

# Tags that check-package explains are no fault.
if ! out=$(VX_STUB_LINTIAN_REPORT="W: vxprobe: initial-upload-closes-no-bugs [usr/share/doc/vxprobe/changelog.Debian.gz:1]
I: vxprobe: binary-has-unneeded-section .comment [usr/bin/vxhost]" check "$work"/good/*.deb 2>&1); then
  fail "an explained tag is refused:"$'\n'"$out"
fi

[ $status -ne 0 ] || echo "check-package-test: every broken package is refused, the good set is accepted"
exit $status
