#!/usr/bin/env bash
# check-package.sh DEB... : checks each Debian package that package.sh made: that it holds
# what its part of the installed tree is (under /usr, with the copyright file and the
# changelog), depends on the packages it needs (the run-time library with its exact version,
# the Debian packages of the libraries it links), and, where lintian is installed, that lintian
# reports no error and no warning. The run-time library and its development package are
# Multi-Arch: same.
set -euo pipefail
if [ $# -eq 0 ]; then
  echo "usage: check-package.sh DEB..." >&2
  exit 2
fi
lib=./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)
status=0
fail() {
  echo "check-package: $*" >&2
  status=1
}

for deb in "$@"; do
  package=$(dpkg-deb -f "$deb" Package)
  version=$(dpkg-deb -f "$deb" Version)
  version_upstream=${version%-*}
  docs=./usr/share/doc/$package
  paths=("$docs/copyright" "$docs/changelog.Debian.gz")
  needs=()
  multiarch=no  # what dpkg-deb -f answers for a package without the field
  case "$package" in
    vxprobe)
      paths+=(./usr/bin/vxhost ./usr/bin/vxcrc "$lib/vx/vxProbeAddInV7108.so" "$docs/README.md"
              "$docs/examples/session.vx" ./usr/share/vx/addins/Corvane/V7108/FPGA/
              ./usr/share/vx/addins/Corvane/V7108/Stimulus/ ./usr/share/man/man1/vxhost.1.gz
              ./usr/share/man/man1/vxcrc.1.gz)
      needs=("libvxprotocols1 (= $version)" libc6 libstdc++6 libreadline8 libqt6widgets6) ;;
    libvxprotocols1)
      paths+=("$lib/libvxProtocols.so.1.0.0" "$lib/libvxProtocols.so.1" "$lib/vxProtocols.so")
      needs=(libc6)
      multiarch=same
      for control in symbols shlibs triggers; do
        dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -qx "./$control" || fail "$deb has no $control file"
      done
      # The symbols file names exactly the library's exports.
      unpacked=$(mktemp -d)
      dpkg-deb -x "$deb" "$unpacked"
      dpkg-deb -e "$deb" "$unpacked/DEBIAN"
      exported=$(nm -D --defined-only "$unpacked/$lib/libvxProtocols.so.1.0.0" | awk '{ print $3 }' | sort)
      listed=$(awk '/^ / { sub(/@.*/, "", $1); print $1 }' "$unpacked/DEBIAN/symbols" | sort)
      rm -rf "$unpacked"
      [ -n "$exported" ] && [ "$exported" = "$listed" ] ||
        fail "$deb: the symbols file does not name the library's exports: $(diff <(echo "$exported") <(echo "$listed") | head -n 4)" ;;
    libvxprotocols-dev)
      paths+=(./usr/include/vxProtocols.h ./usr/include/vxProtocols.hpp "$lib/libvxProtocols.so"
              "$lib/pkgconfig/vxprotocols.pc" "$lib/cmake/vxProtocols/vxProtocolsConfig.cmake"
              ./usr/share/man/man3/vxProtocols.3.gz)
      needs=("libvxprotocols1 (= $version)")
      multiarch=same
      unpacked=$(mktemp -d)
      dpkg-deb -x "$deb" "$unpacked"
      # man 3 NAME finds the library's page under each export's name.
      names=$(awk '/^ / { sub(/@.*/, "", $1); print $1 }' <(dpkg-deb --ctrl-tarfile \
        "$(dirname "$deb")/libvxprotocols1_${version}_$(dpkg-deb -f "$deb" Architecture).deb" | tar -xO ./symbols))
      [ -n "$names" ] || fail "$deb: no export names from libvxprotocols1's symbols file"
      for name in $names; do
        link=$unpacked/usr/share/man/man3/$name.3.gz
        [ -L "$link" ] && [ "$(readlink "$link")" = vxProtocols.3.gz ] ||
          fail "$deb: man page $name.3.gz is no link to vxProtocols.3.gz"
      done
      # The system's pkg-config file names the system's folders as they are.
      pc=$unpacked/${lib#./}/pkgconfig/vxprotocols.pc
      grep -qx 'prefix=/usr' "$pc" || fail "$deb: vxprotocols.pc has no plain prefix=/usr: $(grep '^prefix=' "$pc")"
      ! grep -q pcfiledir "$pc" || fail "$deb: vxprotocols.pc is relocatable"
      rm -rf "$unpacked" ;;
    python3-vxprotocols)
      python=$(/usr/bin/python3 -c 'import sys; print(sys.version_info[0], sys.version_info[1])')
      read -r major minor <<<"$python"
      paths+=(./usr/lib/python3/dist-packages/vxprotocols-stubs/__init__.pyi
              "./usr/lib/python3/dist-packages/vxprotocols-$version_upstream.dist-info/METADATA")
      needs=("libvxprotocols1 (= $version)" "python3 (<< $major.$((minor + 1)))" "python3 (>= $major.$minor~)") ;;
    *) fail "$deb: unknown package $package" ;;
  esac
  contents=$(dpkg-deb -c "$deb" | awk '{ print ($(NF-1) == "->") ? $(NF-2) : $NF }')
  for path in "${paths[@]}"; do
    grep -qxF "$path" <<<"$contents" || fail "$deb lacks $path"
  done
  if grep -v '^\./usr/' <<<"$contents" | grep -qvx '\./'; then
    fail "$deb installs outside /usr: $(grep -v '^\./usr/' <<<"$contents" | grep -vx '\./' | head -n 3)"
  fi
  if [ "$(dpkg-deb -f "$deb" Multi-Arch)" != "$multiarch" ]; then
    fail "$deb: Multi-Arch '$(dpkg-deb -f "$deb" Multi-Arch)', not '$multiarch'"
  fi
  depends=$(dpkg-deb -f "$deb" Depends)
  entries=$(sed 's/, */\n/g' <<<"$depends")
  for need in "${needs[@]}"; do
    if [[ $need == *"("* ]]; then
      grep -qxF "$need" <<<"$entries" || fail "$deb does not depend on $need (Depends: $depends)"
    else
      awk '{ print $1 }' <<<"$entries" | grep -qxF "$need" || fail "$deb does not depend on $need (Depends: $depends)"
    fi
  done
  echo "check-package: $package $version: $(wc -l <<<"$contents") entries; Depends: $depends"
done

if command -v lintian >/dev/null; then
  # Errors and warnings fail the check. The one warning left out: the packages are no upload to
  # Debian, so their first changelog entry closes no "intent to package" bug (README).
  options=(--fail-on error,warning --suppress-tags initial-upload-closes-no-bugs)
  [ "$(id -u)" -ne 0 ] || options+=(--allow-root)
  if ! report=$(lintian "${options[@]}" "$@" 2>&1); then
    fail "lintian:"$'\n'"$report"
  elif [ -n "$report" ]; then
    echo "$report"
  fi
else
  echo "check-package: lintian is not installed; the packages were not checked with it"
fi
exit $status
