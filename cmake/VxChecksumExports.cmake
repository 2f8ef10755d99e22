# The exports of vxProtocols as the build needs them, read from their one list, crc/ExportList.h,
# at configure time (a cross build makes the files from it just as well: nothing built runs).
#
# vx_read_checksum_exports(<names> <writing>) sets <names> to every export in the list's order
# and <writing> to those that write into the caller's frame. An entry's first line has the shape
#   EXPORT(Name, bits, "result", kKeepsFrame|kWritesFrame, ...
# and a line that starts an entry in any other shape stops the configuration.
set(VX_CHECKSUM_EXPORT_LIST ${CMAKE_CURRENT_LIST_DIR}/../crc/ExportList.h)
cmake_path(NORMAL_PATH VX_CHECKSUM_EXPORT_LIST)

function(vx_read_checksum_exports names_var writing_var)
  # The entries' first lines end in a backslash, which would escape a list's separator: only
  # what the pattern matches is kept.
  file(READ ${VX_CHECKSUM_EXPORT_LIST} text)
  string(REGEX MATCHALL "\n  EXPORT\\(" starts "${text}")
  set(entry_pattern "^\n  EXPORT\\(([A-Za-z_][A-Za-z0-9_]*), [0-9]+, \"[^\"]*\", (kKeepsFrame|kWritesFrame),")
  string(REGEX MATCHALL "\n  EXPORT\\([A-Za-z_][A-Za-z0-9_]*, [0-9]+, \"[^\"]*\", k[A-Za-z]+Frame," entries "${text}")
  list(LENGTH starts start_count)
  list(LENGTH entries entry_count)
  if(NOT start_count EQUAL entry_count)
    message(FATAL_ERROR "${VX_CHECKSUM_EXPORT_LIST}: ${start_count} entries, of which ${entry_count} start as "
                        "EXPORT(Name, bits, \"result\", kKeepsFrame or kWritesFrame,")
  endif()
  set(names "")
  set(writing "")
  foreach(entry IN LISTS entries)
    if(NOT entry MATCHES "${entry_pattern}")
      message(FATAL_ERROR "${VX_CHECKSUM_EXPORT_LIST}: an entry neither kKeepsFrame nor kWritesFrame: ${entry}")
    endif()
    list(APPEND names ${CMAKE_MATCH_1})
    if(CMAKE_MATCH_2 STREQUAL "kWritesFrame")
      list(APPEND writing ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(NOT names)
    message(FATAL_ERROR "${VX_CHECKSUM_EXPORT_LIST} names no export")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VX_CHECKSUM_EXPORT_LIST})
  set(${names_var} ${names} PARENT_SCOPE)
  set(${writing_var} ${writing} PARENT_SCOPE)
endfunction()
