add_executable(bench_ausdruck ${CMAKE_CURRENT_LIST_DIR}/bench_ausdruck.cpp)
target_link_libraries(bench_ausdruck PRIVATE ausdruck_logik benchmark::benchmark)
