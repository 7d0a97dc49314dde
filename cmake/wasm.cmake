# WebAssembly with Debian's Emscripten (3.1.6, clang 14, libc++ 14). Every
# workaround this toolchain needs is here; the library gaps (std::bit_cast,
# std::jthread) are bridged in numerik/kompat.h.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Exceptions are off in Emscripten unless asked for, in compiling and linking
# alike; the number model reports its faults by exception. No contraction
# into fused multiply-add (the suite's flag, repeated for the libraries built
# here from source, such as GoogleTest).
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -ffp-contract=off")
set(CMAKE_C_FLAGS_INIT "-ffp-contract=off")

# Executables: the WebAssembly inside the .js file (Node 20's fetch breaks
# this Emscripten's loader for a separate .wasm file), the real file system
# of the machine (tests write temporary folders and read example files by
# absolute path), the exit status of main as the process's status, and a
# heap that grows (Vudari's 100000 numbers, GoogleTest's output).
# PRINTF_LONG_DOUBLE: printf's %Le and %La print a long double with all its
# digits (Emscripten's default goes through double; the tests print Extended
# values widened into long double that way). -g0 after
# the build type's -g: no debug information in the .js files, a tenth of the
# size, so that each of the many test runs starts faster.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-fexceptions -sSINGLE_FILE=1 -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -sPRINTF_LONG_DOUBLE=1 -g0")

# The linker's JavaScript optimizer finds Debian's acorn only through
# NODE_PATH; the launcher sets it for every link, whoever starts the build.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# Tests, and GoogleTest's discovery at build time, run the .js files
# under Node.js (Emscripten's file sets node as the emulator when it finds it).
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(SUITE_NODE NAMES node nodejs REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${SUITE_NODE})
endif()
