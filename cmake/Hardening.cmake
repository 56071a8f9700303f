# TARQUEN_HARDEN (the release preset, from which the package is made): every target of this
# project is built with the distribution's hardening flags, asked of dpkg-buildflags as a
# Debian package build asks for them: the stack protector, fortified C library calls
# (_FORTIFY_SOURCE), full RELRO and immediate binding. Debian 12's dpkg does not know yet the
# stack clash protection and the control-flow protection (CET) its successor adds for amd64;
# where dpkg leaves them out and the compiler has them, they are added here. Only the
# hardening: the optimisation and debug options dpkg also gives are the build type's.
# The sanitizer, fuzzing and WebAssembly builds instrument the code their own way and leave
# this off.
option(TARQUEN_HARDEN "Build with the distribution's hardening flags (dpkg-buildflags)" OFF)

set(TARQUEN_HARDEN_COMPILE_OPTIONS "")
set(TARQUEN_HARDEN_LINK_OPTIONS "")
if(TARQUEN_HARDEN)
  if(TARQUEN_SANITIZE OR TARQUEN_FUZZ OR EMSCRIPTEN)
    message(FATAL_ERROR "TARQUEN_HARDEN is for the release build, not with sanitizers, "
                        "fuzzers or emscripten")
  endif()
  find_program(TARQUEN_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  set(dpkg_flags "")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-all"
              "DEB_CXXFLAGS_MAINT_STRIP=-g -O2" ${TARQUEN_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    if(kind STREQUAL "LDFLAGS")
      list(APPEND TARQUEN_HARDEN_LINK_OPTIONS ${flags})
    else()
      list(APPEND TARQUEN_HARDEN_COMPILE_OPTIONS ${flags})
    endif()
  endforeach()
  include(CheckCXXCompilerFlag)
  foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "tarquen_has${flag}" known)
    if(NOT flag IN_LIST TARQUEN_HARDEN_COMPILE_OPTIONS)
      check_cxx_compiler_flag(${flag} ${known})
      if(${known})
        list(APPEND TARQUEN_HARDEN_COMPILE_OPTIONS ${flag})
      endif()
    endif()
  endforeach()
  message(STATUS "Hardening: ${TARQUEN_HARDEN_COMPILE_OPTIONS}; linking: ${TARQUEN_HARDEN_LINK_OPTIONS}")
endif()
