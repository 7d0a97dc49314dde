# The settings file: reading a 16 MiB KRT.INI against copying its bytes, and
# the reader's peak memory against the file size.
add_executable(bench_einstellungen ${CMAKE_CURRENT_LIST_DIR}/bench_einstellungen.cpp)
target_link_libraries(bench_einstellungen PRIVATE einstellungen benchmark::benchmark)
