# Cross build for Windows (i686) with Debian's MinGW-w64: mingw-w64-common.cmake.
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
