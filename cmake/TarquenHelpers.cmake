# tarquen_expose_headers(<target>)
# An include folder of the target's own, holding links to exactly the headers (and the .inc
# data files included like them) listed among its sources, each under its path from the top of
# the tree: "calc/fixed4.h" is found by calc and by whatever links calc, and by nothing else. A library (or INTERFACE library) exposes it to
# those that link it, an executable only to itself.
function(tarquen_expose_headers target)
  get_target_property(type ${target} TYPE)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(folder ${PROJECT_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${folder})  # a header no longer listed is no longer found
  file(MAKE_DIRECTORY ${folder})
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.(h|inc)$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE header)
    cmake_path(RELATIVE_PATH header BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE spelling)
    if(spelling MATCHES "^\\.\\./")
      message(FATAL_ERROR "${target} lists ${header}, which lies outside the tree")
    endif()
    cmake_path(GET spelling PARENT_PATH parent)
    file(MAKE_DIRECTORY ${folder}/${parent})
    file(CREATE_LINK ${header} ${folder}/${spelling} SYMBOLIC)
  endforeach()
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${folder})
  elseif(type MATCHES "_LIBRARY$")
    target_include_directories(${target} PUBLIC ${folder})
  else()
    target_include_directories(${target} PRIVATE ${folder})
  endif()
endfunction()

# tarquen_add_interface(<name> <headers...> [LINK <targets...>])
# A header-only layer: its headers, exposed as tarquen_expose_headers says, and the layers
# they include.
function(tarquen_add_interface name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "LINK")
  add_library(${name} INTERFACE ${ARG_UNPARSED_ARGUMENTS})
  target_compile_features(${name} INTERFACE cxx_std_20)
  target_link_libraries(${name} INTERFACE ${ARG_LINK})
  tarquen_expose_headers(${name})
endfunction()

# tarquen_target_defaults(<target> [STANDARD <n>])
# Settings every target of this project shares, applied per target: C++20 unless STANDARD
# names another. Its headers are exposed (tarquen_expose_headers) once its directory has listed
# all of them, so sources added later with target_sources count too.
function(tarquen_target_defaults target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "STANDARD" "")
  if(NOT ARG_STANDARD)
    set(ARG_STANDARD 20)
  endif()
  target_compile_features(${target} PUBLIC cxx_std_${ARG_STANDARD})
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  cmake_language(EVAL CODE "cmake_language(DEFER CALL tarquen_expose_headers [[${target}]])")
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wshadow
                                             ${TARQUEN_HARDEN_COMPILE_OPTIONS})
    target_link_options(${target} PRIVATE ${TARQUEN_HARDEN_LINK_OPTIONS})
    if(TARQUEN_SANITIZE)
      target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=undefined
                                               -fno-omit-frame-pointer)
      target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
  endif()
endfunction()

# tarquen_add_test(<name> SOURCES <files...> LIBRARIES <targets...> [ENVIRONMENT <VAR=value...>])
# One executable, registered with CTest under its own name.
function(tarquen_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;LIBRARIES;ENVIRONMENT")
  add_executable(${name} ${ARG_SOURCES})
  tarquen_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
  if(EMSCRIPTEN)
    # Run under node: exit with main's status, grow memory for long texts, and load the .wasm
    # from disk (node 20 would otherwise take the generated script for a browser and fetch it).
    target_link_options(${name} PRIVATE -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
    # emcmake's own emulator line passes a flag node 20 rejects, so name node here.
    find_program(TARQUEN_NODE NAMES node nodejs REQUIRED)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
                                             "${TARQUEN_NODE};--no-experimental-fetch")
  endif()
  add_test(NAME ${name} COMMAND ${name})
  if(ARG_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
endfunction()

# A test that needs a tool which is not installed skips: it exits 77, or a Qt test says
# "SKIP   :" (QSKIP). Under CI (the CI environment variable set, as .ci/run is run, when the
# tree is configured) every tool is installed, so a skip means a broken install step: it
# fails the test instead.
if(DEFINED ENV{CI} AND NOT "$ENV{CI}" MATCHES "^(|0|[Ff]alse|[Nn]o)$")
  set(TARQUEN_SKIPS_FAIL ON)
  message(STATUS "CI: a test that would skip for a missing tool fails")
else()
  set(TARQUEN_SKIPS_FAIL OFF)
endif()

# tarquen_skips_when_missing(<test...>)
# Applies the rule above to each test.
function(tarquen_skips_when_missing)
  foreach(test IN LISTS ARGN)
    if(TARQUEN_SKIPS_FAIL)
      set_tests_properties(${test} PROPERTIES FAIL_REGULAR_EXPRESSION "(^|\n)SKIP   : ")
    else()
      set_tests_properties(${test} PROPERTIES SKIP_RETURN_CODE 77
                                              SKIP_REGULAR_EXPRESSION "(^|\n)SKIP   : ")
    endif()
  endforeach()
endfunction()
