# Cross-compiling for 64-bit Windows on Debian with the MinGW-w64 compiler (POSIX threads,
# which std::thread needs). Used by scripts/windows.sh and by the SFML build it starts.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LUMIVOR_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LUMIVOR_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LUMIVOR_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${LUMIVOR_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${LUMIVOR_MINGW_PREFIX})
# Programs run on the build machine; libraries and headers may also come from outside the
# MinGW root, where SFML's bundled Windows dependencies and our own cached SFML live.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Tests and tools built for Windows run under Wine.
find_program(LUMIVOR_WINE wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(LUMIVOR_WINE wine64 wine)
if(LUMIVOR_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LUMIVOR_WINE})
endif()
