# Helpers shared by every module's CMakeLists.txt.
#
# hub_module(NAME SOURCES... [DEPS targets...])
#   A static library for one module (engine_core, engine_audio, bird, ...). Its headers are
#   included by path from the repository root ("engine/core/engine.h").
# hub_test(NAME SOURCES... [DEPS targets...] [USES_DISPLAY])
#   A GoogleTest executable registered with CTest; USES_DISPLAY ones open windows and never
#   run alongside each other.
# hub_bench(NAME SOURCES... [DEPS targets...])
#   A Google Benchmark executable (built, never run by CTest).

set(HUB_WARNINGS -Wall -Wextra -Wpedantic)
# Test time limits are multiplied by this: an emulated build (arm64 under qemu) runs slower.
set(HUB_TEST_TIME_SCALE 1 CACHE STRING "Factor for the time limits of tests")

function(hub_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${HUB_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

function(hub_test name)
  cmake_parse_arguments(ARG "USES_DISPLAY" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${HUB_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} hub_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  set(properties ENVIRONMENT "HUB_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  # The engine's own test programs carry the label "engine" (CI runs them alone on arm64).
  if(name MATCHES "^engine_")
    list(APPEND properties LABELS engine)
  endif()
  if(ARG_USES_DISPLAY)
    # Windows on one shared (virtual) display see each other's pointer and focus: one at a time.
    list(APPEND properties RESOURCE_LOCK display)
  endif()
  math(EXPR discovery "60 * ${HUB_TEST_TIME_SCALE}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT ${discovery} PROPERTIES ${properties})
endfunction()

function(hub_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${HUB_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
