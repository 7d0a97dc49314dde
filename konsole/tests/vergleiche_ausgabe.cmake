# Runs PROG with empty standard input and compares its standard output with
# the file EXPECTED byte for byte; the exit status must be 0. EMULATOR, if
# given, runs PROG (a cross build's program under qemu).
execute_process(COMMAND ${EMULATOR} ${PROG} INPUT_FILE /dev/null
  OUTPUT_FILE ${PROG}.out RESULT_VARIABLE rc TIMEOUT 20)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROG} exited with ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${PROG}.out ${EXPECTED}
  RESULT_VARIABLE diff)
if(NOT diff EQUAL 0)
  message(FATAL_ERROR "output of ${PROG} differs from ${EXPECTED}")
endif()
