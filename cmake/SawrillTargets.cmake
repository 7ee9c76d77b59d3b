# sawrill_unity(<targets...>)
#
# Most of the compile of a sanitized file is the Qt, standard and
# GoogleTest headers it includes, parsed and instrumented again for each
# file (gtest's header alone costs a test file about three seconds of
# processor time): compiled in batches of files that share them, a library
# or a test executable takes a third to a half of the processor time. Every
# folder's library and tests compile so. A file whose names clash with
# another's in its batch would have to leave the batches
# (SKIP_UNITY_BUILD_INCLUSION): rather, give a helper of a file a name that
# says what it does, or share one copy of a helper that two files repeat.
function(sawrill_unity)
  if(SAWRILL_UNITY)
    set_target_properties(${ARGN} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # The files of a batch are included into it, so GCC takes each for a
    # header and warns of every test fixture of an unnamed namespace that a
    # test derives from; in a file of its own that is the usual form.
    foreach(target IN LISTS ARGN)
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endforeach()
  endif()
endfunction()

# sawrill_fixed_placement(<targets...>)
#
# Every function of these targets starts on a 64-byte line of code
# (-falign-functions=64) instead of on whichever 16-byte boundary the
# compile and the link leave it, so that code added or moved elsewhere
# does not shift where the linear engine's hot functions (the simplex
# pivot, the knapsack pricing, the exact filler) start within their lines.
# Where those functions started was one of the differences between a fast
# and a slower build of the same engine; that it caused the slowdown was
# suspected, not established. What was measured, in processor time, medians
# over 12 interleaved rounds pinned to one core, same plans in every round,
# against an earlier build of the engine that ran fast: 1.005 without the
# flag, 0.944 with it. A slowdown of about a sixth, reported from a harness
# of its own, was not reproduced. The flag aligns function starts only, not loops;
# -falign-loops=32 on top gave 0.968 and is not used.
function(sawrill_fixed_placement)
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE -falign-functions=64)
  endforeach()
endfunction()

# sawrill_engine_optimized(<targets...>)
#
# The sheet engine and the linear engine beneath it compile at -O1 in a
# sanitized Debug build, the build the tests run in: a test that runs the
# sheet optimiser spends nearly all its processor time in them, and at -O0
# the decoders and the free-rectangle checks take about three times as
# long for the same plans. -O1 keeps every sanitizer check (a read past a
# table and a signed overflow in the engine are still reported, with file
# and line) and the line tables of -g1. What it costs and saves, in
# processor time: the two libraries built clean take about 27 s more; the
# control tests take about 50 s less, the sheet engine's tests about 15 s
# and the random hands about 15 s. The bar engine (engine1d) and the
# controller were measured too and stay at -O0: their tests spend their
# time elsewhere and gained a second or two for 7 s and 6 s more of
# compiling. A Debug build
# without the sanitizers, the one a debugger steps through, and the
# Release build keep their own flags.
function(sawrill_engine_optimized)
  if(SAWRILL_SANITIZE)
    foreach(target IN LISTS ARGN)
      target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-O1>)
    endforeach()
  endif()
endfunction()

# sawrill_add_tests(<target> SOURCES <files...> LIBS <targets...> [DATA <folder>]
#                   [SHARDS <n>] [COST <seconds>] [TIMEOUT <seconds>] [UNITY])
#
# One GoogleTest executable per folder. Every test runs with HOME,
# XDG_CONFIG_HOME and XDG_STATE_HOME pointing into the build tree, so no test
# can reach the real home folder, the real settings or the real kept copies
# even when it forgets to set its own.
# DATA names a folder beside the tests; its absolute path reaches the code as
# SAWRILL_TEST_DATA, never through the working directory. Every executable
# carries the sanitizer settings of platform/tests/sanitizer_defaults.cpp and
# the checks between cases of platform/tests/case_isolation.cpp. UNITY
# compiles the tests in batches (sawrill_unity).
#
# ctest runs the executable whole, or split into SHARDS processes (gtest's
# own sharding: case i runs in shard i mod n), each one ctest entry named
# <target> or <target>.shard<i>of<n>. A sanitized executable costs about a
# second to start (the loader and AddressSanitizer registering globals), so
# a process per case cost more than most cases themselves. The cases are
# reported inside the entry's output ("[  FAILED  ] Suite.Case" for each
# failure, shown by --output-on-failure). COST is a rough guess of the whole
# executable's seconds: ctest starts the dearest entries first, so that a
# long shard never begins last, even on a fresh build without timings.
# TIMEOUT gives the entries a limit of their own, in place of the one ctest
# is given (--timeout applies only to entries without one), for tests that
# judge their own progress and must not be cut by a clock that a busy
# machine stretches.
# One case alone: run the executable with --gtest_filter=Suite.Case, or
# GTEST_FILTER=Suite.Case ctest -R '^<target>' (gtest shards only the cases
# the filter keeps; a filter that keeps none in any shard fails, see
# platform/tests/filter_selects_cases.cpp).
function(sawrill_add_tests target)
  if(NOT SAWRILL_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "UNITY" "DATA;SHARDS;COST;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  if(NOT ARG_COST)
    set(ARG_COST 10)
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} sawrill_test_support GTest::gtest GTest::gtest_main GTest::gmock)
  # The tests' own key to the controller's lists (<plans_key_for_tests.h>):
  # on no other target's include path, so no program file can make one.
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/control/tests/key)
  # The start of a position-independent test executable of this size is
  # mostly the dynamic loader's relocations (millions of them under the
  # sanitizers), which a fixed-address link resolves once, when it is
  # linked. The code stays position independent, as Qt asks of its users.
  target_link_options(${target} PRIVATE -no-pie)
  if(ARG_UNITY)
    sawrill_unity(${target})
  endif()
  if(ARG_DATA)
    target_compile_definitions(${target} PRIVATE
      SAWRILL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DATA}")
  endif()
  set(shard 0)
  while(shard LESS ARG_SHARDS)
    if(ARG_SHARDS EQUAL 1)
      set(name ${target})
    else()
      math(EXPR number "${shard} + 1")
      set(name ${target}.shard${number}of${ARG_SHARDS})
    endif()
    # Each entry its own home: entries run side by side.
    set(test_home "${CMAKE_BINARY_DIR}/test-home/${name}")
    file(MAKE_DIRECTORY "${test_home}/.config")
    math(EXPR cost "${ARG_COST} / ${ARG_SHARDS}")
    add_test(NAME ${name} COMMAND ${target})
    set_tests_properties(${name} PROPERTIES
      COST ${cost}
      ENVIRONMENT "HOME=${test_home};XDG_CONFIG_HOME=${test_home}/.config;XDG_STATE_HOME=${test_home}/.local/state;QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
    if(ARG_TIMEOUT)
      set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
    endif()
    math(EXPR shard "${shard} + 1")
  endwhile()
  set(test_home "${CMAKE_BINARY_DIR}/test-home/${target}.ReadableCaseNames")
  file(MAKE_DIRECTORY "${test_home}/.config")
  add_test(NAME ${target}.ReadableCaseNames
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:${target}> -P ${PROJECT_SOURCE_DIR}/cmake/CheckCaseNames.cmake)
  set_tests_properties(${target}.ReadableCaseNames PROPERTIES
    ENVIRONMENT "HOME=${test_home};XDG_CONFIG_HOME=${test_home}/.config;XDG_STATE_HOME=${test_home}/.local/state;QT_QPA_PLATFORM=offscreen")
endfunction()
