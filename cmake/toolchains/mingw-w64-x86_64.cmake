# Cross build for Windows (x86_64) with Debian's MinGW-w64: mingw-w64-common.cmake.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
