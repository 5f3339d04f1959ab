# Hardening, as a distribution builds its packages, for every program built
# here: position-independent executables, checked buffer functions (they need
# the optimiser, so not in a Debug build; any default the compiler has is
# replaced), a guard on stacks that hold arrays, and a relocation table that
# is resolved at start and then made read-only.
if(WIN32)
  # Windows' own: a relocatable image (ASLR, also above 4 GB) that runs with
  # no executable data. The guard on stacks stays; mingw-w64 has it from
  # libssp, linked into the program (a static build), so no DLL comes with
  # it. Checked buffer functions would need it too, for nothing the
  # program's own bounded formatting does not do already.
  add_compile_options(-fstack-protector-strong)
  add_link_options(-fstack-protector-strong -Wl,--dynamicbase -Wl,--nxcompat -Wl,--high-entropy-va)
else()
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(
    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE>
    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>
    -fstack-protector-strong)
  # The relocation flags are GNU ld's (and lld's, gold's): macOS's linker has none.
  include(CheckLinkerFlag)
  check_linker_flag(CXX "LINKER:-z,relro,-z,now" NULDEV_LINKER_HAS_RELRO)
  if(NULDEV_LINKER_HAS_RELRO)
    add_link_options(LINKER:-z,relro,-z,now)
  endif()
endif()
