# Shared compile settings and helpers for every target of the project.
add_library(zr_options INTERFACE)
target_compile_options(zr_options INTERFACE -Wall -Wextra -Wpedantic -Werror)
# NOTE: GCC 12 reports false -Wrestrict overlaps inside std::string at -O3 (the Release build); the
# warning stays on for every other compiler and level.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(zr_options INTERFACE $<$<CONFIG:Release>:-Wno-restrict>)
endif()
target_include_directories(zr_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(zr_options INTERFACE
  ZR_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  ZR_VERSION="${PROJECT_VERSION}")
# The game reports bad files and arguments by exceptions, which the browser build must catch too.
if(EMSCRIPTEN)
  # The library's coroutines are still the experimental ones, and the physics' branch-free tests
  # combine booleans bitwise on purpose.
  target_compile_options(zr_options INTERFACE -fexceptions -Wno-deprecated-experimental-coroutine
                                              -Wno-bitwise-instead-of-logical)
  target_link_options(zr_options INTERFACE -fexceptions)
endif()
if(ZR_SANITIZE)
  target_compile_options(zr_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(zr_options INTERFACE -fsanitize=address,undefined)
endif()

# Fuzzing (scripts/fuzz.sh): every target gets libFuzzer coverage hooks and ASan + UBSan, so the
# libraries a fuzz target links are explored too; only clang has libFuzzer.
option(ZR_FUZZ "Build the libFuzzer targets of tests/fuzz (clang only)" OFF)
if(ZR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ZR_FUZZ needs clang (CXX=clang++-14), not ${CMAKE_CXX_COMPILER_ID}")
  endif()
  target_compile_options(zr_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(zr_options INTERFACE -fsanitize=address,undefined)
endif()

# zr_library(NAME SOURCES... [DEPS targets...])
function(zr_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC zr_options ${ARG_DEPS})
endfunction()

# zr_test(NAME SOURCES... [DEPS targets...]): one GoogleTest executable, its tests listed in ctest.
function(zr_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE zr_options ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  # Test bodies are long runs of assertion expansions: optimising them costs half the build and
  # buys nothing, while the libraries under test keep the configuration's full optimisation.
  target_compile_options(${name} PRIVATE $<$<CONFIG:Release>:-O0>)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ZR_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# zr_bench(NAME SOURCES... [DEPS targets...])
function(zr_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE zr_options ${ARG_DEPS} benchmark::benchmark)
endfunction()

# zr_fuzz(NAME SOURCES... [DEPS targets...]): one libFuzzer executable in <build>/fuzz; only with ZR_FUZZ.
function(zr_fuzz name)
  if(NOT ZR_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE zr_options ${ARG_DEPS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(zr_fuzz_all ${name})
endfunction()

# Adds every direct subfolder of the current folder that holds a CMakeLists.txt.
macro(zr_add_subfolders)
  file(GLOB _zr_children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _zr_children)
  foreach(_zr_child IN LISTS _zr_children)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_zr_child}/CMakeLists.txt)
      add_subdirectory(${_zr_child})
    endif()
  endforeach()
endmacro()
