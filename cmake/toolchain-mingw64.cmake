# Cross-building the Windows program and its tests with mingw-w64 (the "mingw" presets), against
# the libraries built for it by our scripts.
include(${CMAKE_CURRENT_LIST_DIR}/mingw64-compilers.cmake)

# Searched like the compiler's own libraries, since nothing outside the find roots is: libjpeg
# (scripts/mingw-libjpeg.sh; the presets name build/mingw-deps) and Qt for Windows
# (scripts/mingw-qt.sh, outside the clone), whose tools are the host's own.
if(ORBELIN_MINGW_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${ORBELIN_MINGW_DEPS})
endif()
if(ORBELIN_WINDOWS_QT)
  list(APPEND CMAKE_FIND_ROOT_PATH ${ORBELIN_WINDOWS_QT})
  set(QT_HOST_PATH /usr)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()

# Test executables (ctest, and gtest_discover_tests) run under Wine in a prefix of the build's
# own, quiet. Building needs no Wine; without one every test fails, none is skipped.
find_program(ORBELIN_WINE NAMES wine wine64)
if(NOT ORBELIN_WINE)
  set(ORBELIN_WINE wine)
endif()
if(NOT DEFINED ORBELIN_WINEPREFIX)
  set(ORBELIN_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR env "WINEPREFIX=${ORBELIN_WINEPREFIX}" WINEDEBUG=-all "${ORBELIN_WINE}")
