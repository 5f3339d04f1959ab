# The compiler warnings every target of the project's own code is built with.
option(NULDEV_WERROR "Treat compiler warnings as errors" OFF)
add_library(nuldev_warnings INTERFACE)
target_compile_options(nuldev_warnings INTERFACE -Wall -Wextra $<$<BOOL:${NULDEV_WERROR}>:-Werror>)
# GCC 12 warns of an overlapping copy inside std::string's own code when it
# inlines it at -O3 (GCC bug 105329), as the Windows build's Release does;
# it is no fault of the code here.
if(WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(nuldev_warnings INTERFACE -Wno-restrict)
endif()
