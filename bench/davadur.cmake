# Davadur: the root scans against a minimal loop of the same arithmetic, and
# the Extended scan through the window against the headless scan.
add_executable(bench_davadur ${CMAKE_CURRENT_LIST_DIR}/bench_davadur.cpp)
target_link_libraries(bench_davadur PRIVATE davadur_logik benchmark::benchmark)

if(SUITE_WITH_GUI)
  add_executable(bench_davadur_fenster ${CMAKE_CURRENT_LIST_DIR}/bench_davadur_fenster.cpp)
  target_link_libraries(bench_davadur_fenster PRIVATE davadur_fenster Qt6::Test benchmark::benchmark)
endif()
