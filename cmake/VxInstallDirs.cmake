# Where `cmake --install` puts things, relative to the install prefix. The installed tools
# find their plug-ins and the add-ins tree relative to their own folder, so every folder
# here stays relative and the installed tree can move as a whole.
#
# On Windows the installed tree is one folder, the zip's (cmake/VxWindowsPackage.cmake): the
# programs, the DLLs, the registration scripts and the README at its top, the add-ins tree
# in addins/ below it, as register.cmd names them.
# Plain variables: a subproject (GoogleTest) may have put GNUInstallDirs' cache entries first.
if(WIN32)
  set(CMAKE_INSTALL_BINDIR .)
  set(CMAKE_INSTALL_DOCDIR .)
endif()
include(GNUInstallDirs)

if(WIN32)
  set(VX_INSTALL_PLUGINDIR .)
  set(VX_INSTALL_ADDINSDIR addins)
else()
  set(VX_INSTALL_PLUGINDIR ${CMAKE_INSTALL_LIBDIR}/vx)
  set(VX_INSTALL_ADDINSDIR ${CMAKE_INSTALL_DATADIR}/vx/addins)
endif()
set(VX_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/vxProtocols)
set(VX_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
foreach(dir CMAKE_INSTALL_BINDIR CMAKE_INSTALL_LIBDIR CMAKE_INSTALL_INCLUDEDIR CMAKE_INSTALL_DATADIR
            CMAKE_INSTALL_MANDIR CMAKE_INSTALL_DOCDIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the install prefix (the installed tree is relocatable)")
  endif()
endforeach()

# "../lib/vx" and the like: the installed folders as an installed tool sees them.
file(RELATIVE_PATH VX_LIBDIR_FROM_BINDIR /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
file(RELATIVE_PATH VX_PLUGINDIR_FROM_BINDIR /${CMAKE_INSTALL_BINDIR} /${VX_INSTALL_PLUGINDIR})
file(RELATIVE_PATH VX_ADDINSDIR_FROM_BINDIR /${CMAKE_INSTALL_BINDIR} /${VX_INSTALL_ADDINSDIR})

# Man pages are made from the tools' own --help with help2man (Debian help2man); without
# it the tools install without them.
# A cross build's tools cannot be run for their help at build time.
if(CMAKE_CROSSCOMPILING)
  set(VX_HELP2MAN "")
else()
  find_program(VX_HELP2MAN help2man)
endif()
if(NOT VX_HELP2MAN AND NOT CMAKE_CROSSCOMPILING)
  message(WARNING "help2man not found: the tools install without man pages (scripts/setup.sh installs it)")
endif()

# Installs `tool` into bin/ and, with help2man, its man page made from `tool --help`, gzipped
# as Debian keeps them. The man page's hand-kept sections (EXAMPLES: one command a line, to
# copy) come from `tool`.h2m beside the tool's sources when there is one.
function(vx_install_tool tool description)
  install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT vxprobe)
  # Windows has no man pages (and help2man would have to run the Windows program).
  if(NOT VX_HELP2MAN OR WIN32)
    return()
  endif()
  set(page ${PROJECT_BINARY_DIR}/man/${tool}.1)
  set(include ${CMAKE_CURRENT_SOURCE_DIR}/${tool}.h2m)
  set(include_option)
  set(include_depends)
  if(EXISTS ${include})
    set(include_option --include=${include})
    set(include_depends ${include})
  endif()
  # A fixed locale for the same page everywhere; gzip -n keeps the date and name out of it.
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${VX_HELP2MAN} --no-info --section=1
            --name=${description} --version-string=${PROJECT_VERSION} ${include_option} --output=${page}
            $<TARGET_FILE:${tool}>
    COMMAND ${CMAKE_COMMAND} -DPAGE=${page} -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
    COMMAND gzip -9nf ${page}
    DEPENDS ${tool} ${include_depends} ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
    COMMENT "man page of ${tool}"
    VERBATIM)
  add_custom_target(${tool}_man ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT vxprobe)
endfunction()
