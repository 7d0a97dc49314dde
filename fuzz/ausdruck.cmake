# The expression lab: its reader and the whole display of what it reads.
suite_fuzz(ausdruck_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/ausdruck_fuzz.cpp LIBS ausdruck_logik)
