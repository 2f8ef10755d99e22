# What the installed tree holds besides the targets (each folder installs its own), and the
# Debian package that CPack makes of it (scripts/package.sh).
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(EXISTS ${PROJECT_SOURCE_DIR}/examples)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
endif()

# The shipped add-ins tree (FPGA version descriptions and bits, stimulus files) as the build
# lays it out, generated bits files included.
if(TARGET vx_addins)
  install(DIRECTORY ${PROJECT_BINARY_DIR}/addins/ DESTINATION ${VX_INSTALL_ADDINSDIR})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vxprobe)
set(CPACK_PACKAGE_VENDOR "vxprobe developers")
set(CPACK_PACKAGE_CONTACT "vxprobe developers <vxprobe@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "V7108 probe control add-in, bus-protocol checksum library and test bench")
set(CPACK_PACKAGE_DESCRIPTION
    "The control add-in of the V7108 InfiniBand packet analysis probe, the vxProtocols checksum\
 library with its C header, CMake package and pkg-config file, the host emulator vxhost with a\
 simulated probe, and the checksum tool vxcrc.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
# The dependencies are the Debian packages of the shared libraries the binaries link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
