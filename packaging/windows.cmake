# The Windows zip: `cpack -G ZIP` in the build folder (scripts/windows makes
# it) holds nuldev.exe, stripped, and its texts under names that open in any
# editor: README.txt, LICENSE.txt and the manual page as plain text,
# MANUAL.txt. Texts keep their LF line ends, as every Windows editor of
# today reads them.
find_program(MANDOC mandoc REQUIRED)
add_custom_command(OUTPUT MANUAL.txt
                   COMMAND ${MANDOC} -T ascii -O width=78 ${PROJECT_SOURCE_DIR}/nuldev.1 | col -b -x > MANUAL.txt
                   DEPENDS nuldev.1 VERBATIM)
add_custom_target(nuldev_manual_text ALL DEPENDS MANUAL.txt)

install(TARGETS nuldev RUNTIME DESTINATION .)
install(FILES README.md DESTINATION . RENAME README.txt)
install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${CMAKE_BINARY_DIR}/MANUAL.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME nuldev)
set(CPACK_PACKAGE_VENDOR "NULDEV developers")
set(CPACK_SYSTEM_NAME windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
