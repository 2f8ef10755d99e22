# The Windows zip (CPack ZIP), one per bitness: the DLLs, the programs, the add-ins tree, the
# registration scripts and a README in one folder, as cmake/VxInstallDirs.cmake lays the
# installed tree out on Windows. The MinGW run-time libraries are linked in (-static,
# cmake/VxWindows.cmake), so the zip's programs run on a machine without a compiler.
set(VX_ADDIN_CLSID "{5BB612DB-48AE-4125-B317-05914BCB7728}")
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(VX_REGISTRY_BITS 32)
else()
  set(VX_REGISTRY_BITS 64)
endif()
foreach(file register.cmd unregister.cmd README.txt)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/${file}.in ${PROJECT_BINARY_DIR}/windows/${file} @ONLY
                 NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/windows/${file} DESTINATION . COMPONENT vxprobe)
endforeach()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME vxprobe)
set(CPACK_PACKAGE_VENDOR "vxprobe developers")
set(CPACK_PACKAGE_FILE_NAME vxprobe-${PROJECT_VERSION}-win${VX_REGISTRY_BITS})
# What a user of the add-in needs; the checksum library's header, import library and CMake
# package (component dev) stay out.
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL vxprobe libs)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
# One folder in the zip, named as the zip is.
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
