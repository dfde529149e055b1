# Cross-builds the Windows program on Linux with MinGW-w64 (Debian: g++-mingw-w64-x86-64-posix,
# binutils-mingw-w64-x86-64):
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
# The tests run under Wine when it is installed (CMAKE_CROSSCOMPILING_EMULATOR).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(HJ212_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HJ212_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HJ212_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${HJ212_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${HJ212_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The wine64 loader itself: the `wine` script prints a hint on every run.
find_program(HJ212_WINE64 wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(HJ212_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${HJ212_WINE64})
endif()
