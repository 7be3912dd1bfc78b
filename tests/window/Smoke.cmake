# The desktop smoke test: plays the lift level's solution in the real game under Xvfb, then checks
# that the level was won and that the screenshot shows the board and both characters.
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1920x1080x24" ${GAME} --level-file ${LEVEL} --moves "R R R"
          --screenshot ${OUT} --size 1280x720 --no-sound
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 100)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game exited with ${rc}: ${err}")
endif()
if(NOT out MATCHES "result: win")
  message(FATAL_ERROR "the level was not won: ${out}\n${err}")
endif()
execute_process(COMMAND ${CHECK} ${OUT} OUTPUT_VARIABLE check RESULT_VARIABLE rc)
message("${check}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the screenshot check failed")
endif()
