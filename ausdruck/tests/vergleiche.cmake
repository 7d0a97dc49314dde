# Runs PROG with the arguments ARGS (separated by "|") and empty standard
# input; its standard output must equal the file EXPECTED byte for byte and
# its exit status STATUS (default 0). STDERR, if given, is the file its
# standard error must equal. EMULATOR, if given, runs PROG (node for
# WebAssembly, qemu for a cross build).
string(REPLACE "|" ";" argumente "${ARGS}")
if(NOT DEFINED STATUS)
  set(STATUS 0)
endif()
get_filename_component(name ${EXPECTED} NAME_WE)
set(aus ${CMAKE_CURRENT_BINARY_DIR}/${name}.out)
execute_process(COMMAND ${EMULATOR} ${PROG} ${argumente} INPUT_FILE /dev/null
  OUTPUT_FILE ${aus} ERROR_FILE ${aus}.err RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL STATUS)
  file(READ ${aus}.err fehler)
  message(FATAL_ERROR "${PROG} exited with ${rc} instead of ${STATUS}: ${fehler}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${aus} ${EXPECTED} RESULT_VARIABLE diff)
if(NOT diff EQUAL 0)
  message(FATAL_ERROR "output of ${PROG} (${aus}) differs from ${EXPECTED}")
endif()
if(DEFINED STDERR)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${aus}.err ${STDERR} RESULT_VARIABLE diff)
  if(NOT diff EQUAL 0)
    message(FATAL_ERROR "standard error of ${PROG} (${aus}.err) differs from ${STDERR}")
  endif()
endif()
