# ncursesw for the terminal back end, as the target nuldev_curses: from
# pkg-config where it describes ncursesw (Debian, the BSDs' ports), or else
# from CMake's own search for curses with its wide-character functions
# (macOS's system curses, which has no .pc file).
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(NCURSESW IMPORTED_TARGET GLOBAL ncursesw)
endif()
add_library(nuldev_curses INTERFACE)
if(TARGET PkgConfig::NCURSESW)
  target_link_libraries(nuldev_curses INTERFACE PkgConfig::NCURSESW)
else()
  set(CURSES_NEED_NCURSES TRUE)
  set(CURSES_NEED_WIDE TRUE)
  find_package(Curses REQUIRED)
  target_include_directories(nuldev_curses INTERFACE ${CURSES_INCLUDE_DIRS})
  # The wide-character functions, which ncurses's header declares only when asked.
  target_compile_definitions(nuldev_curses INTERFACE NCURSES_WIDECHAR=1)
  target_compile_options(nuldev_curses INTERFACE ${CURSES_CFLAGS})
  target_link_libraries(nuldev_curses INTERFACE ${CURSES_LIBRARIES})
endif()
