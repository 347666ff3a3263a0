# The mingw-w64 cross compilers for 64-bit Windows, and where their own libraries are: what
# every Windows build here shares, Qt's (scripts/mingw-qt.sh) and libjpeg's included. The POSIX
# thread model, because std::thread and std::mutex need it in GCC 12. Qt's prefix name holds a
# hash of this file: a change here builds Qt anew.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ORBELIN_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ORBELIN_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORBELIN_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ORBELIN_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ORBELIN_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static runtime: the executables, and Qt's DLLs and plugins, then run under Wine or Windows
# without the mingw DLLs (libstdc++, libgcc, winpthread) beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
