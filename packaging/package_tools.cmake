# Read by cpack before it makes a package: the Debian package's dependencies
# are found by dpkg-shlibdeps, without which CPack would make a package that
# depends on nothing. Missing, it stops cpack (scripts/package installs it).
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(NULDEV_DPKG_SHLIBDEPS dpkg-shlibdeps)
  find_program(NULDEV_FILE file)
  if(NOT EXISTS "${NULDEV_DPKG_SHLIBDEPS}" OR NOT EXISTS "${NULDEV_FILE}")
    message(FATAL_ERROR "The Debian package's dependencies are found with dpkg-shlibdeps and file, "
                        "of the Debian packages dpkg-dev and file: install both (apt-get install dpkg-dev file) "
                        "or make the package with scripts/package, which installs them.")
  endif()
endif()
