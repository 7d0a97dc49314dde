# Settings-file reader ("KRT.INI"): profile rules, general and printer settings.
suite_fuzz(einstellungen_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/einstellungen_fuzz.cpp LIBS suite::einstellungen)
