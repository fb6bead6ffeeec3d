# What an installed mekuri consists of, and its Debian package.
#
# Everything carries one application id, so that the menu entry, its icon,
# the AppStream entry and the running windows are matched up by the desktop.
include(GNUInstallDirs)

set(MEKURI_APP_ID io.github.mekuri.Mekuri)
set(dist ${CMAKE_CURRENT_SOURCE_DIR}/dist)

# A package is built for the Debian release it is built on, whose libraries it
# names, and says so in its version: 1.00-1~deb12 on Debian 12, 1.00-1~deb13 on
# Debian 13 (which sorts higher, so an upgrade of the system upgrades it too).
cmake_host_system_information(RESULT MEKURI_DISTRO QUERY DISTRIB_ID)
cmake_host_system_information(RESULT MEKURI_DISTRO_VERSION QUERY DISTRIB_VERSION_ID)
cmake_host_system_information(RESULT MEKURI_DISTRO_CODENAME QUERY DISTRIB_VERSION_CODENAME)
set(MEKURI_DEBIAN_REVISION 1)
set(MEKURI_DEBIAN_SUITE unstable)
if(MEKURI_DISTRO STREQUAL "debian" AND MEKURI_DISTRO_VERSION MATCHES "^[0-9]+$")
  string(APPEND MEKURI_DEBIAN_REVISION "~deb${MEKURI_DISTRO_VERSION}")
  set(MEKURI_DEBIAN_SUITE ${MEKURI_DISTRO_CODENAME})
endif()

# The program has no maintainer of its own to name: a package is maintained by
# whoever builds it, named as Debian's own tools name them (DEBFULLNAME and
# DEBEMAIL), or else as the local account that builds it.
if(NOT MEKURI_MAINTAINER)
  execute_process(COMMAND id -un OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE)
  cmake_host_system_information(RESULT host QUERY FQDN)
  set(name "${user}")
  set(address "${user}@${host}")
  if(NOT "$ENV{DEBFULLNAME}" STREQUAL "")
    set(name "$ENV{DEBFULLNAME}")
  endif()
  if(NOT "$ENV{DEBEMAIL}" STREQUAL "")
    set(address "$ENV{DEBEMAIL}")
  endif()
  set(MEKURI_MAINTAINER "${name} <${address}>" CACHE STRING "Maintainer of the Debian package: Name <address>")
endif()

install(TARGETS mekuri RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${dist}/${MEKURI_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dist}/${MEKURI_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The icons are the window's own pictures, each drawn for its size.
foreach(size 16 24 32 48 64 128 256)
  install(FILES assets/app_icon_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${MEKURI_APP_ID}.png)
endforeach()
install(FILES assets/app_icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${MEKURI_APP_ID}.svg)

# Debian wants the manual page and the package's changelog compressed, without
# a time stamp so that every build gives the same bytes.
find_program(GZIP gzip REQUIRED)
set(compressed)
# The changelog names the package's version and maintainer, as above.
set(MEKURI_DEBIAN_VERSION ${PROJECT_VERSION}-${MEKURI_DEBIAN_REVISION})
configure_file(${dist}/changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog @ONLY)
foreach(pair "${dist}/mekuri.1:mekuri.1.gz" "${CMAKE_CURRENT_BINARY_DIR}/changelog:changelog.Debian.gz")
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 from)
  list(GET pair 1 to)
  add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${to}
                     COMMAND ${GZIP} -9nc ${from} > ${CMAKE_CURRENT_BINARY_DIR}/${to}
                     DEPENDS ${from} VERBATIM)
  list(APPEND compressed ${CMAKE_CURRENT_BINARY_DIR}/${to})
endforeach()
add_custom_target(mekuri_docs ALL DEPENDS ${compressed})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/mekuri.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${dist}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/mekuri)

# The package: scripts/package.sh builds a release and runs cpack.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mekuri)
set(CPACK_PACKAGE_VENDOR "the mekuri authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fortune for the week, weekday finder and clock")
set(CPACK_PACKAGE_DESCRIPTION [[
mekuri is a small Japanese desktop program for one user. Its main window
finds the day of the week of any date from 0100/01/01 to 9999/01/01, draws
a fortune for the week from a blood type, a sex and a favourite digit, with
a lucky colour and a personality reading, and shows a live clock in 12- or
24-hour form with a bar that grows with the seconds. A button swaps it for
a smaller window that shows only the date and the time.]])
set(CPACK_PACKAGE_CONTACT "${MEKURI_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MEKURI_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${MEKURI_DEBIAN_REVISION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries come from dpkg-shlibdeps; the font the windows are drawn in
# is only looked up at run time, so it is named here. (On Debian 12 and 13 the
# X11 platform plugin and the input method plugins come with libqt6gui6 itself.)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
