# zr_posters with a command line it cannot use says what is wrong in one line and exits with 2,
# before it opens any window.
foreach(args "--size;12x34;board.json" "--out" "--bogus;board.json" "--size;800x600")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY ${TOOL} ${args}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 20)
  string(REGEX MATCHALL "[^\n]+" lines "${err}")
  list(LENGTH lines count)
  if(NOT rc EQUAL 2 OR NOT count EQUAL 1 OR NOT err MATCHES "^zr_posters: .*\\(usage: zr_posters ")
    message(FATAL_ERROR "zr_posters ${args}: expected one usage line and exit status 2, got ${rc}:\n${out}${err}")
  endif()
endforeach()
