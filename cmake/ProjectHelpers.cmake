# Small helpers shared by every folder's CMakeLists.txt.

# Warnings for our own targets (never for third-party code).
function(cchess_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# Link-time optimisation for the hot code (the search calls across several files of the core) in
# Release builds, where the toolchain supports it.
function(cchess_optimize_across_files)
  include(CheckIPOSupported)
  check_ipo_supported(RESULT supported OUTPUT reason LANGUAGES CXX)
  if(supported)
    set_property(TARGET ${ARGN} PROPERTY INTERPROCEDURAL_OPTIMIZATION_RELEASE TRUE)
  else()
    message(STATUS "No link-time optimisation: ${reason}")
  endif()
endfunction()

function(cchess_add_subdirectory_if_present dir)
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
    add_subdirectory(${dir})
  endif()
endfunction()

# Adds every immediate subfolder of `dir` that has a CMakeLists.txt, in name order,
# so that a layer adds its tests, benchmarks or fuzzers without touching a shared file.
function(cchess_add_each_subdirectory dir)
  file(GLOB children RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}/${dir}" "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt")
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# One GoogleTest executable per layer, its cases registered one by one with CTest
# (so `ctest -j` runs them in parallel) and labelled with the layer's name.
#   cchess_add_gtest(NAME rules_tests LABEL rules SOURCES a.cpp b.cpp LIBS cchess_core)
function(cchess_add_gtest)
  cmake_parse_arguments(ARG "" "NAME;LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  cchess_target_warnings(${ARG_NAME})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  # Leak and race checks skip only the system libraries listed in the suppressions files; child
  # programs that a test starts inherit the settings.
  # One setting per build (a list would not survive test discovery): a build has one of the two.
  if(CCHESS_SANITIZE MATCHES "thread")
    set(environment "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizers/tsan.supp")
  else()
    set(environment "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizers/lsan.supp")
  endif()
  gtest_discover_tests(${ARG_NAME}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    PROPERTIES LABELS ${ARG_LABEL} TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${environment}")
endfunction()

# A libFuzzer target; built only with the `fuzz` preset (clang).
#   cchess_add_fuzzer(NAME fuzz_fen SOURCES fuzz_fen.cpp LIBS cchess_core)
function(cchess_add_fuzzer)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS})
  target_compile_options(${ARG_NAME} PRIVATE -fsanitize=fuzzer)
  target_link_options(${ARG_NAME} PRIVATE -fsanitize=fuzzer)
  cchess_target_warnings(${ARG_NAME})
endfunction()

# A Google Benchmark executable under bench/.
function(cchess_add_benchmark)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  cchess_target_warnings(${ARG_NAME})
endfunction()
