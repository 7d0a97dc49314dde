add_executable(bench_format ${CMAKE_CURRENT_LIST_DIR}/bench_format.cpp)
target_link_libraries(bench_format PRIVATE suite::numerik benchmark::benchmark)
