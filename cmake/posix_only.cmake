# NULDEV_POSIX_ONLY: the program's own code compiled with only POSIX 2008 of
# the C library declared, no GNU extensions, as a stand-in for macOS and the
# BSDs, which have none of them. The command line and the tests are left as
# they are: the standard library's streams that nlohmann-json and GoogleTest
# include need glibc's extensions themselves (libc++'s strtoll_l and the like,
# libstdc++'s syscall), which the other systems' C libraries provide in their
# own way. Front ends and back ends still get what their libraries' own flags
# ask for (ncursesw's -D_XOPEN_SOURCE=600).
option(NULDEV_POSIX_ONLY "Compile the program's own code with only POSIX 2008 declared" OFF)

# Adds the flags to every target built in those of the folders named that
# the build has added.
function(nuldev_posix_only)
  if(NOT NULDEV_POSIX_ONLY)
    return()
  endif()
  get_property(added DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
  foreach(folder IN LISTS ARGN)
    if(NOT ${PROJECT_SOURCE_DIR}/${folder} IN_LIST added)
      continue()
    endif()
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        target_compile_options(${target} PRIVATE -U_GNU_SOURCE -D_POSIX_C_SOURCE=200809L)
      endif()
    endforeach()
  endforeach()
endfunction()
