# The Lupe's exact view of an equation file: reader, exact solution, runs.
suite_fuzz(lupe_system_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/lupe_system_fuzz.cpp LIBS lupe_logik)
