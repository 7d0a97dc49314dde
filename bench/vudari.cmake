# Vudari: headless generation against snprintf, and "Create Zahlen" in the
# window against the headless generation.
add_executable(bench_vudari ${CMAKE_CURRENT_LIST_DIR}/bench_vudari.cpp)
target_link_libraries(bench_vudari PRIVATE vudari_logik benchmark::benchmark)

if(SUITE_WITH_GUI)
  add_executable(bench_vudari_fenster ${CMAKE_CURRENT_LIST_DIR}/bench_vudari_fenster.cpp)
  target_link_libraries(bench_vudari_fenster PRIVATE vudari_fenster Qt6::Test benchmark::benchmark)
endif()

# The generation with Extended in software in the same program (see davadur.cmake).
suite_weich_quellen(vudari_weich_quellen vudari_logik "experiment\\.cpp$")
add_library(vudari_weich OBJECT ${CMAKE_CURRENT_LIST_DIR}/weich_vudari.cpp ${vudari_weich_quellen})
target_compile_definitions(vudari_weich PRIVATE SUITE_SOFT_EXTENDED vudari=vudari_weich)
target_link_libraries(vudari_weich PRIVATE vudari_logik benchmark::benchmark)
target_link_libraries(bench_vudari PRIVATE vudari_weich)
