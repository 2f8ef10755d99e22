# A header-only library from the build machine's Debian packages (CLI11, nlohmann-json) in a
# cross build: its headers serve every target, but its CMake package names /usr/include, whose
# other headers are the build machine's C library. A folder of the build holds a link to the
# library's own header folder alone, and an imported target names that folder.
#
#   vx_header_only_package(<package> <target> <header folder> <name the sources include it by>)
function(vx_header_only_package package target header_folder include_name)
  if(TARGET ${target})
    return()
  endif()
  if(NOT IS_DIRECTORY ${header_folder})
    message(FATAL_ERROR "${package}: ${header_folder} not found (scripts/setup.sh installs it)")
  endif()
  set(dir ${PROJECT_BINARY_DIR}/header-only/${package})
  file(MAKE_DIRECTORY ${dir})
  file(CREATE_LINK ${header_folder} ${dir}/${include_name} SYMBOLIC)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${dir})
endfunction()
