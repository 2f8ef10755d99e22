# What the installed tree holds besides the targets (each folder installs its own), and the
# Debian package set that CPack makes of it (scripts/package.sh). Included after every folder:
# each install component that has rules by now becomes one package.
#
#   component  package               what
#   vxprobe    vxprobe               the tools, the add-in, the add-ins tree, man pages, docs
#   libs       libvxprotocols1       the checksum library (crc/)
#   dev        libvxprotocols-dev    its header, link, CMake package and pkg-config file (crc/)
#   python     python3-vxprotocols   the Python module (python/)
#
# A new component needs its install(... COMPONENT id) rules and here its package name,
# description, section and dependencies; the copyright file and the changelog come by themselves.
# A package that others of another architecture may share a system with gets its Multi-Arch
# field in VX_DEBIAN_<ID>_MULTI_ARCH: CPack writes no such field, so scripts/package.sh adds it
# to the control file after CPack, from the list debian/multi-arch that is written here.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT vxprobe)
if(EXISTS ${PROJECT_SOURCE_DIR}/examples)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
          COMPONENT vxprobe)
endif()

# The shipped add-ins tree (FPGA version descriptions and bits, stimulus files) as the build
# lays it out, generated bits files included.
if(TARGET vx_addins)
  install(DIRECTORY ${PROJECT_BINARY_DIR}/addins/ DESTINATION ${VX_INSTALL_ADDINSDIR} COMPONENT vxprobe)
endif()

# The Windows build makes a zip instead of Debian packages.
if(WIN32)
  include(${PROJECT_SOURCE_DIR}/cmake/VxWindowsPackage.cmake)
  return()
endif()

# The maintainer stays a placeholder (example.org) until the project has an address of its own.
set(VX_PACKAGE_MAINTAINER "vxprobe developers <vxprobe-maintainers@example.org>"
    CACHE STRING "Maintainer of the Debian packages")
set(VX_DEBIAN_RELEASE 1)
set(VX_DEBIAN_VERSION ${PROJECT_VERSION}-${VX_DEBIAN_RELEASE})

set(CPACK_DEBIAN_VXPROBE_PACKAGE_NAME vxprobe)
set(CPACK_DEBIAN_VXPROBE_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_VXPROBE_DESCRIPTION "V7108 probe control add-in with its host emulator and tools
The control add-in of the V7108 InfiniBand packet analysis probe for a logic
analyzer host, the host emulator vxhost that drives it against a simulated
probe, vxcrc, which checks captured bus frames with the vxProtocols
checksum library, and a protocol decoder for sigrok-cli and PulseView that
reads the probe's I2C traffic as its register accesses and operations.")
set(CPACK_DEBIAN_VXPROBE_PACKAGE_DEPENDS "libvxprotocols1 (= ${VX_DEBIAN_VERSION})")
# The protocol decoder runs in libsigrokdecode, which sigrok-cli and PulseView bring.
set(CPACK_DEBIAN_VXPROBE_PACKAGE_SUGGESTS "sigrok-cli, pulseview")

set(CPACK_DEBIAN_LIBS_PACKAGE_NAME libvxprotocols1)
set(VX_DEBIAN_LIBS_MULTI_ARCH same)
set(CPACK_DEBIAN_LIBS_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_LIBS_DESCRIPTION "checksum and parity functions for bus protocols
The vxProtocols library: 18 checksum and parity functions (CRCs of PCI
Express, InfiniBand, Serial ATA, SAS, RapidIO, CAN, FlexRay and others) that
packet decoders call on captured frames.")
# The symbols and shlibs files and the ldconfig trigger are the package's own; the postinst
# and postrm entries name no file, which keeps CPack from writing maintainer scripts that call
# ldconfig (the trigger has dpkg run it).
set(CPACK_DEBIAN_LIBS_PACKAGE_CONTROL_EXTRA
    ${PROJECT_BINARY_DIR}/crc/debian/symbols ${PROJECT_BINARY_DIR}/crc/debian/shlibs
    ${PROJECT_SOURCE_DIR}/cmake/debian/triggers
    ${PROJECT_BINARY_DIR}/debian/no-scripts/postinst ${PROJECT_BINARY_DIR}/debian/no-scripts/postrm)

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libvxprotocols-dev)
set(VX_DEBIAN_DEV_MULTI_ARCH same)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_DESCRIPTION "checksum and parity functions for bus protocols (development files)
The C and C++ headers of the vxProtocols library, its man pages, its link for
the linker, its CMake package (find_package(vxProtocols)) and its pkg-config
file (vxprotocols).")
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libvxprotocols1 (= ${VX_DEBIAN_VERSION})")

set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-vxprotocols)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
set(CPACK_DEBIAN_PYTHON_DESCRIPTION "checksum and parity functions for bus protocols (Python 3)
The vxprotocols Python module: the checksum and parity functions of the
vxProtocols library for Python 3 programs.")

get_cmake_property(vx_components COMPONENTS)
if(python IN_LIST vx_components)
  # An extension module is built for one Python minor version: what dh_python3 writes into
  # ${python3:Depends} for it, the upper bound first.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  math(EXPR vx_python_next "${Python3_VERSION_MINOR} + 1")
  set(vx_python_depends "python3 (<< ${Python3_VERSION_MAJOR}.${vx_python_next})"
                        "python3 (>= ${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR}~)")
  list(JOIN vx_python_depends ", " vx_python_depends)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "${vx_python_depends}, libvxprotocols1 (= ${VX_DEBIAN_VERSION})")
endif()

# Every package carries the copyright file (machine-readable; its licence is a placeholder
# until one is chosen) and the Debian changelog, gzipped as Debian keeps it.
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in ${PROJECT_BINARY_DIR}/debian/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz
  COMMAND gzip -9nkf ${PROJECT_BINARY_DIR}/debian/changelog.Debian
  DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog.Debian
  VERBATIM)
add_custom_target(vx_debian_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz)
set(vx_multi_arch "")
foreach(component ${vx_components})
  string(TOUPPER ${component} id)
  if(NOT CPACK_DEBIAN_${id}_PACKAGE_NAME)
    message(FATAL_ERROR "install component '${component}' has no package: name it in cmake/VxPackaging.cmake")
  endif()
  if(VX_DEBIAN_${id}_MULTI_ARCH)
    string(APPEND vx_multi_arch "${CPACK_DEBIAN_${id}_PACKAGE_NAME} ${VX_DEBIAN_${id}_MULTI_ARCH}\n")
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_${id}_PACKAGE_NAME} COMPONENT ${component})
endforeach()

file(WRITE ${PROJECT_BINARY_DIR}/debian/multi-arch "${vx_multi_arch}")

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_PACKAGE_NAME vxprobe)
set(CPACK_PACKAGE_VENDOR "vxprobe developers")
set(CPACK_PACKAGE_CONTACT ${VX_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VX_DEBIAN_RELEASE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Dependencies on the Debian packages of the shared libraries the binaries link. A binary that
# links the checksum library finds it in the build; its package names libvxprotocols1 above.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/crc)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
