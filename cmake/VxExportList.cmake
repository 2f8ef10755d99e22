# A library's exported names, kept once in a list file (one name a line, "#" starts a comment),
# become the linker's export file of the target platform: an ELF version script that hides
# everything else, or a Windows module definition file. Both are written here, when CMake
# configures, so that no built program takes part and the two can never disagree.
#
#   vx_export_files(<list file> <library name> <out map> <out def>)
function(vx_export_files list_file library out_map out_def)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
  file(STRINGS ${list_file} lines)
  set(names "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    if(NOT line MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
      message(FATAL_ERROR "${list_file}: \"${line}\" is not an export name")
    endif()
    list(APPEND names ${line})
  endforeach()
  if(NOT names)
    message(FATAL_ERROR "${list_file} names no export")
  endif()

  set(map "{\n  global:\n")
  set(def "LIBRARY ${library}\nEXPORTS\n")
  foreach(name IN LISTS names)
    string(APPEND map "    ${name};\n")
    string(APPEND def "  ${name}\n")
  endforeach()
  string(APPEND map "  local:\n    *;\n};\n")
  # file(CONFIGURE) rewrites a file only when its text changes, so a new configure does not
  # relink the library.
  file(CONFIGURE OUTPUT ${out_map} CONTENT "${map}" @ONLY)
  file(CONFIGURE OUTPUT ${out_def} CONTENT "${def}" @ONLY)
endfunction()
