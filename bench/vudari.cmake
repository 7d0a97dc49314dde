# Vudari: headless generation against snprintf, and "Create Zahlen" in the
# window against the headless generation.
add_executable(bench_vudari ${CMAKE_CURRENT_LIST_DIR}/bench_vudari.cpp)
target_link_libraries(bench_vudari PRIVATE vudari_logik benchmark::benchmark)

if(SUITE_WITH_GUI)
  add_executable(bench_vudari_fenster ${CMAKE_CURRENT_LIST_DIR}/bench_vudari_fenster.cpp)
  target_link_libraries(bench_vudari_fenster PRIVATE vudari_fenster Qt6::Test benchmark::benchmark)
endif()
