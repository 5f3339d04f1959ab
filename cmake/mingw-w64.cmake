# Cross-building for 64-bit Windows with Debian's mingw-w64 compilers
# (g++-mingw-w64-x86-64): cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake.
# The posix-threads variant, whose libstdc++ has std::thread and friends;
# the program is linked statically, so no threads DLL comes with it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MINGW_TRIPLET x86_64-w64-mingw32)

find_program(CMAKE_C_COMPILER NAMES ${MINGW_TRIPLET}-gcc-posix ${MINGW_TRIPLET}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${MINGW_TRIPLET}-g++-posix ${MINGW_TRIPLET}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${MINGW_TRIPLET}-windres)

# Libraries and headers for the target come from the cross root only; the
# build's own tools from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs built here run under wine, when it is installed, in a wine
# prefix inside the build folder (made at the first run, which is slow),
# with wine's own messages off and its server's folder in the build folder
# too, not in /tmp.
find_program(NULDEV_WINE NAMES wine wine64)
if(NULDEV_WINE)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/tmp)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      env WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix TMPDIR=${CMAKE_BINARY_DIR}/tmp WINEDEBUG=-all ${NULDEV_WINE})
endif()
