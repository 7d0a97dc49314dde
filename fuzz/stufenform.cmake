# Equation-file reader of Stufenform, with the eliminations on what it read.
suite_fuzz(stufenform_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/stufenform_fuzz.cpp LIBS stufenform_logik)
