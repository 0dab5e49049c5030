# What makes the programs a part of the Linux desktop once installed: the desktop entry,
# the AppStream metainfo, the program icon in the hicolor theme, the manual pages and the
# HTML help, and the install rules that put them, with the two programs, under the prefix.
include(GNUInstallDirs)

# The reverse-DNS name the desktop entry, the metainfo and the icon share; Wayland
# compositors match the running window to its desktop entry by it.
set(KORIMO_APP_ID "io.github.korimo.Korimo" CACHE STRING "Desktop application id")

find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(RSVG_CONVERT rsvg-convert)
find_program(GZIP gzip)
if(NOT RSVG_CONVERT OR NOT GZIP)
  message(FATAL_ERROR "rsvg-convert and gzip are needed: run scripts/install-deps.sh")
endif()

set(KORIMO_DESKTOP_DIR ${CMAKE_BINARY_DIR}/desktop)
configure_file(desktop/korimo.desktop.in ${KORIMO_DESKTOP_DIR}/${KORIMO_APP_ID}.desktop @ONLY)
configure_file(desktop/korimo.metainfo.xml.in
  ${KORIMO_DESKTOP_DIR}/${KORIMO_APP_ID}.metainfo.xml @ONLY)

# The icon: one drawing, rendered at every size the hicolor theme looks for. The same
# pictures are built into the program as its window icon.
set(KORIMO_ICON_SVG ${CMAKE_SOURCE_DIR}/desktop/korimo.svg)
set(KORIMO_ICON_SIZES 16 22 24 32 48 64 128 256)
set(KORIMO_ICON_ROOT ${KORIMO_DESKTOP_DIR}/icons)
set(KORIMO_ICON_PNGS)
foreach(size IN LISTS KORIMO_ICON_SIZES)
  set(png ${KORIMO_ICON_ROOT}/${size}x${size}/apps/${KORIMO_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KORIMO_ICON_ROOT}/${size}x${size}/apps
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${KORIMO_ICON_SVG}
    DEPENDS ${KORIMO_ICON_SVG}
    COMMENT "Program icon at ${size} pixels" VERBATIM)
  list(APPEND KORIMO_ICON_PNGS ${png})
  set_source_files_properties(${png} PROPERTIES QT_RESOURCE_ALIAS "program/${size}.png")
endforeach()
# One target renders them; everything else that needs them waits for it, so the rules
# never run twice at once.
add_custom_target(korimo_icons DEPENDS ${KORIMO_ICON_PNGS})
qt_add_resources(korimo_gui korimo_program_icon PREFIX "/icons" FILES ${KORIMO_ICON_PNGS}
  OUTPUT_TARGETS KORIMO_ICON_RESOURCE_TARGETS)
add_dependencies(korimo_gui korimo_icons)
foreach(target IN LISTS KORIMO_ICON_RESOURCE_TARGETS)
  add_dependencies(${target} korimo_icons)
endforeach()
set_source_files_properties(app/application_setup.cpp PROPERTIES
  COMPILE_DEFINITIONS "KORIMO_APP_ID=\"${KORIMO_APP_ID}\"")

# The help is looked for beside the executable first, then where the install rules put it
# relative to the installed executable, so an installed tree can move as a whole.
set(KORIMO_HELP_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/korimo/help)
file(RELATIVE_PATH KORIMO_HELP_FROM_BINDIR
  ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${KORIMO_HELP_INSTALL_DIR})
set_source_files_properties(platform/help_file.cpp PROPERTIES
  COMPILE_DEFINITIONS "KORIMO_HELP_FROM_BINDIR=\"${KORIMO_HELP_FROM_BINDIR}\"")

# Manual pages from the programs' own --help and their README sections.
set(KORIMO_MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(KORIMO_MANPAGE_TOOL ${CMAKE_SOURCE_DIR}/tools/make_manpage.py)
function(korimo_manpage target section)
  set(page ${KORIMO_MAN_DIR}/${target}.1)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KORIMO_MAN_DIR}
    COMMAND ${Python3_EXECUTABLE} ${KORIMO_MANPAGE_TOOL} --program $<TARGET_FILE:${target}>
      --readme ${CMAKE_SOURCE_DIR}/README.md --section ${section}
      --version ${PROJECT_VERSION} ${ARGN} --output ${page}
    COMMAND ${GZIP} -9nkf ${page}
    DEPENDS ${target} ${KORIMO_MANPAGE_TOOL} ${CMAKE_SOURCE_DIR}/README.md
    COMMENT "Manual page of ${target}" VERBATIM)
endfunction()
korimo_manpage(korimo "The program" --see-also korimo-cli)
korimo_manpage(korimo-cli korimo-cli --commands --see-also korimo)

add_custom_target(korimo_desktop_files ALL
  DEPENDS ${KORIMO_MAN_DIR}/korimo.1.gz ${KORIMO_MAN_DIR}/korimo-cli.1.gz)
add_dependencies(korimo_desktop_files korimo_icons)

install(TARGETS korimo korimo-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY help/ DESTINATION ${KORIMO_HELP_INSTALL_DIR})
install(FILES ${KORIMO_DESKTOP_DIR}/${KORIMO_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KORIMO_DESKTOP_DIR}/${KORIMO_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${KORIMO_ICON_SVG} RENAME ${KORIMO_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY ${KORIMO_ICON_ROOT}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${KORIMO_MAN_DIR}/korimo.1.gz ${KORIMO_MAN_DIR}/korimo-cli.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# A direct install (not a staged one) tells the desktop at once which files the program
# opens; packages leave that to their triggers.
find_program(UPDATE_DESKTOP_DATABASE update-desktop-database)
if(UPDATE_DESKTOP_DATABASE)
  install(CODE "
    if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
      execute_process(COMMAND ${UPDATE_DESKTOP_DATABASE} -q
        \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
    endif()")
endif()
