# Installs the build into STAGE (as a package would, under /usr) and checks
# that the install manifest lists every file an installed mekuri needs, and
# that each of them is there.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE}
                        ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(expected
  /usr/bin/mekuri
  /usr/share/applications/${APP_ID}.desktop
  /usr/share/metainfo/${APP_ID}.metainfo.xml
  /usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg
  /usr/share/man/man1/mekuri.1.gz
  /usr/share/doc/mekuri/copyright
  /usr/share/doc/mekuri/changelog.Debian.gz)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND expected /usr/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()

file(STRINGS ${BUILD}/install_manifest.txt manifest)
foreach(path IN LISTS expected)
  if(NOT path IN_LIST manifest)
    message(SEND_ERROR "not in the install manifest: ${path}")
  elseif(NOT EXISTS "${STAGE}${path}")
    message(SEND_ERROR "listed but not installed: ${path}")
  endif()
endforeach()

# Each icon has the pixel size of the folder it is in; the width and height
# are the two big-endian words after the PNG signature and chunk header.
foreach(size 16 24 32 48 64 128 256)
  set(icon ${STAGE}/usr/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
  if(EXISTS ${icon})
    file(READ ${icon} header OFFSET 16 LIMIT 8 HEX)
    math(EXPR want "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING "${want}" 2 -1 want)
    string(LENGTH "${want}" digits)
    math(EXPR pad "8 - ${digits}")
    string(REPEAT "0" ${pad} zeros)
    string(TOLOWER "${zeros}${want}${zeros}${want}" want)
    if(NOT header STREQUAL want)
      message(SEND_ERROR "${size}x${size} icon is not ${size} pixels square: ${header}")
    endif()
  endif()
endforeach()
list(LENGTH manifest count)
message(STATUS "${count} files installed into ${STAGE}")
