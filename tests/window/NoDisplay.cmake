# Without any display the game says so in one error line and exits with status 1.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
                        ${GAME} --no-sound
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 30)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "expected exit status 1, got ${rc}: ${out}${err}")
endif()
string(REPLACE ";" "," flat "${err}")  # a list would split at semicolons
string(REGEX MATCHALL "[^\n]+" lines "${flat}")
list(LENGTH lines count)
if(NOT count EQUAL 1 OR NOT err MATCHES "\\[error\\] window: no display")
  message(FATAL_ERROR "expected one error line about the display, got:\n${err}")
endif()
