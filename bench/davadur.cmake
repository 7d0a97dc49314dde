# Davadur: the root scans against a minimal loop of the same arithmetic, and
# the Extended scan through the window against the headless scan.
add_executable(bench_davadur ${CMAKE_CURRENT_LIST_DIR}/bench_davadur.cpp)
target_link_libraries(bench_davadur PRIVATE davadur_logik benchmark::benchmark)

if(SUITE_WITH_GUI)
  add_executable(bench_davadur_fenster ${CMAKE_CURRENT_LIST_DIR}/bench_davadur_fenster.cpp)
  target_link_libraries(bench_davadur_fenster PRIVATE davadur_fenster Qt6::Test benchmark::benchmark)
endif()

# The Extended scan with Extended in software in the same program, so that
# both models are measured in the same run: the scan's source compiled once
# more with the software model forced and its namespace renamed.
suite_weich_quellen(davadur_weich_quellen davadur_logik "(nullstellen|filter)\\.cpp$")
add_library(davadur_weich OBJECT ${CMAKE_CURRENT_LIST_DIR}/weich_davadur.cpp ${davadur_weich_quellen})
target_compile_definitions(davadur_weich PRIVATE SUITE_SOFT_EXTENDED davadur=davadur_weich)
target_link_libraries(davadur_weich PRIVATE davadur_logik suite::gmpxx)
target_link_libraries(bench_davadur PRIVATE davadur_weich)
