#!/usr/bin/env bash
# check-package.sh DEB : lists a Debian package made by package.sh and fails unless it holds
# the installed tree (tools, plug-ins, header, CMake package, pkg-config file, README,
# examples, man pages and the shipped add-ins tree) under /usr and depends on the Debian
# packages of the libraries it links.
set -euo pipefail
deb=$1
contents=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
status=0
for path in ./usr/bin/vxhost ./usr/bin/vxcrc ./usr/lib/vx/vxProbeAddInV7108.so ./usr/lib/vx/vxProtocols.so \
            ./usr/include/vxProtocols.h ./usr/lib/cmake/vxProtocols/vxProtocolsConfig.cmake \
            ./usr/lib/pkgconfig/vxprotocols.pc ./usr/share/doc/vxprobe/README.md \
            ./usr/share/doc/vxprobe/examples/session.vx \
            ./usr/share/vx/addins/Corvane/V7108/FPGA/ ./usr/share/vx/addins/Corvane/V7108/Stimulus/ \
            ./usr/share/man/man1/vxhost.1 ./usr/share/man/man1/vxcrc.1; do
  if ! grep -qxF "$path" <<<"$contents"; then
    echo "check-package: $deb lacks $path" >&2
    status=1
  fi
done
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
for package in libc6 libstdc++6 libreadline8; do
  if ! grep -qxF "$package" <<<"$names"; then
    echo "check-package: $deb does not depend on $package (Depends: $depends)" >&2
    status=1
  fi
done
if [ $status -eq 0 ]; then
  echo "check-package: $(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Version): $(wc -l <<<"$contents") entries; Depends: $depends"
fi
exit $status
