# The C libraries of the WebAssembly build, made from Debian's source packages
# by scripts/wasm_bibliotheken.sh into a cache outside the preset's build
# folder (the first configure fetches and builds them, later ones find them):
# suite::xlsxwriter (libxlsxwriter with its minizip, and zlib), suite::mpfr
# (MPFR over GMP) and suite::gmpxx (GMP's C++ class with GMP).
# The environment variable SUITE_WASM_BIBLIOTHEKEN names another cache, one
# that outlives the checkout (CI keeps it beside the compiler cache).
if(DEFINED ENV{SUITE_WASM_BIBLIOTHEKEN})
  set(vorgabe $ENV{SUITE_WASM_BIBLIOTHEKEN})
else()
  set(vorgabe ${PROJECT_SOURCE_DIR}/build/wasm-bibliotheken)
endif()
set(SUITE_WASM_BIBLIOTHEKEN ${vorgabe} CACHE PATH "Cache of the C libraries built for WebAssembly")
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/wasm_bibliotheken.sh ${SUITE_WASM_BIBLIOTHEKEN}
                RESULT_VARIABLE ergebnis)
if(NOT ergebnis EQUAL 0)
  message(FATAL_ERROR "The C libraries for WebAssembly could not be built (see above)")
endif()

set(prefix ${SUITE_WASM_BIBLIOTHEKEN}/prefix)
add_library(suite_wasm_z STATIC IMPORTED)
set_target_properties(suite_wasm_z PROPERTIES IMPORTED_LOCATION ${prefix}/lib/libz.a)
add_library(suite_wasm_xlsxwriter STATIC IMPORTED)
set_target_properties(suite_wasm_xlsxwriter PROPERTIES IMPORTED_LOCATION ${prefix}/lib/libxlsxwriter.a
                      INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include
                      INTERFACE_LINK_LIBRARIES suite_wasm_z)
add_library(suite::xlsxwriter ALIAS suite_wasm_xlsxwriter)
add_library(suite_wasm_gmp STATIC IMPORTED)
set_target_properties(suite_wasm_gmp PROPERTIES IMPORTED_LOCATION ${prefix}/lib/libgmp.a
                      INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include)
add_library(suite_mpfr STATIC IMPORTED)
set_target_properties(suite_mpfr PROPERTIES IMPORTED_LOCATION ${prefix}/lib/libmpfr.a
                      INTERFACE_LINK_LIBRARIES suite_wasm_gmp)
add_library(suite::mpfr ALIAS suite_mpfr)
add_library(suite_gmpxx STATIC IMPORTED)
set_target_properties(suite_gmpxx PROPERTIES IMPORTED_LOCATION ${prefix}/lib/libgmpxx.a
                      INTERFACE_LINK_LIBRARIES suite_wasm_gmp)
add_library(suite::gmpxx ALIAS suite_gmpxx)
# A rebuilt cache configures anew.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${prefix}/fertig)
