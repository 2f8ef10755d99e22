#!/usr/bin/env bash
# check-package.sh DEB... : checks each Debian package that package.sh made: that it holds
# what its part of the installed tree is (under /usr, with the copyright file and the
# changelog), depends on the packages it needs (the run-time library with its exact version,
# the Debian packages of the libraries it links, the Python module on the interpreter version
# it was built for) with a version on each dependency, and, where lintian is installed, that
# lintian reports no tag (error, warning or information) but those explained below.
set -euo pipefail
if [ $# -eq 0 ]; then
  echo "usage: check-package.sh DEB..." >&2
  exit 2
fi
lib=./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
  echo "check-package: $*" >&2
  status=1
}

for deb in "$@"; do
  package=$(dpkg-deb -f "$deb" Package)
  version=$(dpkg-deb -f "$deb" Version)
  docs=./usr/share/doc/$package
  paths=("$docs/copyright" "$docs/changelog.Debian.gz")
  needs=()
  case "$package" in
    vxprobe)
      paths+=(./usr/bin/vxhost ./usr/bin/vxcrc "$lib/vx/vxProbeAddInV7108.so" "$docs/README.md"
              "$docs/examples/session.vx" ./usr/share/vx/addins/Corvane/V7108/FPGA/
              ./usr/share/vx/addins/Corvane/V7108/Stimulus/ ./usr/share/man/man1/vxhost.1.gz
              ./usr/share/man/man1/vxcrc.1.gz ./usr/share/libsigrokdecode/decoders/v7108/__init__.py
              ./usr/share/libsigrokdecode/decoders/v7108/pd.py)
      needs=("libvxprotocols1 (= $version)" libc6 libstdc++6 libreadline8 libqt6widgets6) ;;
    libvxprotocols1)
      paths+=("$lib/libvxProtocols.so.1.0.0" "$lib/libvxProtocols.so.1" "$lib/vxProtocols.so")
      needs=(libc6)
      # Listed once and searched after: `tar | grep -q` would end tar with SIGPIPE, which
      # pipefail turns into a failure of a file that is there.
      controls=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t)
      for control in symbols shlibs triggers; do
        grep -qx "./$control" <<<"$controls" || fail "$deb has no $control file"
      done
      # The symbols file names exactly the library's exports (a package without the library
      # or the file is said above and here, and the check goes on with the next package).
      unpacked=$work/$package
      dpkg-deb -x "$deb" "$unpacked"
      dpkg-deb -e "$deb" "$unpacked/DEBIAN"
      exported=$(nm -D --defined-only "$unpacked/$lib/libvxProtocols.so.1.0.0" 2>/dev/null | awk '{ print $3 }' | sort) ||
        true
      listed=$(awk '/^ / { sub(/@.*/, "", $1); print $1 }' "$unpacked/DEBIAN/symbols" 2>/dev/null | sort) || true
      rm -rf "$unpacked"
      [ -n "$exported" ] && [ "$exported" = "$listed" ] ||
        fail "$deb: the symbols file does not name the library's exports: $(diff <(echo "$exported") <(echo "$listed") | head -n 4)" ;;
    libvxprotocols-dev)
      paths+=(./usr/include/vxProtocols.h "$lib/libvxProtocols.so" "$lib/pkgconfig/vxprotocols.pc"
              "$lib/cmake/vxProtocols/vxProtocolsConfig.cmake")
      needs=("libvxprotocols1 (= $version)") ;;
    python3-vxprotocols)
      paths+=(./usr/lib/python3/dist-packages/vxprotocols.pyi)
      needs=("libvxprotocols1 (= $version)")
      # The module is built for one interpreter version (vxprotocols.cpython-3XY-...so), and
      # the package must say so: python3 (>= 3.XY~), python3 (<< 3.XY+1).
      module=$(dpkg-deb -c "$deb" | awk '{ print $NF }' |
        grep -E '^\./usr/lib/python3/dist-packages/vxprotocols\.cpython-3[0-9]+-[^/]*\.so$' || true)
      if [ "$(grep -c . <<<"$module")" -ne 1 ]; then
        fail "$deb lacks the module ./usr/lib/python3/dist-packages/vxprotocols.cpython-3XY-*.so"
      else
        minor=$(sed -E 's/.*\.cpython-3([0-9]+)-.*/\1/' <<<"$module")
        needs+=("python3 (>= 3.$minor~)" "python3 (<< 3.$((minor + 1)))")
      fi ;;
    *) fail "$deb: unknown package $package" ;;
  esac
  contents=$(dpkg-deb -c "$deb" | awk '{ print ($(NF-1) == "->") ? $(NF-2) : $NF }')
  for path in "${paths[@]}"; do
    grep -qxF "$path" <<<"$contents" || fail "$deb lacks $path"
  done
  outside=$(grep -v '^\./usr/' <<<"$contents" | grep -vx '\./' || true)
  if [ -n "$outside" ]; then
    fail "$deb installs outside /usr: $(head -n 3 <<<"$outside")"
  fi
  depends=$(dpkg-deb -f "$deb" Depends)
  entries=$(sed 's/, */\n/g' <<<"$depends")
  # Each dependency names the version it needs (dpkg-shlibdeps and the exact run-time library
  # give one); a bare name would accept any old version.
  while read -r entry; do
    [ -z "$entry" ] || [[ $entry == *"("*")" ]] || fail "$deb depends on $entry without a version (Depends: $depends)"
  done <<<"$entries"
  for need in "${needs[@]}"; do
    if [[ $need == *"("* ]]; then
      grep -qxF "$need" <<<"$entries" || fail "$deb does not depend on $need (Depends: $depends)"
    else
      grep -qxF "$need" <<<"$(awk '{ print $1 }' <<<"$entries")" || fail "$deb does not depend on $need (Depends: $depends)"
    fi
  done
  echo "check-package: $package $version: $(wc -l <<<"$contents") entries; Depends: $depends"
done

# The lintian tags the packages are known to carry, each with the reason it is no fault; any
# other tag lintian reports, of any level shown (error, warning, information), fails the check.
explained=(
  "initial-upload-closes-no-bugs: the packages are no upload to Debian, so their first changelog entry closes no 'intent to package' bug"
  "package-contains-documentation-outside-usr-share-doc: the FPGA release texts and the stimulus files are data of the add-ins tree that the add-in reads, no documentation"
  "binary-has-unneeded-section: CPack strips the programs without removing the .comment section (the compiler's version), which costs a few bytes"
  "hardening-no-fortify-functions: vxcrc is built with _FORTIFY_SOURCE like the rest, but calls none of the C library functions that fortification replaces"
)
if command -v lintian >/dev/null; then
  suppressed=$(printf '%s\n' "${explained[@]}" | sed 's/:.*//' | paste -sd, -)
  options=(--fail-on error,warning --display-info --suppress-tags "$suppressed")
  [ "$(id -u)" -ne 0 ] || options+=(--allow-root)
  report=$(lintian "${options[@]}" "$@" 2>&1) && code=0 || code=$?
  tags=$(grep -E '^[EWIPX]: ' <<<"$report" || true)
  if [ $code -ne 0 ] || [ -n "$tags" ]; then
    fail "lintian reports what no line of check-package.sh explains:"$'\n'"$report"
  elif [ -n "$report" ]; then
    echo "$report"
  fi
else
  echo "check-package: lintian is not installed; the packages were not checked with it"
fi
exit $status
