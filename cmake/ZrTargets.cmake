# Shared compile settings and helpers for every target of the project.
add_library(zr_options INTERFACE)
target_compile_options(zr_options INTERFACE -Wall -Wextra -Wpedantic -Werror)
target_include_directories(zr_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(zr_options INTERFACE
  ZR_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  ZR_VERSION="${PROJECT_VERSION}")
if(ZR_SANITIZE)
  target_compile_options(zr_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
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
  target_link_libraries(${name} PRIVATE zr_options ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ZR_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# zr_bench(NAME SOURCES... [DEPS targets...])
function(zr_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE zr_options ${ARG_DEPS} benchmark::benchmark)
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
