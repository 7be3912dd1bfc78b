# The desktop smoke test: plays the lift level's solution in the real game under Xvfb, then checks
# that the level was won and that the screenshot shows the board and both characters. The run is
# written as a replay, which the window then plays back at 4x to the same win, and the simulator
# checks headless.
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1920x1080x24" ${GAME} --level-file ${LEVEL} --moves "R R R"
          --screenshot ${OUT} --size 1280x720 --no-sound --save-replay ${REPLAY}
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

execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1920x1080x24" ${GAME} --replay ${REPLAY} --level-file ${LEVEL}
          --replay-speed 4 --screenshot ${OUT_REPLAY} --size 1280x720 --no-sound
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 100)
message("${out}")
if(NOT rc EQUAL 0 OR NOT out MATCHES "result: win moves 3")
  message(FATAL_ERROR "the replay did not play back to the win (status ${rc}): ${out}\n${err}")
endif()
execute_process(COMMAND ${CHECK} ${OUT_REPLAY} OUTPUT_VARIABLE check RESULT_VARIABLE rc)
message("${check}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the replay's screenshot check failed")
endif()
execute_process(COMMAND ${SIM} --replay ${REPLAY} --level-file ${LEVEL} OUTPUT_QUIET ERROR_VARIABLE err
                RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the simulator did not play the replay to its end (status ${rc}): ${err}")
endif()
