# The number field of the Lupe's bit view.
suite_fuzz(lupe_zahl_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/lupe_zahl_fuzz.cpp LIBS lupe_logik)
