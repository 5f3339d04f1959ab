# Building for the browser with Emscripten: the calculator, the toolkit and
# the console's core as they are, with the browser back end instead of the
# terminal.

# emcc runs its JavaScript optimiser under Node.js, which finds Debian's
# acorn only through NODE_PATH.
set(NULDEV_EMCC_ENV "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${NULDEV_EMCC_ENV}")
# Node.js 20's own fetch trips up Emscripten 3.1.6's start-up code.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)
# The tests' key scripts end by an exception thrown through the calculator's
# code, which must be built to pass it on.
if(NULDEV_TESTS)
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
endif()
