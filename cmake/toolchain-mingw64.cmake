# Cross-building the Windows side (model, automation core, COM backend, imaging and their tests)
# with mingw-w64, and libjpeg-turbo for it (scripts/mingw-libjpeg.sh). The POSIX thread model,
# because std::thread and std::mutex need it in GCC 12.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ORBELIN_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ORBELIN_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORBELIN_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ORBELIN_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ORBELIN_MINGW_PREFIX})
# Libraries built for Windows by our scripts (the "mingw" preset names build/mingw-deps): searched
# like the compiler's own, since nothing outside the find roots is.
if(ORBELIN_MINGW_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${ORBELIN_MINGW_DEPS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static runtime: the executables then run under Wine without the mingw DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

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
