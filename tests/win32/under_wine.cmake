# The test exes of a Windows cross build run under Wine, each in the build's own Wine prefix.
# Included before any test exe is defined, so that every one of them gets the emulator.
set(FALLORIX_WINE_DIR ${CMAKE_BINARY_DIR}/wine)
set(FALLORIX_WINE_RUN ${CMAKE_CURRENT_LIST_DIR}/wine-run)
# --test: the exe marks its start (started_mark.cpp), and a start that Wine alone failed is tried
# again. A test exe started without --test refuses to run, so none can miss the retry unseen.
set(CMAKE_CROSSCOMPILING_EMULATOR ${FALLORIX_WINE_RUN} --test ${FALLORIX_WINE_DIR})

# Without the crash filter a crashing test exe may end with exit code 0 under Wine and its test
# pass; fallorix_add_crash_exit links the filter, and the mark of a started exe that wine-run --test
# waits for, into every exe of a folder and the folders below it, so that no test exe can be left
# without them.
add_library(fallorix_crash_exit OBJECT ${CMAKE_CURRENT_LIST_DIR}/crash_exit.cpp
                                       ${CMAKE_CURRENT_LIST_DIR}/started_mark.cpp)

function(fallorix_add_crash_exit dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE $<TARGET_OBJECTS:fallorix_crash_exit>)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    fallorix_add_crash_exit(${subdir})
  endforeach()
endfunction()
