# Reads every #include of the program's own headers in the product folders
# and fails on one that reaches a floor its folder may not use, and on a Qt
# module above the folder's own. The table is the one the README's layout
# paragraph describes: each folder, the folders of ours it may include, and
# the Qt modules it may use.
cmake_minimum_required(VERSION 3.25)

set(floors runtime weekday fortune clockdisplay platform widgets windows app fuzz)
set(uses_runtime "")
set(uses_weekday runtime)
set(uses_fortune runtime)
# The date line names its weekday as the lookup does.
set(uses_clockdisplay runtime weekday)
set(uses_platform "")
set(uses_widgets runtime platform)
set(uses_windows runtime weekday fortune clockdisplay widgets)
set(uses_app runtime weekday fortune clockdisplay platform widgets windows)
# The fuzzers drive the readings and the date rules alone, and no test file.
set(uses_fuzz runtime weekday fortune clockdisplay)
# Qt modules a folder's headers may be included from.
set(qt_runtime Core)
set(qt_weekday Core)
set(qt_fortune Core)
set(qt_clockdisplay Core)
set(qt_platform Core Gui)
set(qt_widgets Core Gui Widgets)
set(qt_windows Core Gui Widgets)
set(qt_app Core Gui Widgets)
set(qt_fuzz Core)

# Qt's headers of each module, as the build's Qt installs them.
foreach(module Core Gui Widgets)
  file(GLOB headers RELATIVE ${QT_INCLUDE}/Qt${module} ${QT_INCLUDE}/Qt${module}/Q*)
  foreach(h IN LISTS headers)
    set(module_of_${h} ${module})
  endforeach()
endforeach()

set(faults "")
foreach(floor IN LISTS floors)
  if(NOT IS_DIRECTORY ${SOURCE}/${floor})
    continue()
  endif()
  file(GLOB_RECURSE sources ${SOURCE}/${floor}/*.h ${SOURCE}/${floor}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^#include [\"<]")
    file(RELATIVE_PATH shown ${SOURCE} ${source})
    foreach(line IN LISTS includes)
      if(line MATCHES "^#include \"([a-z_]+)/")
        set(to ${CMAKE_MATCH_1})
        if(NOT to STREQUAL floor AND NOT to IN_LIST uses_${floor})
          list(APPEND faults "${shown}: ${line} (${floor}/ may not use ${to}/)")
        endif()
      elseif(line MATCHES "^#include <(Q[A-Za-z]+)>")
        set(module "${module_of_${CMAKE_MATCH_1}}")
        if(module AND NOT module IN_LIST qt_${floor})
          list(APPEND faults "${shown}: ${line} (Qt ${module} is above ${floor}/)")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "includes that reach a floor they may not use:\n  ${text}")
endif()
