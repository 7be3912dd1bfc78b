# Draws one poster under Xvfb and checks the picture: the board and both characters on it.
file(REMOVE_RECURSE ${OUT})
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${TOOL} --out ${OUT} --size 640x360 ${BOARD}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 100)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "zr_posters exited with ${rc}: ${out}${err}")
endif()
if(NOT out MATCHES "Poster0.png")
  message(FATAL_ERROR "zr_posters did not name its picture: ${out}")
endif()
execute_process(COMMAND ${CHECK} ${OUT}/Poster0.png OUTPUT_VARIABLE check RESULT_VARIABLE rc)
message("${check}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the poster check failed")
endif()
