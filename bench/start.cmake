# Start-up of the five windowed programs under Xvfb, from process start to
# the first painted window, against an empty Qt window in the same run.
if(SUITE_WITH_GUI)
  add_executable(start_leer ${CMAKE_CURRENT_LIST_DIR}/start_leer.cpp)
  target_link_libraries(start_leer PRIVATE Qt6::Widgets)

  add_executable(bench_start ${CMAKE_CURRENT_LIST_DIR}/bench_start.cpp)
  target_link_libraries(bench_start PRIVATE benchmark::benchmark)
  add_dependencies(bench_start start_sonde start_leer ausloeschung vudari davadur stufenform lupe)
  file(GLOB beispiele ${PROJECT_SOURCE_DIR}/stufenform/examples/*.dat)
  list(JOIN beispiele ":" beispiele)
  target_compile_definitions(bench_start PRIVATE
    START_SONDE="$<TARGET_FILE:start_sonde>"
    START_LEER="$<TARGET_FILE:start_leer>"
    START_AUSLOESCHUNG="$<TARGET_FILE:ausloeschung>"
    START_VUDARI="$<TARGET_FILE:vudari>"
    START_DAVADUR="$<TARGET_FILE:davadur>"
    START_STUFENFORM="$<TARGET_FILE:stufenform>"
    START_LUPE="$<TARGET_FILE:lupe>"
    START_BEISPIELE="${beispiele}"
    START_KRT_INI="${CMAKE_CURRENT_LIST_DIR}/start_krt.ini"
    SUITE_PAKET="${SUITE_PAKET}")
endif()
