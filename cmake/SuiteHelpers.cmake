# Warnings carried by every target of the suite: set for the whole tree, so
# programs, libraries, tests, benchmarks and fuzz targets all have them.
set(SUITE_WARNINGS -Wall -Wextra -Wshadow -Wconversion -Wdouble-promotion -Wno-sign-conversion)
add_compile_options(${SUITE_WARNINGS})

# suite_test(NAME SOURCES... LIBS ... [LABELS ...] [PREFIX p] [GUI])
# PREFIX goes before every test name (a second build of the same tests).
# One GoogleTest executable, discovered into CTest, linked with the shared
# test support (suite::testhilfe). GUI tests run on the offscreen platform so
# they need no display.
function(suite_test name)
  cmake_parse_arguments(T "GUI" "PREFIX" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT BUILD_TESTING)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} suite::testhilfe GTest::gtest GTest::gmock)
  if(NOT "GTest::gtest_main" IN_LIST T_LIBS AND NOT T_GUI)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  # WebAssembly: the objects are compiled and optimised as everywhere; the
  # test programs' link skips Binaryen's and the JavaScript optimiser's -O2
  # passes, which take most of their build. The pages' modules keep them,
  # and the web tests check those.
  if(EMSCRIPTEN)
    target_link_options(${name} PRIVATE -O1)
  endif()
  # Each property gets one value: lists would be split on their way through
  # the script that gtest_discover_tests generates.
  set(platform "QT_QPA_PLATFORM=unset:")
  if(T_GUI)
    set(platform "QT_QPA_PLATFORM=set:offscreen")
  endif()
  list(JOIN T_LABELS "," labels)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    TEST_PREFIX "${T_PREFIX}"
    PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8" ENVIRONMENT_MODIFICATION "${platform}"
               LABELS "${labels}")
endfunction()

# Copies files next to an executable after each build (example files, …).
function(suite_copy_beside target)
  foreach(f ${ARGN})
    get_filename_component(n ${f} NAME)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} $<TARGET_FILE_DIR:${target}>/${n})
  endforeach()
endfunction()

# suite_fuzz(NAME SOURCES... LIBS ...)
# A libFuzzer target (asan preset only). CTest runs it briefly on its seed
# corpus fuzz/corpus/NAME; a longer run: build/asan/fuzz/NAME -max_total_time=600 fuzz/corpus/NAME
function(suite_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT SUITE_FUZZ)
    return()
  endif()
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(korpus ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
  set(arbeit ${CMAKE_CURRENT_BINARY_DIR}/${name}_korpus)
  add_test(NAME ${name}_kurz
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            sh -c "mkdir -p '${arbeit}' && exec '$<TARGET_FILE:${name}>' -max_total_time=20 -rss_limit_mb=2048 '${arbeit}' '${korpus}'")
  set_tests_properties(${name}_kurz PROPERTIES LABELS fuzz TIMEOUT 120)
endfunction()

# suite_fenster_test(TARGET CAPTION [WIDTH HEIGHT [CLICK_X CLICK_Y [EXPECT_CAPTION]]])
# Starts the real executable under an X server of its own (Xvfb): its window
# must appear with the caption and size; after a click at (x, y) it must still
# run, and a window EXPECT_CAPTION must appear when given. Leaves a screenshot
# beside the program.
function(suite_fenster_test target caption)
  if(NOT BUILD_TESTING)
    return()
  endif()
  add_test(NAME ${target}_fenster
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/fenster_test.sh $<TARGET_FILE:${target}>
            ${caption} ${ARGN})
  set_tests_properties(${target}_fenster PROPERTIES LABELS fenster TIMEOUT 60 RUN_SERIAL TRUE)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
    set_tests_properties(${target}_fenster PROPERTIES ENVIRONMENT "FENSTER_EMULATOR=${emulator}")
  endif()
endfunction()

# suite_programm(NAME
#   LOGIK sources... [LOGIK_LIBS libs...]
#   FENSTER sources... [FENSTER_LIBS libs...])
# One windowed program's libraries in the common layout <name>/logik,
# <name>/fenster: the logic library NAME_logik (no Qt; LOGIK_LIBS are its
# private dependencies) and the window library NAME_fenster (FENSTER_LIBS
# private). The executable is composed above them (suite_fensterprogramm).
# Sources name the layer's files relative to the program's folder; includes
# start at the repository root and name the program ("vudari/logik/…").
function(suite_programm name)
  cmake_parse_arguments(P "" "" "LOGIK;LOGIK_LIBS;FENSTER;FENSTER_LIBS" ${ARGN})
  add_library(${name}_logik STATIC ${P_LOGIK})
  target_include_directories(${name}_logik PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name}_logik PUBLIC suite::numerik PRIVATE ${P_LOGIK_LIBS})
  # The logic knows nothing of Qt: nothing for moc to do.
  set_target_properties(${name}_logik PROPERTIES AUTOMOC OFF)
  if(NOT SUITE_WITH_GUI)
    return()
  endif()
  add_library(${name}_fenster STATIC ${P_FENSTER})
  target_link_libraries(${name}_fenster PUBLIC ${name}_logik suite::basis Qt6::Widgets PRIVATE ${P_FENSTER_LIBS})
endfunction()

# suite_fensterprogramm(NAME CAPTION text LIBS libs...
#   [FENSTER_TEST width height [click_x click_y [expect_caption]]]
#   [BESIDE files...])
# The executable NAME of a windowed program from programme/NAME/main.cpp,
# linked with LIBS (its window, and what main.cpp wires to it, such as the
# Lupe), the files to copy beside it and the window smoke test with the
# caption. It lands in the build folder's NAME/ beside its libraries
# (build/release/vudari/vudari), where ./suite run starts it.
function(suite_fensterprogramm name)
  cmake_parse_arguments(P "" "CAPTION" "LIBS;FENSTER_TEST;BESIDE" ${ARGN})
  add_executable(${name} ${name}/main.cpp)
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${name})
  if(P_BESIDE)
    suite_copy_beside(${name} ${P_BESIDE})
  endif()
  suite_fenster_test(${name} "${P_CAPTION}" ${P_FENSTER_TEST})
endfunction()
