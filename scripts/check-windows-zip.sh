#!/usr/bin/env bash
# check-windows-zip.sh i686|x86_64 : makes the Windows zip of one bitness (CPack, in the build
# of scripts/build-windows.sh), unpacks it into a fresh folder and a fresh Wine prefix of its
# bitness and uses it as a user would: register.cmd, the registry entries it wrote,
# vxhost.exe demo and vxcrc.exe from the zip with no search path set, unregister.cmd. Every
# program and DLL of the zip may import only the system's own DLLs (the MinGW run-time
# libraries are linked in). Wine runs with WINEDEBUG=warn+heap; a heap warning fails it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
arch=${1:-}
case "$arch" in
  i686)   bits=32; export WINEARCH=win32 ;;
  x86_64) bits=64; export WINEARCH=win64 ;;
  *) echo "check-windows-zip.sh: unknown target '$arch' (i686 or x86_64)" >&2; exit 2 ;;
esac
for tool in wine wineboot wineserver unzip "$arch-w64-mingw32-objdump"; do
  if ! command -v "$tool" >/dev/null; then
    echo "check-windows-zip.sh: $tool not found (scripts/setup.sh packages-windows.txt)" >&2
    exit 1
  fi
done
work=$(mktemp -d)
export WINEPREFIX=$work/prefix
export WINEDEBUG=warn+heap
export WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "check-windows-zip.sh ($arch): $*" >&2; exit 1; }
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot --init >/dev/null 2>&1 || fail "wineboot failed for $WINEPREFIX"
# The build runs vxbits under Wine when the add-ins tree's bits files are not made yet.
dir=$("$root/scripts/build-windows.sh" "$arch" | tail -n 1)
rm -rf "$dir/package"
(cd "$dir" && cpack -G ZIP >/dev/null)
zip=$(ls "$dir"/package/vxprobe-*-win$bits.zip)


echo "== Windows $arch zip: $(basename "$zip")"
unzip -q "$zip" -d "$work/unpacked"
folder=$(ls -d "$work"/unpacked/vxprobe-*-win$bits)
for file in vxProbeAddInV7108.dll vxProtocols.dll vxhost.exe vxcrc.exe register.cmd unregister.cmd README.txt \
            addins/Corvane/V7108/FPGA addins/Corvane/V7108/Stimulus; do
  [ -e "$folder/$file" ] || fail "the zip has no $file"
done
# Only the system's DLLs: a MinGW run-time DLL here would be missing on a user's machine.
system_dlls='^(KERNEL32|USER32|ADVAPI32|ole32|OLEAUT32|msvcrt|SHELL32|WS2_32)\.dll$'
for binary in "$folder"/*.exe "$folder"/*.dll; do
  "$arch-w64-mingw32-objdump" -p "$binary" | sed -n 's/^\s*DLL Name: //p' | while read -r dll; do
    [[ "$dll" =~ $system_dlls ]] || fail "$(basename "$binary") imports $dll"
  done
done

log=$work/wine.log
clsid='{5BB612DB-48AE-4125-B317-05914BCB7728}'
(cd "$folder" && wine cmd /c register.cmd) 2>>"$log" || fail "register.cmd failed"
# The queries name the view the scripts write: a 64-bit prefix's plain "wine reg" reads the
# 32-bit one.
wine reg query "HKCR\\CLSID\\$clsid\\InprocServer32" /reg:$bits 2>>"$log" | grep -q 'vxProbeAddInV7108.dll' ||
  fail "register.cmd wrote no InprocServer32"
wine reg query 'HKLM\SOFTWARE\Corvane Technologies\Logic Analyzer\1.0\Locations' /v AddIns /reg:$bits 2>>"$log" |
  grep -q 'addins' || fail "register.cmd wrote no AddIns location"
# From another folder, so that nothing but the zip's own folder can supply a DLL.
(cd "$work" && wine "$folder/vxhost.exe" --quiet demo) >"$work/demo.txt" 2>>"$log" ||
  { cat "$work/demo.txt"; fail "vxhost.exe demo failed"; }
grep -q 'demo: every step answered as expected' "$work/demo.txt" || fail "vxhost.exe demo did not finish"
(cd "$work" && wine "$folder/vxcrc.exe" --help) >/dev/null 2>>"$log" || fail "vxcrc.exe --help failed"
(cd "$folder" && wine cmd /c unregister.cmd) 2>>"$log" || fail "unregister.cmd failed"
if wine reg query "HKCR\\CLSID\\$clsid" /reg:$bits >/dev/null 2>>"$log"; then fail "unregister.cmd left the class key"; fi
if grep -E '(^|:)warn:heap:' "$log" "$work/demo.txt"; then fail "Wine reported heap warnings"; fi
echo "== Windows $arch zip: registered, vxhost.exe demo passed, unregistered"
