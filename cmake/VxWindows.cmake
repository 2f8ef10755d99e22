# What the Windows build adds: GoogleTest built from Debian's source package for the target,
# and the wrapper CTest starts every test program through (scripts/wine-run.sh, set by the
# toolchain file as the emulator).

# Debian's googletest package installs the sources in /usr/src/googletest; they are built
# here with the cross compiler and named as find_package(GTest) names them.
function(vx_googletest_from_source)
  set(source /usr/src/googletest)
  if(NOT EXISTS ${source}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest sources not found in ${source} (Debian package googletest)")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(${source} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  foreach(lib gtest gtest_main gmock gmock_main)
    if(NOT TARGET GTest::${lib})
      add_library(GTest::${lib} ALIAS ${lib})
    endif()
  endforeach()
endfunction()

# The MinGW run-time libraries are linked in, so that a program or DLL runs in a fresh Wine
# prefix (or on a Windows machine) without a search path to the compiler's folder.
add_link_options(-static)
