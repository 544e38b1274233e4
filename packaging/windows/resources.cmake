# The Windows exe's resources: the icon, made of the same PNG sizes as on Linux, and the version
# block, compiled by windres into the exe. RC is enabled in the top-level CMakeLists, before the
# window that owns the exe is added.
find_program(FALLORIX_IMAGEMAGICK convert)
if(NOT FALLORIX_IMAGEMAGICK)
  message(FATAL_ERROR "ImageMagick's convert packs the exe's icon: install imagemagick "
                      "(scripts/install-deps win32)")
endif()

# The sizes Explorer and the task bar use; it scales the 256-pixel one for its larger views. The
# ico stores all but the largest uncompressed, so 128 pixels would only add 64 KiB to the exe.
set(FALLORIX_ICO_PNGS "")
foreach(size 16 24 32 48 64 256)
  list(APPEND FALLORIX_ICO_PNGS ${FALLORIX_ICON_DIR}/${size}/${FALLORIX_APP_ID}.png)
endforeach()
set(FALLORIX_ICO ${CMAKE_CURRENT_BINARY_DIR}/fallorix.ico)
add_custom_command(
  OUTPUT ${FALLORIX_ICO}
  COMMAND ${FALLORIX_IMAGEMAGICK} ${FALLORIX_ICO_PNGS} ${FALLORIX_ICO}
  DEPENDS ${FALLORIX_ICO_PNGS}
  COMMENT "Packing the exe's icon"
  VERBATIM)
add_custom_target(fallorix_ico DEPENDS ${FALLORIX_ICO})

set(FALLORIX_RC ${CMAKE_CURRENT_BINARY_DIR}/fallorix.rc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/fallorix.rc.in ${FALLORIX_RC} @ONLY)

if(TARGET fallorix)
  target_sources(fallorix PRIVATE ${FALLORIX_RC})
  # windres reports no dependencies, so the exe is told that its resources read the icon.
  set_source_files_properties(${FALLORIX_RC} TARGET_DIRECTORY fallorix
                              PROPERTIES OBJECT_DEPENDS ${FALLORIX_ICO})
  add_dependencies(fallorix fallorix_ico)
endif()
