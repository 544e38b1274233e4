# The test exes of a Windows cross build run under Wine, each in the build's own Wine prefix.
# Included before any test exe is defined, so that every one of them gets the emulator.
set(FALLORIX_WINE_DIR ${CMAKE_BINARY_DIR}/wine)
set(FALLORIX_WINE_RUN ${CMAKE_CURRENT_LIST_DIR}/wine-run)
set(CMAKE_CROSSCOMPILING_EMULATOR ${FALLORIX_WINE_RUN} ${FALLORIX_WINE_DIR})
