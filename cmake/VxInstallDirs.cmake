# Where `cmake --install` puts things, relative to the install prefix. The installed tools
# find their plug-ins and the add-ins tree relative to their own folder, so every folder
# here stays relative and the installed tree can move as a whole.
include(GNUInstallDirs)

set(VX_INSTALL_PLUGINDIR ${CMAKE_INSTALL_LIBDIR}/vx)
set(VX_INSTALL_ADDINSDIR ${CMAKE_INSTALL_DATADIR}/vx/addins)
set(VX_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/vxProtocols)
set(VX_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
foreach(dir CMAKE_INSTALL_BINDIR CMAKE_INSTALL_LIBDIR CMAKE_INSTALL_INCLUDEDIR CMAKE_INSTALL_DATADIR
            CMAKE_INSTALL_MANDIR CMAKE_INSTALL_DOCDIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the install prefix (the installed tree is relocatable)")
  endif()
endforeach()

# "../lib/vx" and the like: the installed folders as an installed tool sees them.
file(RELATIVE_PATH VX_PLUGINDIR_FROM_BINDIR /${CMAKE_INSTALL_BINDIR} /${VX_INSTALL_PLUGINDIR})
file(RELATIVE_PATH VX_ADDINSDIR_FROM_BINDIR /${CMAKE_INSTALL_BINDIR} /${VX_INSTALL_ADDINSDIR})

# Man pages are made from the tools' own --help with help2man (Debian help2man); without
# it the tools install without them.
find_program(VX_HELP2MAN help2man)
if(NOT VX_HELP2MAN)
  message(WARNING "help2man not found: the tools install without man pages (scripts/setup.sh installs it)")
endif()

# Installs `tool` into bin/ and, with help2man, its man page made from `tool --help`.
function(vx_install_tool tool description)
  install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(NOT VX_HELP2MAN)
    return()
  endif()
  set(page ${PROJECT_BINARY_DIR}/man/${tool}.1)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND ${VX_HELP2MAN} --no-info --section=1
            --name=${description} --version-string=${PROJECT_VERSION} --output=${page} $<TARGET_FILE:${tool}>
    DEPENDS ${tool}
    COMMENT "man page of ${tool}"
    VERBATIM)
  add_custom_target(${tool}_man ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
