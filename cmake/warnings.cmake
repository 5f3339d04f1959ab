# The compiler warnings every target of the project's own code is built with.
option(NULDEV_WERROR "Treat compiler warnings as errors" OFF)
add_library(nuldev_warnings INTERFACE)
target_compile_options(nuldev_warnings INTERFACE -Wall -Wextra $<$<BOOL:${NULDEV_WERROR}>:-Werror>)
